#!/usr/bin/env bash
# The four File commands through the real menu and file choosers: what each
# writes, what opening a position file does to the view, cancelling each
# chooser, and File/Exit with code 0 afterwards.
source "$(dirname "$0")/lib.sh"

TAMO_LINE="Ray file format output is buggy (tamo)"
DEFAULT_CAMERA="0.200000 3.141593 -20.000000 0.000000 0.000000 0.000000 0.000000"

# A pose written by hand the way a user would: tokens spread over lines at
# will, a subset of the controls in no particular order.
POSE_FILE_TEXT='0.5 2.5
  -15 0   0 1 0
12 -90
0 30
3 -45  6 100
14 60
'
POSE_LINE=$(pose_line 30 0 0 -45 0 0 100 0 0 0 0 0 -90 0 60)
POSE_CAMERA="0.500000 2.500000 -15.000000 0.000000 0.000000 1.000000 0.000000"
# The control values a saved position file holds, the given ones first and
# the rest at 0, as the checks print them.
saved_controls() {
  local values=("$@") i line=()
  for ((i = 0; i < NUM_CONTROLS; i++)); do line+=("$(printf '%.6f' "${values[i]:-0}")"); done
  echo "${line[*]}"
}
POSE_CONTROLS=$(saved_controls 30 0 0 -45 0 0 100 0 0 0 0 0 -90 0 60)
ZERO_CONTROLS=$(saved_controls)
# The same pose seen from elsewhere.
TURNED_FILE_TEXT='0.1 3.6 -25 0 0.5 0.8 0
12 -90
0 30
3 -45
6 100
14 60
'

tamo_count() {
  grep -cxF "$TAMO_LINE" "$WORK_DIR/stderr" || true
}

expect_equal() {
  [ "$2" = "$3" ] || fail "$1: got [$2], expected [$3]"
}

# Camera line and control values of a saved position file, as two lines.
expect_pos_file() {
  local found
  found=$(file_check pos "$1") || fail "$1 is not a well-formed position file"
  expect_equal "camera line of $1" "$(sed -n 1p <<<"$found")" "$2"
  expect_equal "control values of $1" "$(sed -n 2p <<<"$found")" "$3"
}

# Saves a bitmap to $2 through a chooser whose input must first show $1,
# and checks the file against the view, whose picture goes to $3.
save_bitmap() {
  choose_file_item "Save Bitmap File"
  expect_equal "bitmap chooser input" "$(file_chooser_input "Save BMP File")" "$1"
  answer_file_chooser "Save BMP File" "$2"
  expect_alive "Save Bitmap File"
  settled_screenshot_model "$3"
  local size
  size=$(file_check bmp "$2" "$3") || fail "the bitmap $2 is not the view"
  expect_equal "size of $2" "$size" "340x296"
}

open_position_file() {
  choose_file_item "Open Position File"
  answer_file_chooser "Open .pos File" "$1"
  expect_alive "opening $1"
}

# A command saves its file after its chooser has closed, and a busy
# machine may run that save well after the chooser is gone from the
# screen: each file is looked at once it is there, which a save's rename
# makes it only whole.

# Bitmaps go to a directory of their own, started from elsewhere, so the
# chooser's input shows which directory it is in.
MODELER=$(realpath "$MODELER")
mkdir "$WORK_DIR/start" "$WORK_DIR/shots"
cd "$WORK_DIR/start"
start_x_server
start_modeler

# Ray-tracer scene of the starting pose; its name typed slowly, 300 ms a key.
choose_file_item "Save Raytracer File"
answer_file_chooser "Save RAY File" "$WORK_DIR/start.ray" 300
expect_alive "Save Raytracer File"
wait_for_saved "$WORK_DIR/start.ray"
blocks=$(file_check ray "$WORK_DIR/start.ray") || fail "the scene file is malformed"
for shape in sphere cone polymesh; do
  grep -q "$shape=[1-9]" <<<"$blocks" || fail "the scene holds no $shape block: $blocks"
done
expect_equal "warning lines after one scene save" "$(tamo_count)" 1

# Bitmap of the starting view; a new chooser starts in the working directory.
save_bitmap "$WORK_DIR/start/" "$WORK_DIR/shots/start.bmp" "$WORK_DIR/start_view.png"

choose_file_item "Save Position File"
answer_file_chooser "Save .pos File" "$WORK_DIR/start.pos"
wait_for_saved "$WORK_DIR/start.pos"
expect_pos_file "$WORK_DIR/start.pos" "$DEFAULT_CAMERA" "$ZERO_CONTROLS"

# A hand-written pose moves the robot and the camera.
printf '%s' "$POSE_FILE_TEXT" >"$WORK_DIR/pose.pos"
open_position_file "$WORK_DIR/pose.pos"
settled_screenshot_model "$WORK_DIR/pose_view.png"
changed=$(file_check differing "$WORK_DIR/start_view.png" "$WORK_DIR/pose_view.png")
[ "$changed" -gt 1000 ] || fail "opening a pose changed only $changed pixels of the view"
expect_equal "pose after opening pose.pos" "$(pose_on_release)" "$POSE_LINE"

choose_file_item "Save Position File"
answer_file_chooser "Save .pos File" "$WORK_DIR/saved.pos"
wait_for_saved "$WORK_DIR/saved.pos"
expect_pos_file "$WORK_DIR/saved.pos" "$POSE_CAMERA" "$POSE_CONTROLS"

# The scene follows the pose but not the interactive camera.
choose_file_item "Save Raytracer File"
answer_file_chooser "Save RAY File" "$WORK_DIR/posed.ray"
wait_for_saved "$WORK_DIR/posed.ray"
file_check ray "$WORK_DIR/posed.ray" >/dev/null || fail "the posed scene file is malformed"
cmp -s "$WORK_DIR/start.ray" "$WORK_DIR/posed.ray" && fail "the scene file did not follow the pose"

printf '%s' "$TURNED_FILE_TEXT" >"$WORK_DIR/turned.pos"
open_position_file "$WORK_DIR/turned.pos"
settled_screenshot_model "$WORK_DIR/turned_view.png"
changed=$(file_check differing "$WORK_DIR/pose_view.png" "$WORK_DIR/turned_view.png")
[ "$changed" -gt 1000 ] || fail "turning the camera changed only $changed pixels of the view"
expect_equal "pose after opening turned.pos" "$(pose_on_release)" "$POSE_LINE"
choose_file_item "Save Raytracer File"
answer_file_chooser "Save RAY File" "$WORK_DIR/turned.ray"
wait_for_saved "$WORK_DIR/turned.ray"
cmp -s "$WORK_DIR/posed.ray" "$WORK_DIR/turned.ray" ||
  fail "the same pose from another camera exported a different scene"
expect_equal "warning lines after three scene saves" "$(tamo_count)" 3

# The bitmap chooser is kept: it opens again on the last file chosen.
save_bitmap "$WORK_DIR/shots/start.bmp" "$WORK_DIR/shots/turned.bmp" "$WORK_DIR/turned_again.png"

# Cancelling any chooser writes nothing, says nothing and changes nothing.
touch "$WORK_DIR/before_cancel"
for command in "Save Raytracer File:Save RAY File" "Save Bitmap File:Save BMP File" \
  "Open Position File:Open .pos File" "Save Position File:Save .pos File"; do
  choose_file_item "${command%%:*}"
  cancel_file_chooser "${command#*:}"
  expect_alive "cancelling ${command%%:*}"
  [ -z "$(shown_alert)" ] || fail "cancelling ${command%%:*} showed an alert"
done
# Standard error is among the files watched; the X server's log is not.
touched=$(find "$WORK_DIR" -mindepth 1 -newer "$WORK_DIR/before_cancel" ! -name xvfb.log)
[ -z "$touched" ] || fail "a cancelled chooser wrote $touched"
expect_equal "pose after the cancelled choosers" "$(pose_on_release)" "$POSE_LINE"

exit_through_menu
echo "PASS: the File commands write the scene, the view, the pose and read a pose back"
