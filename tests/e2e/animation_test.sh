# Animate/Enable sets the robot moving and throws cyan balls at it; turning
# it off again freezes the view.
source "$(dirname "$0")/lib.sh"
start_x_server
start_modeler

# Counts cyan-ish pixels (balls) in an image.
cyan_pixels() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
print(sum(1 for r, g, b in image.getdata() if g > 100 and b > 100 and r < 80))
PY
}

toggle_animate

# However slowly the machine runs the animation, some joint moves.
deadline=$((SECONDS + WAIT_SECONDS))
pose=$(pose_on_release)
while [ "$pose" = "$(pose_line)" ] && [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.2
  pose=$(pose_on_release)
done
[ "$pose" != "$(pose_line)" ] || fail "the animation moved no joint in ${WAIT_SECONDS}s: $pose"
# The claws' controls are no joints of the body: the animation leaves them.
read -r -a values <<< "$(tr -d '{},' <<< "$pose")"
index=0
while read -r _ _ name; do
  case "$name" in
    *Claw*) [ "${values[index]}" = 0 ] || fail "the animation moved \"$name\": $pose" ;;
  esac
  index=$((index + 1))
done < "$CONTROL_TABLE"

# Balls fly in and out of the view; wait for one to show.
found=0 seen=0
deadline=$((SECONDS + WAIT_SECONDS))
while [ "$SECONDS" -lt "$deadline" ]; do
  screenshot_model "$WORK_DIR/animated.png"
  seen=$(cyan_pixels "$WORK_DIR/animated.png")
  if [ "$seen" -gt 20 ]; then
    found=1
    break
  fi
  sleep 0.25
done
[ "$found" -eq 1 ] || fail "no ball seen in ${WAIT_SECONDS} seconds (the last picture had $seen cyan pixels)"

# With Animate off (the program says so) the view stays as it is: the
# same after the program has answered again, a tick or more later.
toggle_animate
settled_screenshot_model "$WORK_DIR/frozen1.png"
request_state || fail "the modeler ended with Animate off"
screenshot_model "$WORK_DIR/frozen2.png"
/usr/bin/python3 - "$WORK_DIR/frozen1.png" "$WORK_DIR/frozen2.png" <<'PY' || fail "the view still changes with Animate off"
import sys
from PIL import Image
a, b = (Image.open(p).convert("RGB").tobytes() for p in sys.argv[1:])
sys.exit(0 if a == b else 1)
PY
echo "PASS: animated pose $pose, balls seen, frozen after disabling"
