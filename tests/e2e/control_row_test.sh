#!/usr/bin/env bash
# What a control's row tells the user: the value box shows the value rounded
# to whole degrees, half to even, and never "-0"; the name above the slider
# has a tooltip that says how to type a value and gives the control's range.
source "$(dirname "$0")/lib.sh"

HEAD_TURN=$(control_index "Head Turn")
LEFT_ELBOW=$(control_index "Left Elbow")
# Browser lines are 13 pixels apart from y 33; the first shown label row of
# the column is at y 25 to 45, its slider at 45 to 65 with the value box in
# its first 35 pixels.
BROWSER_LINE=(40 33 13)
LABEL_ROW=(257 35)
VALUE_BOX=35x20+145+45
VALUE_INPUT="Type a Value"

show_only_control() {
  click_in "$CONTROLS_WIN" "${BROWSER_LINE[0]}" $((BROWSER_LINE[1] + $1 * BROWSER_LINE[2]))
}

# Double-clicks the shown control's name, types $1 into the value input
# and presses Return.
type_value() {
  local input
  xdotool mousemove --window "$CONTROLS_WIN" "${LABEL_ROW[@]}" click --repeat 2 --delay 60 1
  input=$(wait_for_window "$VALUE_INPUT")
  xdotool windowfocus --sync "$input" key ctrl+a
  xdotool type --delay 30 -- "$1"
  xdotool key Return
  wait_window_gone "$input"
}

# The value box of the shown control as PNG $1.
value_box() {
  import -window "$CONTROLS_WIN" "$WORK_DIR/controls.png"
  convert "$WORK_DIR/controls.png" -crop "$VALUE_BOX" +repage "$1"
}

# Waits up to WAIT_SECONDS for the value box to look like picture $1 (when
# $2 is "same") or unlike it (when $2 is "other"); prints the pixels that
# differ at the last look.
wait_box() {
  local differing deadline=$((SECONDS + WAIT_SECONDS))
  while :; do
    value_box "$WORK_DIR/box.png"
    differing=$(file_check differing "$1" "$WORK_DIR/box.png")
    if [ "$2" = same ]; then [ "$differing" -eq 0 ] && break; else [ "$differing" -gt 0 ] && break; fi
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.2
  done
  echo "$differing"
}

# Types $1, then expects the value box to look as it did for $2, whose
# picture is $WORK_DIR/box_$2.png; $3 says what it must read. Each case
# changes what the box shows, so a box not yet redrawn cannot pass.
expect_box_as() {
  type_value "$1"
  local differing
  differing=$(wait_box "$WORK_DIR/box_$2.png" same)
  [ "$differing" -eq 0 ] ||
    fail "typed $1: the value box differs from the one of $2 in $differing pixels; it must read $3"
}

# Prints what the tooltip reads that shows once the pointer rests on the
# name, as the modeler reports it; the pointer first leaves the name, so
# the tooltip shown is the one of the name under it now.
tooltip_text() {
  xdotool mousemove --window "$CONTROLS_WIN" 10 300
  wait_quiet
  xdotool mousemove --window "$CONTROLS_WIN" "${LABEL_ROW[@]}"
  wait_for_state "the tooltip of the name" 'tooltip "*"'
  printf '%s\n' "$STATE_LINE"
}

start_x_server
start_modeler
show_only_control "$HEAD_TURN"

# The pictures of whole values, each typed exactly: 0 as the program
# starts, then each once the box changed from the one before.
settled_screenshot "$CONTROLS_WIN" "$WORK_DIR/controls.png"
convert "$WORK_DIR/controls.png" -crop "$VALUE_BOX" +repage "$WORK_DIR/box_0.png"
previous=0
for value in 12 14 -1; do
  type_value "$value"
  [ "$(wait_box "$WORK_DIR/box_$previous.png" other)" -gt 0 ] ||
    fail "the value box looks the same for $previous and $value"
  settled_screenshot "$CONTROLS_WIN" "$WORK_DIR/controls.png"
  convert "$WORK_DIR/controls.png" -crop "$VALUE_BOX" +repage "$WORK_DIR/box_$value.png"
  previous=$value
done

expect_box_as -0.4 0 "0, not -0"
expect_box_as 12.5 12 "12 (half to even)"
expect_box_as -0.5 0 "0, not -0"
expect_box_as 13.5 14 "14 (half to even)"
expect_box_as -0.6 -1 "-1"

for control in "$HEAD_TURN:-90 to 90" "$LEFT_ELBOW:-135 to 10"; do
  show_only_control "${control%%:*}"
  text=$(tooltip_text)
  for words in "Double-click to type a value" "${control#*:}"; do
    grep -qF -- "$words" <<<"$text" || fail "the name's tooltip reads [$text], without [$words]"
  done
  echo "tooltip: $text"
done

exit_discarding_changes
echo "PASS: the value box rounds half to even and never shows -0; the name's tooltip gives the range"
