# Both windows carry the window class that the desktop entry names as its
# StartupWMClass, and the program's icon: the pixels of its SVG, rendered
# here on their own, so a taskbar groups them under the menu entry's icon.
source "$(dirname "$0")/lib.sh"
start_x_server
start_modeler

ENTRY="$MODELER_SOURCE_DIR/data/torvel-modeler.desktop"
SVG="$MODELER_SOURCE_DIR/data/torvel-modeler.svg"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$ENTRY")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"

rsvg-convert -w 64 -h 64 -o "$WORK_DIR/icon.png" "$SVG"
for window in "$CONTROLS_WIN" "$MODEL_WIN"; do
  name=$(xdotool getwindowname "$window")
  class=$(xprop -id "$window" WM_CLASS)
  [ "$class" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
    fail "\"$name\" has $class, not the class $wm_class of the desktop entry"
  xprop -id "$window" -notype 32c _NET_WM_ICON >"$WORK_DIR/icon.txt"
  /usr/bin/python3 - "$WORK_DIR/icon.txt" "$WORK_DIR/icon.png" <<'PY' || fail "\"$name\" does not carry the program's icon"
import sys
from PIL import Image
text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit("no _NET_WM_ICON: " + text.strip())
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
width, height, argb = values[0], values[1], values[2:2 + values[0] * values[1]]
svg = Image.open(sys.argv[2]).convert("RGBA")
if (width, height) != svg.size or len(argb) != width * height:
    sys.exit("icon of %dx%d, the SVG renders at %dx%d" % (width, height, *svg.size))
worst = 0
for v, (r, g, b, a) in zip(argb, svg.getdata()):
    got = ((v >> 16) & 255, (v >> 8) & 255, v & 255, (v >> 24) & 255)
    # Fully transparent pixels carry no colour.
    if a == 0 and got[3] == 0:
        continue
    worst = max(worst, max(abs(x - y) for x, y in zip(got, (r, g, b, a))))
if worst > 2:
    sys.exit("icon pixels differ from the SVG's by up to %d" % worst)
print("icon %dx%d, largest channel difference %d" % (width, height, worst))
PY
  echo "\"$name\": $class"
done

exit_through_menu
echo "PASS: both windows carry the class $wm_class and the program's icon"
