# On a 16-bit display, whose colour buffer keeps 5 bits of red, 6 of green
# and 5 of blue, a drag on a body part moves the same controls as on a
# 24-bit one: 20 pixels right and 10 down on the head turn it by 10 and bow
# it by 5, leaving Torso Twist alone; the same drag on the trunk twists the
# torso by 10 and bends it by 5.
source "$(dirname "$0")/lib.sh"
start_x_server -screen 0 1280x1024x16
depth=$(xdpyinfo | sed -n 's/^ *depth of root window: *\([0-9]*\) planes$/\1/p')
[ "$depth" = 16 ] || fail "the X server runs at depth '$depth', not 16"
start_modeler

# Drags the point that file_checks.py's check $1 finds in the view, and
# expects the pose line given by the later arguments.
expect_drag_pose() {
  local what=$1 point expected actual
  shift
  settled_screenshot_model "$WORK_DIR/view.png"
  point=$(file_check "$what" "$WORK_DIR/view.png") || fail "no $what in the view"
  read -r X Y <<<"$point"
  actual=$(slow_drag_in "$MODEL_WIN" "$X" "$Y" 20 10)
  expected=$(pose_line "$@")
  [ "$actual" = "$expected" ] || fail "pose after a drag at the $what ($X, $Y): '$actual', expected '$expected'"
  echo "PASS: $what: $actual"
}

expect_drag_pose head-point 0 0 0 10 5
expect_drag_pose trunk-point 10 5 0 10 5
exit_discarding_changes
