#!/usr/bin/env bash
# Exit > Save with both the pose and the keys unsaved saves both: the
# position file's chooser, then the animation file's, each name typed; the
# program ends only when both are saved. A cancelled second chooser keeps
# the program with the keys still unsaved, so the next Exit asks about them
# alone and saves them, under a full path typed into the chooser that was
# cancelled before.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"

# Waits for the window titled $1 while the modeler runs: fails at once,
# saying $2, when the modeler ends first.
wait_for_window_while_running() {
  local deadline=$((SECONDS + WAIT_SECONDS)) pattern
  pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  while :; do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 && return 0
    kill -0 "$MODELER_PID" 2>/dev/null || fail "$2"$'\n'"$(modeler_output)"
    [ "$SECONDS" -lt "$deadline" ] || fail "no \"$1\" window after ${WAIT_SECONDS}s, and the modeler still runs"
    sleep 0.1
  done
}
answer_question_with_save() {
  local question
  question=$(wait_for_window "Unsaved Changes")
  xdotool windowfocus --sync "$question"
  xdotool key alt+s
  wait_window_gone "$question"
}

start_x_server
start_modeler
# A key leaves the keys unsaved, and the top view after it the camera:
# the pose shown is then neither saved nor keyed.
key_in "$CONTROLS_WIN" ctrl+k
find_timeline_window
key_in "$MODEL_WIN" 7

choose_file_item Exit
answer_question_with_save
answer_file_chooser "Save .pos File" "$WORK_DIR/both.pos"
wait_for_window_while_running "Save .anim File" \
  "Exit > Save saved the pose and ended the modeler without asking for the keys: they are lost"
cancel_file_chooser "Save .anim File"
expect_alive "a cancelled animation chooser at Exit"
[ "$(head -n 1 "$WORK_DIR/both.pos" | cut -d' ' -f1)" = "1.569796" ] ||
  fail "the pose saved at Exit is not the top view: $(head -n 1 "$WORK_DIR/both.pos" 2>&1)"
[ -e "$WORK_DIR/both.anim" ] && fail "a cancelled chooser saved both.anim"
echo "the pose saved first, then the keys asked for; their cancelled chooser kept the modeler"

# The pose is saved now: the question is about the keys alone.
choose_file_item Exit
answer_question_with_save
wait_for_window_while_running "Save .anim File" "Exit > Save with unsaved keys ended without saving them"
xdotool search --onlyvisible --name '^Save \.pos File$' >/dev/null 2>&1 &&
  fail "Exit asked for a position file again after the pose was saved"
answer_file_chooser "Save .anim File" "$WORK_DIR/both.anim"
expect_exit_within
code=$(wait_modeler_exit)
[ "$code" -eq 0 ] || fail "saving the keys at Exit ended the modeler with $code"$'\n'"$(modeler_output)"
# One key, at frame 1, whichever easing a new key takes.
[ "$(grep -c '^key ' "$WORK_DIR/both.anim")" -eq 1 ] && grep -qE '^key 1( |$)' "$WORK_DIR/both.anim" ||
  fail "the keys saved at Exit are not the one key"$'\n'"$(head -n 12 "$WORK_DIR/both.anim")"
echo "PASS: Exit > Save saves the pose and then the keys, and ends only when both are saved"
