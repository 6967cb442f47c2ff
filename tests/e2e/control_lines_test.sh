# Control lines whose index or value is not wholly what it must be end the
# reading before anything of that line applies: an index that would wrap
# onto a control, a fractional index, and a hexadecimal value. The lines
# before stay applied; a hand-written file with one index and value per
# line reads as always. A file whose reading stopped early says so on
# standard error, in one line that names the line and what stopped it.
source "$(dirname "$0")/lib.sh"
CAMERA="0.2 3.141593 -20 0 0 0 0"

start_x_server
start_modeler

# Opens a file holding $1 after the camera line and expects pose line $2.
expect_pose_after() {
  printf '%s\n%s' "$CAMERA" "$1" >"$WORK_DIR/test.pos"
  choose_file_item "Open Position File"
  answer_file_chooser "Open .pos File" "$WORK_DIR/test.pos"
  expect_alive "opening [$1]"
  local pose
  pose=$(pose_on_release)
  [ "$pose" = "$2" ] || fail "after [$1] the pose is $pose, not $2"
  echo "read [$(tr '\n' '|' <<<"$1")] -> $pose"
}

expect_pose_after $'0 10\n1 20\n2 30\n' \
  "$(pose_line 10 20 30)"
expect_pose_after $'0 11\n-4294967295 40\n2 41\n' \
  "$(pose_line 11 20 30)"
expect_pose_after $'0 12\n3.5 2\n4 -20\n' \
  "$(pose_line 12 20 30)"
expect_pose_after $'0 13\n1 0x1Ep0\n2 42\n' \
  "$(pose_line 13 20 30)"
expect_pose_after $'0 -1.5e1\n+1 +.5e2\n2 3.\n17 -7\n' \
  "$(pose_line -15 50 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -7)"

# No file was rejected; each that stopped early said where, in one line.
expected="modeler: $WORK_DIR/test.pos: line 3: reading stopped at '-4294967295'; later lines are ignored
modeler: $WORK_DIR/test.pos: line 3: reading stopped at '3.5'; later lines are ignored
modeler: $WORK_DIR/test.pos: line 3: reading stopped at '0x1Ep0'; later lines are ignored"
[ "$(cat "$WORK_DIR/stderr")" = "$expected" ] ||
  fail "the files that stopped early did not say so, each in one line"$'\n'"$(modeler_output)"
exit_through_menu
echo PASS
