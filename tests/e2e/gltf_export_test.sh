#!/usr/bin/env bash
# Keys > Export glTF File, its name typed into the chooser "Save .glb File",
# writes the same file as the command line's --gltf: the pose shown while
# there are no keys, the keyed animation once an animation file is open.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"

ANIMATION="$MODELER_SOURCE_DIR/examples/wave.anim"

# The window's file $1 and the command line's, run with the arguments after.
expect_same_as_command_line() {
  local window=$1
  shift
  env -u DISPLAY "$MODELER" --quiet "$@" --gltf "$WORK_DIR/command-line.glb" ||
    fail "modeler $* --gltf exited $?"
  cmp "$window" "$WORK_DIR/command-line.glb" ||
    fail "Keys > Export glTF File wrote another file than modeler $* --gltf"
}

start_x_server
start_modeler

choose_keys_item "Export glTF File"
answer_file_chooser "Save .glb File" "$WORK_DIR/pose.glb"
wait_for_saved "$WORK_DIR/pose.glb"
expect_same_as_command_line "$WORK_DIR/pose.glb"
echo "with no keys the window writes the pose shown, as modeler --gltf does"

choose_keys_item "Open Animation File"
answer_file_chooser "Open .anim File" "$ANIMATION"
find_timeline_window
choose_keys_item "Export glTF File"
answer_file_chooser "Save .glb File" "$WORK_DIR/wave.glb"
wait_for_saved "$WORK_DIR/wave.glb"
expect_same_as_command_line "$WORK_DIR/wave.glb" --animation "$ANIMATION"
expect_alive "an export of the keys"
echo "PASS: Keys > Export glTF File writes the pose, then the keyed animation, as --gltf does"
