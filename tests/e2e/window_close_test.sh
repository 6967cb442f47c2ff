#!/usr/bin/env bash
# The window manager's close message to the "Model" window ends the
# modeler with code 0, and both windows go.
source "$(dirname "$0")/lib.sh"

window_present() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

start_x_server
start_modeler
send_wm_delete "$MODEL_WIN" || fail "could not send the close message"
expect_exit_within 10
code=$(wait_modeler_exit)
[ "$code" -eq 0 ] || fail "closing the Model window ended the modeler with code $code, not 0"
window_present '^Model$' && fail "the Model window is still there"
window_present '^TORVEL Modeler \(KB09\)$' && fail "the controls window is still there"
echo "PASS: closing the Model window ends the modeler with code 0"
