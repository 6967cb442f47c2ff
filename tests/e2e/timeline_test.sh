# Keys and the Timeline window in the real program, as a person uses them:
# keys set at two frames through the Keys menu and its shortcut, saved under
# a typed name and opened again; Go to Frame shows the in-between; dragging
# the frame slider scrubs; Play ends on the last key; Set Key is undone;
# the track shows a mark for every key; a bad file is refused with its line;
# Exit asks before unsaved keys are lost, and saves them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"
start_x_server
start_modeler

WAVE="$MODELER_SOURCE_DIR/examples/wave.pos"
WAVE_POSE=$(pose_line -10 0 -5 20 -10 0 0 75 0 0 -35 0 -10 -65 10 0 60)
ZERO_POSE=$(pose_line)

# --- two keys: frame 1 as the program starts, frame 41 in wave.pos's pose,
# linear (a new animation's keys are smooth until another easing is chosen) ---
save_position "$WORK_DIR/start.pos"
choose_keys_item "Linear Keys"
choose_keys_item "Set Key"
find_timeline_window
go_to_frame 41
open_position "$WAVE"
key_in "$CONTROLS_WIN" ctrl+k
save_animation "$WORK_DIR/film.anim"
wait_for_timeline_check animation-keys "$WORK_DIR/film.anim" 100 "1 linear" "41 linear" >/dev/null ||
  fail "film.anim does not hold the two keys"$'\n'"$(cat "$WORK_DIR/film.anim")"
echo "two keys saved by a typed name: $(grep -c '^key' "$WORK_DIR/film.anim") keys, $(sed -n 2p "$WORK_DIR/film.anim")"
expect_marks 2 "two keys"

# --- Go to Frame 21 is halfway: every number half of wave.pos's ---
go_to_frame 21
save_position "$WORK_DIR/frame21.pos"
wait_for_timeline_check in-between "$WORK_DIR/frame21.pos" "$WORK_DIR/start.pos" "$WAVE" 0.5 >/dev/null ||
  fail "frame 21 is not halfway"$'\n'"$(cat "$WORK_DIR/frame21.pos")"
echo "Go to Frame 21 shows the halfway pose: $(sed -n 1p "$WORK_DIR/frame21.pos")"

# --- the slider scrubs: dragged to its ends and to a frame between ---
drag_frame_slider 220 559
[ "$(pose_on_release)" = "$WAVE_POSE" ] || fail "the slider at its right end does not hold the last key"
drag_frame_slider 220 0
[ "$(pose_on_release)" = "$ZERO_POSE" ] || fail "the slider at its left end does not show the first key"
drag_frame_slider 220 250
save_position "$WORK_DIR/scrubbed.pos"
scrubbed=$(timeline_check in-between-frame "$WORK_DIR/scrubbed.pos" "$WORK_DIR/start.pos" "$WAVE" 1 41) ||
  fail "the scrubbed pose is no frame's in-between"$'\n'"$(cat "$WORK_DIR/scrubbed.pos")"
[ "$scrubbed" -gt 1 ] && [ "$scrubbed" -lt 41 ] || fail "the slider dragged to x 250 shows frame $scrubbed"
echo "dragging the slider shows frame $scrubbed's in-between"

# --- undo of Set Key: a third key at frame 21, then Ctrl+Z ---
go_to_frame 21
key_in "$CONTROLS_WIN" ctrl+k
read -r first middle last < <(expect_marks 3 "a third key" | sed 's/.*marks at x //')
[ $((2 * middle - first - last)) -ge -2 ] && [ $((2 * middle - first - last)) -le 2 ] ||
  fail "frame 21's mark at x $middle is not halfway between frame 1's ($first) and frame 41's ($last)"
echo "frame 21's mark sits halfway between the others: x $first $middle $last"
key_in "$MODEL_WIN" ctrl+z
expect_marks 2 "Set Key undone"
save_animation "$WORK_DIR/undone.anim"
expect_same_file "$WORK_DIR/film.anim" "$WORK_DIR/undone.anim" "undoing Set Key"
echo "Set Key at frame 21 undone: the file is the two keys' again"

# --- Play from frame 1 with the length typed as 41: it ends on the last key ---
type_length 41
go_to_frame 1
click_in "$TIMELINE_WIN" "${PLAY_BUTTON[@]}"
wait_for_pose "$WAVE_POSE" "Play"
save_animation "$WORK_DIR/played.anim"
wait_for_timeline_check animation-keys "$WORK_DIR/played.anim" 41 "1 linear" "41 linear" >/dev/null ||
  fail "the typed length is not the animation's"$'\n'"$(head -n 3 "$WORK_DIR/played.anim")"
echo "Play from frame 1 ended on the last key of 41 frames"

# --- reopened by a typed name: the keys and the in-betweens come back ---
choose_keys_item "Delete Key"
expect_marks 1 "frame 41's key deleted"
open_animation "$WORK_DIR/film.anim"
expect_marks 2 "film.anim opened again"
[ "$(pose_on_release)" = "$ZERO_POSE" ] || fail "an opened animation does not show frame 1"
save_animation "$WORK_DIR/reopened.anim"
expect_same_file "$WORK_DIR/film.anim" "$WORK_DIR/reopened.anim" "saving the reopened animation"
go_to_frame 21
save_position "$WORK_DIR/frame21_again.pos"
expect_same_file "$WORK_DIR/frame21.pos" "$WORK_DIR/frame21_again.pos" "frame 21 of the reopened animation"
echo "film.anim opened again: the same keys and the same frame 21"

# --- a bad file: refused whole, its line on standard error and in an alert ---
printf 'animation 1\nkey 5\n0 0 -20 0 0 0 0\nkey 3\n0 0 -20 0 0 0 0\n' >"$WORK_DIR/bad.anim"
choose_keys_item "Open Animation File"
answer_file_chooser "Open .anim File" "$WORK_DIR/bad.anim"
alert=$(wait_for_alert)
close_alert "$alert"
grep -qxF "modeler: $WORK_DIR/bad.anim: line 4: key 3 comes after key 5" "$WORK_DIR/stderr" ||
  fail "no line for bad.anim on standard error"$'\n'"$(modeler_output)"
expect_marks 2 "the bad file refused"
echo "bad.anim refused: $(grep bad.anim "$WORK_DIR/stderr")"

# --- unsaved keys: Exit asks, and Save saves them under a typed name ---
# Frame 21's pose is the one last saved as a position file: only the keys
# are unsaved.
go_to_frame 21
key_in "$CONTROLS_WIN" ctrl+k
choose_file_item Exit
question=$(wait_for_window "Unsaved Changes")
xdotool windowfocus --sync "$question"
xdotool key alt+s
wait_window_gone "$question"
answer_file_chooser "Save .anim File" "$WORK_DIR/at_exit.anim"
expect_exit_within
code=$(wait_modeler_exit)
[ "$code" -eq 0 ] || fail "saving the keys at Exit ended the modeler with $code"$'\n'"$(modeler_output)"
timeline_check animation-keys "$WORK_DIR/at_exit.anim" 100 "1 linear" "21 linear" "41 linear" >/dev/null ||
  fail "the keys saved at Exit are not the three keys"$'\n'"$(head -n 12 "$WORK_DIR/at_exit.anim")"
echo "Exit asked about the keys set after film.anim and saved them: $(grep -c '^key' "$WORK_DIR/at_exit.anim") keys"
echo "PASS"
