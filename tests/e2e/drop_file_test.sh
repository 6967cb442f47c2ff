#!/usr/bin/env bash
# Position files dropped from a file manager, through the X drag-and-drop
# protocol (xdnd_drop.py plays the file manager): a drop on either window
# opens the file as Open Position File does, camera and pose, as one undo
# step; names with a space and a UTF-8 letter arrive whole; a file that
# cannot be read is named on standard error and in an alert and changes
# nothing; while a dialog is up the windows refuse drops; what cannot be
# opened (a picture, a web link) is refused during the drag, before it is
# dropped, with no alert.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"

XDND_DROP="$(cd "$(dirname "$0")" && pwd)/xdnd_drop.py"
DROP_DIR="$WORK_DIR/my drops"
FIRST_FILE="$DROP_DIR/first pose.pos"
SECOND_FILE="$DROP_DIR/posé deux.pos"
MISSING_FILE="$DROP_DIR/missing.pos"
FIRST_POSE=$(pose_line 30 0 0 -45)
FIRST_CAMERA="0.500000 2.500000 -15.000000 0.000000 0.000000 1.000000 0.000000"
SECOND_POSE=$(pose_line -20 0 0 10 0 0 100 0 0 0 0 0 -90 0 60)
SECOND_CAMERA="0.100000 3.600000 -25.000000 0.000000 0.500000 0.800000 0.000000"
# The middle of the view, of the browser and of the empty scroll area.
VIEW_MIDDLE=(170 148)
BROWSER_MIDDLE=(70 180)
SCROLL_AREA=(270 200)
WAIT_SECONDS=15
# The drag source's deadline for each answer of the modeler's.
XDND_SECONDS=30

# Drops the files (or, after --raw, the URIs) from $4 on at window-relative
# ($2, $3) of window $1 and prints the drag source's exit status: 0 done,
# 3 refused. Its account of each drop goes to $WORK_DIR/xdnd.log.
drop_on() {
  local window=$1 x=$2 y=$3 status=0
  shift 3
  echo "--- drop on $window at ($x, $y): $*" >>"$WORK_DIR/xdnd.log"
  /usr/bin/python3 "$XDND_DROP" --timeout "$XDND_SECONDS" "$window" "$x" "$y" "$@" 2>>"$WORK_DIR/xdnd.log" || status=$?
  echo "$status"
}

expect_drop() {
  local status
  status=$(drop_on "$@")
  [ "$status" -eq 0 ] || fail "the drop of ${*: -1} on $1 ended with $status"$'\n'"$(cat "$WORK_DIR/xdnd.log")"$'\n'"$(modeler_output)"
}

# Saves the pose and checks its camera line.
expect_saved_camera() {
  save_position "$1"
  local found
  found=$(file_check pos "$1") || fail "$1 is not a well-formed position file"
  [ "$(sed -n 1p <<<"$found")" = "$2" ] || fail "$3: the camera is [$(sed -n 1p <<<"$found")], not [$2]"
}

error_lines() {
  grep -c "^Error: couldn't read position file " "$WORK_DIR/stderr" || true
}

mkdir "$DROP_DIR"
printf '0.5 2.5 -15 0 0 1 0\n0 30\n3 -45\n' >"$FIRST_FILE"
printf '0.1 3.6 -25 0 0.5 0.8 0\n0 -20\n3 10\n6 100\n12 -90\n14 60\n' >"$SECOND_FILE"
start_x_server
start_modeler

# --- a drop on the Model view, then one on the controls window ---
expect_drop "$MODEL_WIN" "${VIEW_MIDDLE[@]}" "$FIRST_FILE"
wait_for_pose "$FIRST_POSE" "after dropping first pose.pos on the view"
expect_saved_camera "$WORK_DIR/first.pos" "$FIRST_CAMERA" "after dropping first pose.pos on the view"
expect_drop "$CONTROLS_WIN" "${BROWSER_MIDDLE[@]}" "$SECOND_FILE"
wait_for_pose "$SECOND_POSE" "after dropping posé deux.pos on the controls window"
expect_saved_camera "$WORK_DIR/second.pos" "$SECOND_CAMERA" "after dropping posé deux.pos"
grep -q "asked as text/uri-list" "$WORK_DIR/xdnd.log" ||
  fail "the modeler never asked for the URI list"$'\n'"$(cat "$WORK_DIR/xdnd.log")"
echo "a drop on each window opened its file: $SECOND_POSE"

# Each dropped file is one undo step: undoing the second gives back the
# first exactly, camera and pose.
key_in "$MODEL_WIN" ctrl+z
save_position "$WORK_DIR/undone.pos"
expect_same_file "$WORK_DIR/first.pos" "$WORK_DIR/undone.pos" "undoing the dropped posé deux.pos"

# --- a file that cannot be read, then a drop while its alert is up ---
expect_drop "$CONTROLS_WIN" "${SCROLL_AREA[@]}" "$MISSING_FILE"
wait_for_report "the dropped $MISSING_FILE" "Error: couldn't read position file $MISSING_FILE"
alert=$(wait_for_alert "$WAIT_SECONDS")
status=$(drop_on "$MODEL_WIN" "${VIEW_MIDDLE[@]}" "$SECOND_FILE")
[ "$status" -eq 3 ] || fail "a drop while the alert is up ended with $status, not refused"
status=$(drop_on "$CONTROLS_WIN" "${BROWSER_MIDDLE[@]}" "$SECOND_FILE")
[ "$status" -eq 3 ] || fail "a drop on the controls window while the alert is up ended with $status"
close_alert "$alert"
wait_for_pose "$FIRST_POSE" "after the rejected and the refused drops"

# --- what cannot be opened is refused during the drag: a picture (also
# first of several), a web link; the drop after them still opens its file ---
convert -size 8x8 xc:red "$DROP_DIR/picture.png"
for entries in "$DROP_DIR/picture.png" "$DROP_DIR/picture.png $FIRST_FILE" "--raw http://example.org/pose.pos"; do
  read -r -a dropped <<<"$entries"
  for window in MODEL_WIN CONTROLS_WIN; do
    status=$(drop_on "${!window}" "${VIEW_MIDDLE[@]}" "${dropped[@]}")
    [ "$status" -eq 3 ] || fail "the drop of $entries on $window ended with $status, not refused"$'\n'"$(cat "$WORK_DIR/xdnd.log")"
  done
done
grep -q "asked as text/uri-list" <(sed -n '/picture.png$/,$p' "$WORK_DIR/xdnd.log") ||
  fail "the modeler refused the picture without asking what it was"$'\n'"$(cat "$WORK_DIR/xdnd.log")"
[ -z "$(shown_alert)" ] || fail "a refused drop showed an alert"
echo "a picture, a picture first of two files and a web link were refused during the drag"
expect_drop "$MODEL_WIN" "${VIEW_MIDDLE[@]}" "$SECOND_FILE"
wait_for_pose "$SECOND_POSE" "after the refused drops and posé deux.pos"
[ "$(error_lines)" -eq 1 ] || fail "$(error_lines) error lines, not 1"$'\n'"$(modeler_output)"
[ -z "$(shown_alert)" ] || fail "an alert showed after the dropped web link"

exit_through_menu
echo "PASS: a position file dropped on either window opens as Open Position File does"
