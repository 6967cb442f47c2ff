#!/usr/bin/env bash
# No lost work at Exit: while the pose or the camera differs from the last
# position file opened or saved (or the start), File / Exit and closing
# either window ask first. Escape and Cancel keep the program, Discard
# (Alt+D) ends it with 0, Save (Alt+S) runs Save Position File: a cancelled
# chooser keeps the program, a saved file ends it. With nothing unsaved,
# Exit and closing a window end it at once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
QUESTION_TITLE="Unsaved Changes"

# Waits for the question and presses key $1 in it.
answer_question() {
  local question
  question=$(wait_for_window "$QUESTION_TITLE")
  xdotool windowfocus --sync "$question"
  xdotool key "$1"
  wait_window_gone "$question"
}
expect_ended_with_zero() {
  expect_exit_within
  local code
  code=$(wait_modeler_exit)
  [ "$code" -eq 0 ] || fail "$1 ended the modeler with code $code, not 0"
}
question_shown() {
  xdotool search --onlyvisible --name "^$QUESTION_TITLE\$" >/dev/null 2>&1
}

start_x_server

# --- nothing unsaved: no question, at once ---
start_modeler
exit_through_menu
start_modeler
# Opening a file leaves nothing unsaved either.
open_position "$MODELER_SOURCE_DIR/examples/wave.pos"
send_wm_delete "$CONTROLS_WIN"
expect_ended_with_zero "closing the controls window with nothing unsaved"
echo "nothing unsaved: Exit and closing a window end the modeler at once"

# --- Escape, then a cancelled Save chooser, keep the program; Save saves and ends ---
start_modeler
key_in "$MODEL_WIN" 7
choose_file_item Exit
answer_question Escape
expect_alive "Escape in the question"
choose_file_item Exit
answer_question alt+s
cancel_file_chooser "Save .pos File"
expect_alive "a cancelled Save chooser"
question_shown && fail "the question came back after the cancelled chooser"
# Undone to the start, nothing is unsaved any more.
key_in "$MODEL_WIN" ctrl+z
send_wm_delete "$MODEL_WIN"
expect_ended_with_zero "closing the Model window after undoing back to the start"
start_modeler
key_in "$MODEL_WIN" 7
send_wm_delete "$MODEL_WIN"
answer_question alt+s
answer_file_chooser "Save .pos File" "$WORK_DIR/top.pos"
expect_ended_with_zero "Save in the question"
[ "$(head -n 1 "$WORK_DIR/top.pos" | cut -d' ' -f1)" = "1.569796" ] ||
  fail "Save did not save the top view: $(head -n 1 "$WORK_DIR/top.pos")"
echo "Escape and a cancelled chooser keep the modeler; Save saves the top view and ends it"

# --- Discard, from the controls window's close; Cancel with the mouse ---
start_modeler
open_position "$WORK_DIR/top.pos"
key_in "$MODEL_WIN" m
key_in "$CONTROLS_WIN" 1
send_wm_delete "$CONTROLS_WIN"
question=$(wait_for_window "$QUESTION_TITLE")
# Cancel is the rightmost button.
settled_screenshot "$question" "$WORK_DIR/question.png"
eval "$(xdotool getwindowgeometry --shell "$question" | grep -E '^(WIDTH|HEIGHT)=')"
click_in "$question" $((WIDTH - 40)) $((HEIGHT - 22))
wait_window_gone "$question"
expect_alive "Cancel in the question"
choose_file_item Exit
answer_question alt+d
expect_ended_with_zero "Discard in the question"
echo "PASS: the question at Exit, its answers, and none without unsaved changes"
