# Typed values and the slider steps in the real program: a double-click on
# a control's name opens an input prefilled with its value, a single click
# opens nothing; Return sets the typed value (clamped to the range), Escape
# changes nothing, text that is not a number (hexadecimal too, as in
# position files) changes nothing and an alert says so, a number too small
# for a double is 0, and a pasted text longer than the input takes is
# refused, not cut. Each typed value, a slider drag and a keyboard step on
# a slider is one undo step.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
start_x_server
start_modeler

HEAD_TURN=3
# Browser lines are 13 pixels apart from y 33; the first shown label row of
# the column is at y 25 to 45, its slider at 45 to 65.
BROWSER_LINE=(40 33 13)
LABEL_ROW=(257 35)
SLIDER_ROW=(145 370 55)
VALUE_INPUT="Type a Value"

# Sets VALUE to Head Turn's value as a position file saved now holds it.
# Not a command substitution: the xclip that the chooser's answer leaves
# behind would hold its output open.
read_value() {
  save_position "$WORK_DIR/now.pos"
  VALUE=$(awk -v c="$HEAD_TURN" 'NR > 1 && $1 == c { print $2 }' "$WORK_DIR/now.pos")
}

expect_value() {
  read_value
  [ "$VALUE" = "$1" ] || fail "$2: Head Turn is $VALUE, not $1"
  echo "$2: Head Turn $VALUE"
}

open_value_input() {
  xdotool mousemove --window "$CONTROLS_WIN" "${LABEL_ROW[@]}" click --repeat 2 --delay 60 1
  wait_for_window "$VALUE_INPUT"
}

# Opens the value input, checks its prefilled text is $1, types $2, then
# presses $3 (Return or Escape).
type_value() {
  local input shown
  input=$(open_value_input)
  shown=$(copied_text "$input")
  [ "$shown" = "$1" ] || fail "the value input shows \"$shown\", not \"$1\""
  xdotool key ctrl+a
  xdotool type --delay 30 -- "$2"
  xdotool key "$3"
  wait_window_gone "$input"
  wait_quiet
}

select_head_turn() {
  click_in "$CONTROLS_WIN" "${BROWSER_LINE[0]}" $((BROWSER_LINE[1] + HEAD_TURN * BROWSER_LINE[2]))
}
select_head_turn

# A single click on the name opens nothing: once the program has handled
# it, it shows no other window.
xdotool mousemove --window "$CONTROLS_WIN" "${LABEL_ROW[@]}" click 1
request_state || fail "the modeler ended after a click on the name"
! grep -qF "\"$VALUE_INPUT\"" <<<"$STATE" ||
  fail "a single click on the name of Head Turn opened the value input"
echo "a single click on the name opens no value input"
# A click elsewhere, so the next press on the name starts a new double-click.
select_head_turn

type_value 0 37.5 Return
expect_value 37.500000 "typed 37.5"
type_value 37.5 500 Return
expect_value 90.000000 "typed 500, clamped"
type_value 90 -12.25 Escape
expect_value 90.000000 "typed -12.25, then Escape"

type_value 90 abc Return
expect_alert_then_alive "typing abc" 'modeler: "abc" is not a number; Head Turn is unchanged.'
echo "typed abc: alert [${REPORT#modeler: }]"
expect_value 90.000000 "typed abc"
expect_edit_states "on off" "after two typed values"

key_in "$CONTROLS_WIN" ctrl+z
expect_value 37.500000 "undoing the clamped value"
key_in "$MODEL_WIN" ctrl+z
expect_value 0.000000 "undoing the typed value"
expect_edit_states "off on" "after undoing both typed values"

# A slider drag, press to release, is one step however many values it
# passed; the arrow key then steps the focused slider, one step more.
xdotool mousemove --window "$CONTROLS_WIN" 290 "${SLIDER_ROW[2]}" sleep 0.2 mousedown 1 sleep 0.2
for dx in 5 10 15 20 25 30; do
  xdotool mousemove --window "$CONTROLS_WIN" $((290 + dx)) "${SLIDER_ROW[2]}" sleep 0.1
done
xdotool mouseup 1
wait_quiet
read_value
dragged=$VALUE
[ "$dragged" != 0.000000 ] || fail "the slider drag changed nothing"
key_in "$CONTROLS_WIN" Right
read_value
stepped=$VALUE
[ "$stepped" != "$dragged" ] || fail "the arrow key did not step the slider"
echo "slider dragged to $dragged, stepped to $stepped"
key_in "$CONTROLS_WIN" ctrl+z
expect_value "$dragged" "undoing the keyboard step"
key_in "$CONTROLS_WIN" ctrl+z
expect_value 0.000000 "undoing the slider drag"
expect_edit_states "off on" "after undoing the slider"

# Opens the value input, pastes $1 over its text, as a person pastes what
# nobody types, and presses Return.
paste_value() {
  local input
  input=$(open_value_input)
  printf '%s' "$1" | xclip -selection clipboard 2>/dev/null
  xdotool windowfocus --sync "$input"
  xdotool key ctrl+a ctrl+v Return
  wait_window_gone "$input"
  wait_quiet
}

# Expects the alert to say $1 and closes it; $2 names what was typed.
expect_refused() {
  expect_alert_then_alive "$2" "modeler: *$1*"
  echo "$2: alert [${REPORT#modeler: }]"
}

# The number grammar of position files: no hexadecimal, underflow is 0.
type_value 0 0x1E Return
expect_refused "not a number" "typed 0x1E"
expect_value 0.000000 "typed 0x1E"
type_value 0 20 Return
# The input opens with its value selected: what the user types replaces it.
input=$(open_value_input)
xdotool type --delay 30 -- -45
xdotool key Return
wait_window_gone "$input"
[ -z "$(shown_alert)" ] || fail "typing -45 over the value shown showed an alert"
expect_value -45.000000 "typed -45 over the 20 shown"
type_value -45 20 Return
type_value 20 1e-400 Return
expect_value 0.000000 "typed 1e-400"

# "8", 40,000 blanks and "x": the input keeps only its first 32,767
# characters, which alone would read as 8.
paste_value "8$(printf '%40000s' '')x"
expect_refused "too long" "pasted 8, 40000 blanks and x"
expect_value 0.000000 "pasted 8, 40000 blanks and x"

exit_through_menu
echo "PASS: typed values are set, clamped or refused, and each is one undo step"
