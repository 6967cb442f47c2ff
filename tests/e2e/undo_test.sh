# Undo and redo in the real program: a part drag, a camera gesture, an
# opened position file and an animation run are each one step, undone and
# redone exactly (position files saved before and after are byte for byte
# the same), from either window; the Edit menu greys Undo and Redo while
# there is nothing to undo or redo; Reset Pose and Reset Camera go back to
# the start and are undone like any other step.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
start_x_server
start_modeler

START_CAMERA="0.200000 3.141593 -20.000000 0.000000 0.000000 0.000000 0.000000"
ZERO_POSE=$(pose_line)
WAVE_POSE=$(pose_line -10 0 -5 20 -10 0 0 75 0 0 -35 0 -10 -65 10 0 60)

expect_edit_states "off off" "at start"
# With nothing to undo, the keys change nothing.
key_in "$MODEL_WIN" ctrl+z
key_in "$CONTROLS_WIN" ctrl+y
save_position "$WORK_DIR/start.pos"
[ "$(head -n 1 "$WORK_DIR/start.pos")" = "$START_CAMERA" ] || fail "the start camera is $(head -n 1 "$WORK_DIR/start.pos")"

# --- an opened position file, then undo: the camera and pose come back ---
open_position "$MODELER_SOURCE_DIR/examples/wave.pos"
[ "$(pose_on_release)" = "$WAVE_POSE" ] || fail "wave.pos did not load"
expect_edit_states "on off" "after opening wave.pos"
save_position "$WORK_DIR/wave.pos"
# A camera gesture: Ctrl + left drag orbits.
xdotool mousemove --window "$MODEL_WIN" 100 150 sleep 0.2 keydown ctrl mousedown 1 sleep 0.2 \
  mousemove --window "$MODEL_WIN" 130 160 sleep 0.2 mousemove --window "$MODEL_WIN" 160 170 \
  sleep 0.2 mouseup 1 keyup ctrl
wait_quiet
save_position "$WORK_DIR/orbited.pos"
cmp -s "$WORK_DIR/wave.pos" "$WORK_DIR/orbited.pos" && fail "the orbit changed nothing"
[ "$(tail -n +2 "$WORK_DIR/orbited.pos")" = "$(tail -n +2 "$WORK_DIR/wave.pos")" ] ||
  fail "the orbit changed the pose"
open_position "$MODELER_SOURCE_DIR/examples/bow.pos"
save_position "$WORK_DIR/bow.pos"
key_in "$MODEL_WIN" ctrl+z
save_position "$WORK_DIR/undo_open.pos"
expect_same_file "$WORK_DIR/orbited.pos" "$WORK_DIR/undo_open.pos" "undoing the opened bow.pos"
echo "undoing an opened file gives back the camera and pose: $(head -n 1 "$WORK_DIR/undo_open.pos")"
key_in "$CONTROLS_WIN" ctrl+z
save_position "$WORK_DIR/undo_orbit.pos"
expect_same_file "$WORK_DIR/wave.pos" "$WORK_DIR/undo_orbit.pos" "undoing the orbit"
expect_edit_states "on on" "after two undos"
# Redo with either key, in either window.
key_in "$MODEL_WIN" ctrl+shift+z
save_position "$WORK_DIR/redo_orbit.pos"
expect_same_file "$WORK_DIR/orbited.pos" "$WORK_DIR/redo_orbit.pos" "redoing the orbit"
key_in "$CONTROLS_WIN" ctrl+y
save_position "$WORK_DIR/redo_open.pos"
expect_same_file "$WORK_DIR/bow.pos" "$WORK_DIR/redo_open.pos" "redoing bow.pos"
expect_edit_states "on off" "after redoing everything"
echo "redo with Ctrl+Shift+Z and Ctrl+Y gives back the orbit and bow.pos"

# --- a part drag, then undo: the exact pose line comes back ---
key_in "$MODEL_WIN" ctrl+z
key_in "$MODEL_WIN" ctrl+z
before=$(pose_on_release)
[ "$before" = "$WAVE_POSE" ] || fail "two undos left the pose $before"
settled_screenshot_model "$WORK_DIR/wave_view.png"
find_trunk "$WORK_DIR/wave_view.png"
dragged=$(slow_drag_in "$MODEL_WIN" "$X" "$Y" 30 16)
[ "$dragged" != "$before" ] || fail "the part drag changed nothing: $dragged"
# The redo branch went with the new action.
expect_edit_states "on off" "after a part drag following undos"
key_in "$MODEL_WIN" ctrl+z
after=$(pose_on_release)
[ "$after" = "$before" ] || fail "undoing the drag $dragged left $after, not $before"
save_position "$WORK_DIR/undo_drag.pos"
expect_same_file "$WORK_DIR/wave.pos" "$WORK_DIR/undo_drag.pos" "undoing the part drag"
echo "a part drag to $dragged, undone: $after"

# --- an animation run: undone after it stopped, and undone while it runs ---
# Each run goes on until the view has moved, however slowly the machine
# draws.
settled_screenshot_model "$WORK_DIR/before_run.png"
toggle_animate
wait_view_changed "$WORK_DIR/before_run.png" "Animate/Enable"
toggle_animate
save_position "$WORK_DIR/ran.pos"
cmp -s "$WORK_DIR/wave.pos" "$WORK_DIR/ran.pos" && fail "the animation run changed nothing"
key_in "$MODEL_WIN" ctrl+z
save_position "$WORK_DIR/undo_run.pos"
expect_same_file "$WORK_DIR/wave.pos" "$WORK_DIR/undo_run.pos" "undoing a stopped run"
key_in "$MODEL_WIN" ctrl+shift+z
save_position "$WORK_DIR/redo_run.pos"
expect_same_file "$WORK_DIR/ran.pos" "$WORK_DIR/redo_run.pos" "redoing the run"
echo "an animation run is one step, undone and redone"

key_in "$MODEL_WIN" ctrl+z
settled_screenshot_model "$WORK_DIR/undone_run.png"
toggle_animate
wait_view_changed "$WORK_DIR/undone_run.png" "Animate/Enable"
expect_edit_states "on off" "while the animation runs"
key_in "$MODEL_WIN" ctrl+z
# The program says the animation stopped, and the view stays as it is: the
# same after the program has answered again.
wait_for_state "Ctrl+Z stopping the running animation" "animating 0"
settled_screenshot_model "$WORK_DIR/stopped1.png"
request_state || fail "the modeler ended after Ctrl+Z"
screenshot_model "$WORK_DIR/stopped2.png"
[ "$(file_check differing "$WORK_DIR/stopped1.png" "$WORK_DIR/stopped2.png")" -eq 0 ] ||
  fail "Ctrl+Z did not stop the running animation"
save_position "$WORK_DIR/undo_running.pos"
expect_same_file "$WORK_DIR/wave.pos" "$WORK_DIR/undo_running.pos" "undoing a running animation"
echo "Ctrl+Z while the animation runs stops it and gives back the state from before it started"

# --- Reset Pose and Reset Camera, each one undoable step ---
choose_edit_item "Reset Pose"
[ "$(pose_on_release)" = "$ZERO_POSE" ] || fail "Reset Pose left $(tail -n 1 "$WORK_DIR/stdout")"
save_position "$WORK_DIR/reset_pose.pos"
[ "$(head -n 1 "$WORK_DIR/reset_pose.pos")" = "$(head -n 1 "$WORK_DIR/wave.pos")" ] ||
  fail "Reset Pose moved the camera"
choose_edit_item "Reset Camera"
save_position "$WORK_DIR/reset_both.pos"
expect_same_file "$WORK_DIR/start.pos" "$WORK_DIR/reset_both.pos" "Reset Pose then Reset Camera"
echo "Reset Pose and Reset Camera give back the start: $(head -n 1 "$WORK_DIR/reset_both.pos")"
choose_edit_item "Undo"
save_position "$WORK_DIR/undo_reset_camera.pos"
expect_same_file "$WORK_DIR/reset_pose.pos" "$WORK_DIR/undo_reset_camera.pos" "undoing Reset Camera"
choose_edit_item "Undo"
save_position "$WORK_DIR/undo_reset_pose.pos"
expect_same_file "$WORK_DIR/wave.pos" "$WORK_DIR/undo_reset_pose.pos" "undoing Reset Pose"
choose_edit_item "Redo"
save_position "$WORK_DIR/redo_reset_pose.pos"
expect_same_file "$WORK_DIR/reset_pose.pos" "$WORK_DIR/redo_reset_pose.pos" "redoing Reset Pose"
# A reset that changes nothing is no step: Redo stays available.
choose_edit_item "Reset Pose"
expect_edit_states "on on" "after a Reset Pose that changed nothing"
echo "the Edit menu's Undo and Redo undo and redo the resets"

# --- back to the start: Undo greys ---
for i in $(seq 12); do
  key_in "$CONTROLS_WIN" ctrl+z
done
save_position "$WORK_DIR/undone_all.pos"
expect_same_file "$WORK_DIR/start.pos" "$WORK_DIR/undone_all.pos" "undoing every step"
expect_edit_states "off on" "after undoing every step"

exit_through_menu
echo "PASS: undo and redo give back every step exactly"
