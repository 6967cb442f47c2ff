# Pressing on the trunk and dragging 20 pixels right and 10 down turns the
# torso by 10 degrees and bends it by 5; the release prints that pose.
source "$(dirname "$0")/lib.sh"
start_x_server
start_modeler

settled_screenshot_model "$WORK_DIR/before.png"
find_trunk "$WORK_DIR/before.png"

actual=$(slow_drag_in "$MODEL_WIN" "$X" "$Y" 20 10)

expected=$(pose_line 10 5)
[ "$actual" = "$expected" ] || fail "pose after the drag: '$actual', expected '$expected'"
echo "PASS: $actual"
