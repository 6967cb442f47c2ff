#!/usr/bin/env bash
# The Camera menu and the mouse wheel in the real program: the presets seen
# from the Model view's keys (the rest pose symmetric from the front, the
# left and right sides mirror images), Frame All from a far, off-centre
# camera framing the whole robot, the command line's --view and --fit
# writing the same BMP bytes as the window, and the wheel's notches:
# forward comes closer, three forward and three back give the same position
# file, and a run of notches is one undo step.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
dolly_of() {
  awk 'NR == 1 { print $3 }' "$1"
}
start_x_server
start_modeler

# --- the wheel: direction, one undo step per run, exact return ---
save_position "$WORK_DIR/start.pos"
wait_for_saved "$WORK_DIR/start.pos"
expect_edit_states "off off" "at start"
xdotool mousemove --window "$MODEL_WIN" 170 150 click 4 click 4 click 4
save_position "$WORK_DIR/closer.pos"
wait_for_saved "$WORK_DIR/closer.pos"
awk -v a="$(dolly_of "$WORK_DIR/start.pos")" -v b="$(dolly_of "$WORK_DIR/closer.pos")" \
  'BEGIN { exit !(b < 0 && -b < -a) }' ||
  fail "three notches forward took the dolly from $(dolly_of "$WORK_DIR/start.pos") to $(dolly_of "$WORK_DIR/closer.pos")"
expect_edit_states "on off" "after a run of three notches"
key_in "$MODEL_WIN" ctrl+z
expect_edit_states "off on" "after one undo of the run"
save_position "$WORK_DIR/undone.pos"
wait_for_saved "$WORK_DIR/undone.pos"
expect_same_file "$WORK_DIR/start.pos" "$WORK_DIR/undone.pos" "undoing the run of notches"
xdotool mousemove --window "$MODEL_WIN" 170 150 click 4 click 4 click 4 click 5 click 5 click 5
save_position "$WORK_DIR/returned.pos"
wait_for_saved "$WORK_DIR/returned.pos"
expect_same_file "$WORK_DIR/start.pos" "$WORK_DIR/returned.pos" "three notches forward and three back"
xdotool mousemove --window "$MODEL_WIN" 170 150 click 5
save_position "$WORK_DIR/further.pos"
wait_for_saved "$WORK_DIR/further.pos"
awk -v a="$(dolly_of "$WORK_DIR/start.pos")" -v b="$(dolly_of "$WORK_DIR/further.pos")" \
  'BEGIN { exit !(-b > -a) }' || fail "a notch back did not move the eye away: $(dolly_of "$WORK_DIR/further.pos")"
echo "the wheel: forward to $(dolly_of "$WORK_DIR/closer.pos"), back to $(dolly_of "$WORK_DIR/further.pos"), a run undone at once, the return exact"

# --- the presets from the keys in the Model view ---
# Framed from the front first, so the robot fills the view and a few
# pixels of outline are a small share of it.
key_in "$MODEL_WIN" 1
key_in "$MODEL_WIN" f
settled_screenshot_model "$WORK_DIR/front.png"
view_check symmetric "$WORK_DIR/front.png"
key_in "$MODEL_WIN" ctrl+3
settled_screenshot_model "$WORK_DIR/left.png"
key_in "$MODEL_WIN" 3
settled_screenshot_model "$WORK_DIR/right.png"
view_check mirrored "$WORK_DIR/left.png" "$WORK_DIR/right.png"
cmp -s "$WORK_DIR/left.png" "$WORK_DIR/front.png" && fail "the left view is the front view"
key_in "$MODEL_WIN" ctrl+1
settled_screenshot_model "$WORK_DIR/back.png"
view_check mirrored "$WORK_DIR/front.png" "$WORK_DIR/back.png"
# Each preset was one step: three undos go back to the front view.
key_in "$MODEL_WIN" ctrl+z
key_in "$MODEL_WIN" ctrl+z
key_in "$MODEL_WIN" ctrl+z
settled_screenshot_model "$WORK_DIR/front_again.png"
cmp -s <(convert "$WORK_DIR/front.png" rgb:-) <(convert "$WORK_DIR/front_again.png" rgb:-) ||
  fail "three undos did not give the front view back"
echo "the presets: the front symmetric, left and right mirror images, each one undo step"

# --- Frame All from a far, off-centre camera, and the command line's same picture ---
printf '0.300000 2.200000 -70.000000 0.000000 6.000000 -3.000000 4.000000\n6 60.000000\n12 -90.000000\n' \
  >"$WORK_DIR/far.pos"
open_position "$WORK_DIR/far.pos"
key_in "$MODEL_WIN" f
settled_screenshot_model "$WORK_DIR/framed.png"
view_check framed "$WORK_DIR/framed.png"
choose_file_item "Save Bitmap File"
answer_file_chooser "Save BMP File" "$WORK_DIR/window_fit.bmp"
wait_for_saved "$WORK_DIR/window_fit.bmp"
"$MODELER" --pose "$WORK_DIR/far.pos" --fit --render "$WORK_DIR/command_fit.bmp" ||
  fail "the command line's --fit failed"
expect_same_file "$WORK_DIR/window_fit.bmp" "$WORK_DIR/command_fit.bmp" "--fit against Frame All"
# A preset, then Frame All, from the Camera menu's rows.
open_position "$WORK_DIR/far.pos"
CAMERA_X=$(menu_title_x 4)
click_in "$CONTROLS_WIN" "$CAMERA_X" 12
click_in "$CONTROLS_WIN" $((CAMERA_X + 20)) $((FILE_MENU_FIRST_ROW[1] + 4 * FILE_MENU_ROW_PITCH))
click_in "$CONTROLS_WIN" "$CAMERA_X" 12
click_in "$CONTROLS_WIN" $((CAMERA_X + 20)) $((FILE_MENU_FIRST_ROW[1] + 5 * FILE_MENU_ROW_PITCH))
settled_screenshot_model "$WORK_DIR/top_framed.png"
view_check framed "$WORK_DIR/top_framed.png"
choose_file_item "Save Bitmap File"
answer_file_chooser "Save BMP File" "$WORK_DIR/window_top.bmp"
wait_for_saved "$WORK_DIR/window_top.bmp"
"$MODELER" --pose "$WORK_DIR/far.pos" --fit --view top --render "$WORK_DIR/command_top.bmp" ||
  fail "the command line's --view top --fit failed"
expect_same_file "$WORK_DIR/window_top.bmp" "$WORK_DIR/command_top.bmp" "--view top --fit against the menu's"
echo "Frame All frames the far robot; --fit and --view top --fit write the window's bytes"

exit_discarding_changes
echo "PASS: the Camera menu, its keys, Frame All and the wheel"
