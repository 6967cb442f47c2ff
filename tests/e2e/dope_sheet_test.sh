# The Timeline's dope sheet as a person works it: a key's mark dragged on
# its channel's row moves that channel's key to another frame; a mark
# clicked and Delete pressed takes it out; a frame typed in the Frame box
# is shown; Home and End in the Model window show the first and last frame;
# a mark dragged onto a key of its channel asks before replacing it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"
start_x_server
start_modeler

LEFT_ELBOW=$(control_index "Left Elbow")
HEAD_TURN=$(control_index "Head Turn")

# Frame 1 keys every channel at 0; frame 20 the left elbow at -60 and
# frame 30 the head at 40, each alone. Every channel is keyed at frame 1,
# so the rows are the summary, the camera, then every control in order.
{
  printf 'animation 2\nlength 60\nkey 1 linear\n0.2 3.141593 -16 0 0 4 0\n'
  for ((i = 0; i < NUM_CONTROLS; i++)); do printf '%d 0\n' "$i"; done
  printf 'key 20 linear\n%d -60\nkey 30 linear\n%d 40\n' "$LEFT_ELBOW" "$HEAD_TURN"
} >"$WORK_DIR/film.anim"
open_animation "$WORK_DIR/film.anim"
find_timeline_window
ELBOW_ROW_Y=$((SHEET_ROW_Y[0] + (2 + LEFT_ELBOW) * SHEET_ROW_Y[1]))
HEAD_ROW_Y=$((SHEET_ROW_Y[0] + (2 + HEAD_TURN) * SHEET_ROW_Y[1]))

# The x of the marks on the sheet's row at y $1 once there are $2 of them.
row_marks() {
  local marks deadline=$((SECONDS + WAIT_SECONDS))
  while :; do
    settled_screenshot "$TIMELINE_WIN" "$WORK_DIR/sheet.png"
    marks=$(timeline_check key-marks "$WORK_DIR/sheet.png" "$1")
    [ "$(wc -w <<<"$marks")" -eq "$2" ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "$3: the row at y $1 shows marks at [$marks], not $2 marks"
    sleep 0.2
  done
  echo "$marks"
}

# The lines of key $2's block in animation file $1.
key_block() {
  awk -v frame="$2" '/^key / { inside = ($2 == frame); next } inside' "$1"
}

wait_for_keys() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until [ -f "$1" ] && [ "$(grep '^key' "$1" | tr '\n' ' ')" = "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$3: the keys are [$(grep '^key' "$1" | tr '\n' ' ')], not [$2]"
    sleep 0.2
  done
}

# --- the elbow's mark at frame 20 dragged to frame 40 ---
read -r x1 x20 < <(row_marks "$ELBOW_ROW_Y" 2 "the elbow's row")
# The marks are the slider's frames: frame 40 is as far past 20 as 20 is past 1, and a bit.
x40=$((x20 + (x20 - x1) * 20 / 19))
drag_in_timeline $((x20 + 2)) $((x40 + 2)) "$ELBOW_ROW_Y"
read -r _ moved < <(row_marks "$ELBOW_ROW_Y" 2 "the elbow's mark dragged")
save_animation "$WORK_DIR/dragged.anim"
wait_for_keys "$WORK_DIR/dragged.anim" "key 1 linear key 30 linear key 40 linear " "the mark dragged to frame 40"
[ "$(key_block "$WORK_DIR/dragged.anim" 40)" = "$LEFT_ELBOW -60.000000" ] ||
  fail "key 40 is not the elbow's"$'\n'"$(cat "$WORK_DIR/dragged.anim")"
echo "the elbow's mark dragged from x $x20 to $moved: its key is at frame 40"

# --- one step to undo it ---
key_in "$MODEL_WIN" ctrl+z
save_animation "$WORK_DIR/undone.anim"
wait_for_keys "$WORK_DIR/undone.anim" "key 1 linear key 20 linear key 30 linear " "the drag undone"
key_in "$MODEL_WIN" ctrl+y

# --- the head's mark at frame 30 clicked, then Delete ---
read -r _ x30 < <(row_marks "$HEAD_ROW_Y" 2 "the head's row")
click_in "$TIMELINE_WIN" "$x30" "$HEAD_ROW_Y"
xdotool key Delete
row_marks "$HEAD_ROW_Y" 1 "the head's mark deleted" >/dev/null
save_animation "$WORK_DIR/deleted.anim"
wait_for_keys "$WORK_DIR/deleted.anim" "key 1 linear key 40 linear " "Delete on the head's mark"
echo "Delete took the head's key out"

# --- a frame typed in the Frame box; Home and End in the Model window ---
click_in "$TIMELINE_WIN" "${FRAME_FIELD[@]}"
xdotool type --delay 30 -- 40
xdotool key Return
wait_for_pose "$(pose_line 0 0 0 0 0 0 0 0 0 0 0 0 -60)" "frame 40 typed in the Frame box"
key_in "$MODEL_WIN" Home
wait_for_pose "$(pose_line)" "Home in the Model window"
key_in "$MODEL_WIN" End
wait_for_pose "$(pose_line 0 0 0 0 0 0 0 0 0 0 0 0 -60)" "End in the Model window"
# The same with the pointer over the controls window's column of sliders,
# whose scrollbar would take Home and End as shortcuts.
xdotool mousemove --window "$CONTROLS_WIN" 300 200
key_in "$MODEL_WIN" Home
wait_for_pose "$(pose_line)" "Home in the Model window, the pointer over the sliders"
key_in "$MODEL_WIN" End
wait_for_pose "$(pose_line 0 0 0 0 0 0 0 0 0 0 0 0 -60)" "End in the Model window, the pointer over the sliders"
echo "the Frame box, Home and End show their frames"

# --- the elbow's mark at 40 dragged onto frame 1, which holds the elbow:
# asked first; Cancel keeps both, Replace moves it there ---
# Drags the elbow's mark from frame 40 onto frame 1, answers the question
# with key $1, saves as $2 and expects the keys $3.
drag_onto_key() {
  local question
  drag_in_timeline "$x40" "$x1" "$ELBOW_ROW_Y"
  question=$(wait_for_window "Move Keys")
  xdotool windowfocus --sync "$question" key "$1"
  wait_window_gone "$question"
  save_animation "$2"
  wait_for_keys "$2" "$3" "the replace answered with $1"
}
read -r x1 x40 < <(row_marks "$ELBOW_ROW_Y" 2 "the elbow's row before the replace")
drag_onto_key Escape "$WORK_DIR/kept.anim" "key 1 linear key 40 linear "
drag_onto_key Return "$WORK_DIR/replaced.anim" "key 1 linear "
grep -qx "$LEFT_ELBOW -60.000000" "$WORK_DIR/replaced.anim" ||
  fail "frame 1 does not hold the elbow moved onto it"$'\n'"$(cat "$WORK_DIR/replaced.anim")"
echo "PASS: a mark dragged onto a key of its channel asks; Cancel keeps both, Replace moves it"
