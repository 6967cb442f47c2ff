# Pressing on the trunk and dragging 20 pixels right and 10 down turns the
# torso by 10 degrees and bends it by 5; the release prints that pose.
source "$(dirname "$0")/lib.sh"
start_x_server
start_modeler

# The trunk is the lowest part of the robot on the view's centre column and
# widens upward, so a point a little above its lowest lit pixel is on it.
screenshot_model "$WORK_DIR/before.png"
read -r X Y < <(/usr/bin/python3 - "$WORK_DIR/before.png" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
x = image.width // 2
lit = [y for y in range(image.height) if sum(image.getpixel((x, y))) > 150]
if not lit:
    sys.exit("no robot on the centre column")
print(x, max(lit) - 10)
PY
) || fail "could not find the trunk"

xdotool mousemove --window "$MODEL_WIN" "$X" "$Y" sleep 0.2 mousedown 1 sleep 0.3 \
  mousemove --window "$MODEL_WIN" $((X + 10)) $((Y + 5)) sleep 0.2 \
  mousemove --window "$MODEL_WIN" $((X + 20)) $((Y + 10)) sleep 0.3 mouseup 1
sleep 0.5

expected="{10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, }"
actual=$(tail -n 1 "$WORK_DIR/stdout")
[ "$actual" = "$expected" ] || fail "pose after the drag: '$actual', expected '$expected'"
echo "PASS: $actual"
