# An animation opened in the window, as a person goes on with it: the
# Timeline opens below the controls window; Go to Frame and the Length box
# take a number typed over theirs; undo and redo of an opening give back
# the frame with its pose, so Set Key keys the frame the Timeline names
# with the pose it shows; Exit right after opening an animation asks nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"
start_x_server
start_modeler

WAVE_ANIM="$MODELER_SOURCE_DIR/examples/wave.anim"
WAVE_POSE=$(pose_line -10 0 -5 20 -10 0 0 75 0 0 -35 0 -10 -65 10 0 60)

# Waits until files $1 and $2 are the same, naming $3 when they never are:
# a save writes its file after its chooser has closed.
wait_same_file() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until cmp -s "$1" "$2"; do
    [ "$SECONDS" -lt "$deadline" ] || expect_same_file "$1" "$2" "$3"
    sleep 0.2
  done
}

# --- the Timeline window opens below the controls window ---
open_animation "$WAVE_ANIM"
TIMELINE_WIN=$(wait_for_window Timeline)
eval "$(xdotool getwindowgeometry --shell "$CONTROLS_WIN" | sed 's/^/CONTROLS_/')"
eval "$(xdotool getwindowgeometry --shell "$TIMELINE_WIN" | sed 's/^/TIMELINE_/')"
[ "$TIMELINE_X" -eq "$CONTROLS_X" ] && [ "$TIMELINE_Y" -ge $((CONTROLS_Y + CONTROLS_HEIGHT)) ] ||
  fail "the Timeline window opened at ($TIMELINE_X, $TIMELINE_Y), over the controls window at ($CONTROLS_X, $CONTROLS_Y) ${CONTROLS_WIDTH}x$CONTROLS_HEIGHT"
echo "the Timeline opened at ($TIMELINE_X, $TIMELINE_Y), below the controls window's bottom at y $((CONTROLS_Y + CONTROLS_HEIGHT))"
find_timeline_window
save_animation "$WORK_DIR/wave.anim"

# --- Go to Frame: 20 typed over the 1 shown is frame 20, wave.pos's pose ---
go_to_frame 20
wait_for_pose "$WAVE_POSE" "20 typed over frame 1 in Go to Frame"
echo "Go to Frame with 20 typed over 1 shows frame 20"

# --- the Length box: 90 typed over 80 ---
type_length 90
save_animation "$WORK_DIR/longer.anim"
wait_for_timeline_check animation-keys "$WORK_DIR/longer.anim" 90 "1 smooth" "20 smooth" "30 smooth" \
  "40 smooth" "50 smooth" "60 smooth" "80 linear" >/dev/null ||
  fail "90 typed over the length 80 is not the length"$'\n'"$(sed -n 2p "$WORK_DIR/longer.anim")"
echo "90 typed over the length 80: $(sed -n 2p "$WORK_DIR/longer.anim")"
key_in "$MODEL_WIN" ctrl+z
save_animation "$WORK_DIR/wave_again.anim"
wait_same_file "$WORK_DIR/wave.anim" "$WORK_DIR/wave_again.anim" "the length change undone"

# --- at frame 20 another animation is opened, then undone and redone ---
printf 'animation 1\nlength 10\nkey 1\n0.2 3 -16 0 0 4 0\n3 30\nkey 10\n0.2 3.2 -16 0 0 4 0\n3 -30\n' \
  >"$WORK_DIR/turn.anim"
open_animation "$WORK_DIR/turn.anim"
save_animation "$WORK_DIR/turn_saved.anim"
key_in "$MODEL_WIN" ctrl+z
wait_for_pose "$WAVE_POSE" "Open Animation File undone"
key_in "$CONTROLS_WIN" ctrl+k
save_animation "$WORK_DIR/wave_rekeyed.anim"
wait_same_file "$WORK_DIR/wave.anim" "$WORK_DIR/wave_rekeyed.anim" \
  "Set Key after the opening undone (it must key frame 20 with frame 20's pose)"
echo "undone: Set Key keyed frame 20 with its own pose, the keys are wave.anim's"
# That Set Key changed nothing, so it made no step: the opening can be redone.
key_in "$MODEL_WIN" ctrl+y
wait_for_pose "$(pose_line 0 0 0 30)" "Open Animation File redone"
key_in "$CONTROLS_WIN" ctrl+k
save_animation "$WORK_DIR/turn_rekeyed.anim"
wait_same_file "$WORK_DIR/turn_saved.anim" "$WORK_DIR/turn_rekeyed.anim" \
  "Set Key after the opening redone (it must key frame 1 with frame 1's pose)"
echo "redone: Set Key keyed frame 1 with its own pose, the keys are turn.anim's"

# --- Exit right after opening an animation: no question, nothing lost ---
open_animation "$WORK_DIR/turn.anim"
choose_file_item Exit
expect_exit_within
code=$(wait_modeler_exit)
[ "$code" -eq 0 ] || fail "Exit after opening an animation ended with $code"$'\n'"$(modeler_output)$(shown_window_names)"
echo "PASS"
