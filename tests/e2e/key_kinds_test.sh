# Keys of some channels and of each easing, made as a person makes them in
# the windows: an easing row chosen before Set Key is the key's word in the
# saved file; Key Selected Controls keys only the controls selected in the
# list; Copy Key then Paste Key Mirrored keys the partner control at another
# frame and shows it; Loop Playback plays round from the last frame to the
# first until it is stopped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"
start_x_server
start_modeler

LEFT_ELBOW=$(control_index "Left Elbow")
RIGHT_ELBOW=$(control_index "Right Elbow")
# Browser lines are 13 pixels apart from y 33.
BROWSER_LINE=(40 33 13)

# The lines of key $2's block in animation file $1.
key_block() {
  awk -v frame="$2" '/^key / { inside = ($2 == frame); next } inside' "$1"
}

# Waits until key $2 of the animation file $1 has the block $3.
wait_for_key_block() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until [ -f "$1" ] && [ "$(key_block "$1" "$2")" = "$3" ]; do
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "key $2 of $(basename "$1") is [$(key_block "$1" "$2")], not [$3]"$'\n'"$(cat "$1" 2>/dev/null)"
    sleep 0.2
  done
}

# --- Ease In Keys, then Set Key at frame 1: the key's word is ease-in ---
choose_keys_item "Ease In Keys"
key_in "$CONTROLS_WIN" ctrl+k
find_timeline_window
save_animation "$WORK_DIR/eased.anim"
deadline=$((SECONDS + WAIT_SECONDS))
until grep -qx "key 1 ease-in" "$WORK_DIR/eased.anim" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "Set Key after Ease In Keys saved no ease-in key"$'\n'"$(head -n 4 "$WORK_DIR/eased.anim")"
  sleep 0.2
done
[ "$(head -n 1 "$WORK_DIR/eased.anim")" = "animation 2" ] ||
  fail "an ease-in key saved as $(head -n 1 "$WORK_DIR/eased.anim")"
echo "Ease In Keys then Set Key: $(grep '^key' "$WORK_DIR/eased.anim"), in $(head -n 1 "$WORK_DIR/eased.anim")"

# --- Key Selected Controls: wave.pos's pose at frame 20, the left elbow keyed alone ---
go_to_frame 20
open_position "$MODELER_SOURCE_DIR/examples/wave.pos"
click_in "$CONTROLS_WIN" "${BROWSER_LINE[0]}" $((BROWSER_LINE[1] + LEFT_ELBOW * BROWSER_LINE[2]))
choose_keys_item "Key Selected Controls"
save_animation "$WORK_DIR/elbow.anim"
wait_for_key_block "$WORK_DIR/elbow.anim" 20 "$LEFT_ELBOW -10.000000"
echo "Key Selected Controls keyed the left elbow alone at frame 20"

# --- Copy Key at 20, Paste Key Mirrored at 40: the right elbow takes it ---
choose_keys_item "Copy Key"
go_to_frame 40
choose_keys_item "Paste Key Mirrored"
wait_for_pose "$(pose_line 0 0 0 0 0 0 0 0 0 0 0 0 -10 -10)" "Paste Key Mirrored at frame 40"
save_animation "$WORK_DIR/mirrored.anim"
wait_for_key_block "$WORK_DIR/mirrored.anim" 40 "$RIGHT_ELBOW -10.000000"
echo "Paste Key Mirrored keyed the right elbow at frame 40 with the left's -10"

# --- Loop Playback: frames 1 to 9 hold one pose, 10 to 20 another; the
# pose seen comes back to the first after the second ---
{
  printf 'animation 2\nlength 20\nkey 1 hold\n0.2 3.141593 -16 0 0 4 0\n'
  for ((i = 0; i < NUM_CONTROLS; i++)); do printf '%d 0\n' "$i"; done
  printf 'key 10\n3 30\n'
} >"$WORK_DIR/loop.anim"
open_animation "$WORK_DIR/loop.anim"
FIRST_POSE=$(pose_line)
LAST_POSE=$(pose_line 0 0 0 30)
choose_keys_item "Loop Playback"
click_in "$TIMELINE_WIN" "${PLAY_BUTTON[@]}"
seen_last=0 round=0
deadline=$((SECONDS + WAIT_SECONDS))
while [ "$SECONDS" -lt "$deadline" ]; do
  pose=$(pose_on_release)
  if [ "$pose" = "$LAST_POSE" ]; then
    seen_last=1
  elif [ "$pose" = "$FIRST_POSE" ] && [ "$seen_last" -eq 1 ]; then
    round=1
    break
  fi
done
[ "$round" -eq 1 ] || fail "the looped playback did not come round to frame 1 (the last pose seen $pose; the last frame's seen: $seen_last)"
click_in "$TIMELINE_WIN" "${PLAY_BUTTON[@]}"
echo "PASS: the looped playback came round from the last frames to the first"
