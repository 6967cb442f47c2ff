#!/usr/bin/env bash
# Escape in either window closes nothing; the modeler then still ends
# through File/Exit with code 0.
source "$(dirname "$0")/lib.sh"

# Spots where the pointer rests while the key goes in: empty scroll area in
# the controls window, a background corner of the view.
CONTROLS_SPOT=(300 250)
MODEL_SPOT=(5 5)

visible_count() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

press_escape_in() {
  local window=$1 x=$2 y=$3
  xdotool mousemove --window "$window" "$x" "$y"
  xdotool windowfocus --sync "$window"
  xdotool key Escape
  # Whatever the key would close is gone once the program is quiet again.
  wait_quiet
}

expect_both_open() {
  kill -0 "$MODELER_PID" 2>/dev/null || fail "the modeler ended after Escape in the $1 window"
  [ "$(visible_count '^Model$')" -eq 1 ] || fail "Escape in the $1 window closed the Model window"
  [ "$(visible_count '^TORVEL Modeler \(KB09\)$')" -eq 1 ] ||
    fail "Escape in the $1 window closed the controls window"
}

start_x_server
start_modeler
press_escape_in "$CONTROLS_WIN" "${CONTROLS_SPOT[@]}"
expect_both_open controls
press_escape_in "$MODEL_WIN" "${MODEL_SPOT[@]}"
expect_both_open Model

exit_through_menu
echo "PASS: Escape closes neither window"
