# A quick drag, with no pause before the release, counts exactly as a slow
# one to the release point: a part drag on the trunk and a Ctrl + right
# dolly, each moved in four quick steps and released at once.
source "$(dirname "$0")/lib.sh"
start_x_server
start_modeler

settled_screenshot_model "$WORK_DIR/before.png"
find_trunk "$WORK_DIR/before.png"
lines=$(stdout_lines)

# 50 pixels right: Torso Twist 25.
xdotool mousemove --window "$MODEL_WIN" "$X" "$Y" sleep 0.3 mousedown 1 \
  mousemove --window "$MODEL_WIN" $((X + 12)) "$Y" \
  mousemove --window "$MODEL_WIN" $((X + 25)) "$Y" \
  mousemove --window "$MODEL_WIN" $((X + 37)) "$Y" \
  mousemove --window "$MODEL_WIN" $((X + 50)) "$Y" mouseup 1
actual=$(pose_line_after "$lines" "the quick drag")
expected=$(pose_line 25)
[ "$actual" = "$expected" ] || fail "pose after the quick drag: '$actual', expected '$expected'"
echo "part drag: $actual"

# 200 pixels down with Ctrl and the right button: the dolly goes from -20
# to -20 - 200 * 0.08 = -36.
xdotool mousemove --window "$MODEL_WIN" 30 40 sleep 0.3 keydown ctrl mousedown 3 \
  mousemove --window "$MODEL_WIN" 30 90 \
  mousemove --window "$MODEL_WIN" 30 140 \
  mousemove --window "$MODEL_WIN" 30 190 \
  mousemove --window "$MODEL_WIN" 30 240 mouseup 3 keyup ctrl
choose_file_item "Save Position File"
answer_file_chooser "Save .pos File" "$WORK_DIR/dolly.pos"
expect_alive "Save Position File"
camera=$(head -n 1 "$WORK_DIR/dolly.pos")
dolly=$(awk '{print $3}' <<<"$camera")
[ "$dolly" = "-36.000000" ] || fail "dolly after the quick Ctrl + right drag: $dolly, expected -36.000000 (camera line '$camera')"
echo "dolly: $dolly"
exit_through_menu
echo PASS
