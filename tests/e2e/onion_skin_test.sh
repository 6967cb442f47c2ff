# Onion Skin, as a person switches it on between two keys: the Model view
# shows faint ghosts of the keys before and after the frame, and a bitmap
# saved then is the same as without them, as is the command line's
# --render of that frame. Off again, the view is as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"
start_x_server
start_modeler

# The arm at rest at frame 1, raised at frame 21: frame 11 is halfway.
{
  printf 'animation 1\nlength 21\nkey 1\n0.2 3.141593 -16 0 0 3 0\n'
  printf 'key 21\n0.2 3.141593 -16 0 0 3 0\n6 -80\n12 -60\n'
} >"$WORK_DIR/arm.anim"
open_animation "$WORK_DIR/arm.anim"
find_timeline_window
go_to_frame 11
settled_screenshot_model "$WORK_DIR/plain.png"
choose_file_item "Save Bitmap File"
answer_file_chooser "Save BMP File" "$WORK_DIR/plain.bmp"
wait_for_saved "$WORK_DIR/plain.bmp"

choose_keys_item "Onion Skin"
wait_view_changed "$WORK_DIR/plain.png" "Onion Skin"
settled_screenshot_model "$WORK_DIR/ghosts.png"
changed=$(file_check differing "$WORK_DIR/plain.png" "$WORK_DIR/ghosts.png")
echo "Onion Skin on: $changed pixels of the view show the ghosts"
choose_file_item "Save Bitmap File"
answer_file_chooser "Save BMP File" "$WORK_DIR/ghosts.bmp"
wait_for_saved "$WORK_DIR/ghosts.bmp"
expect_same_file "$WORK_DIR/plain.bmp" "$WORK_DIR/ghosts.bmp" "a bitmap saved with Onion Skin on"
"$MODELER" --animation "$WORK_DIR/arm.anim" --first 11 --last 11 --render "$WORK_DIR/frame-%d.bmp" ||
  fail "the command line's --render of frame 11 failed"
expect_same_file "$WORK_DIR/plain.bmp" "$WORK_DIR/frame-11.bmp" "--render of frame 11"
echo "the saved bitmap and --render have no ghosts"

choose_keys_item "Onion Skin"
deadline=$((SECONDS + WAIT_SECONDS))
until [ "$(file_check differing "$WORK_DIR/plain.png" "$WORK_DIR/off.png" 2>/dev/null)" = 0 ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the ghosts stay with Onion Skin off"
  settled_screenshot_model "$WORK_DIR/off.png"
done
echo "PASS: Onion Skin off, the view is as it was"
