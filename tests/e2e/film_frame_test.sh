#!/usr/bin/env bash
# Camera > Show Film Frame in the real program, clicked as a person does:
# the Model view outlines the film's 16:9 frame (the window's new
# animation films at 1920x1080) and dims the rest; Save Bitmap File's
# picture has no outline; the row again takes the frame away.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"
start_x_server
start_modeler

# Prints how many pixels of the picture $1 are the outline's colour, and
# how many of its rows hold a run of them across most of its width.
outline_of() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from PIL import Image
picture = Image.open(sys.argv[1]).convert("RGB")
width, height = picture.size
pixels = picture.load()
outline = [(x, y) for y in range(height) for x in range(width) if pixels[x, y] == (255, 204, 0)]
rows = sum(1 for y in range(height) if sum(1 for x in range(width) if pixels[x, y] == (255, 204, 0)) > width * 0.9)
print(len(outline), rows)
PY
}

toggle_film_frame() {
  local camera_x place
  place=$(menu_item_place Camera "Show Film Frame") || fail "the Camera menu has no Show Film Frame"
  camera_x=$(menu_title_x "$(menu_title_index Camera)")
  click_in "$CONTROLS_WIN" "$camera_x" 12
  click_in "$CONTROLS_WIN" $((camera_x + 20)) $((FILE_MENU_FIRST_ROW[1] + (place - 1) * FILE_MENU_ROW_PITCH))
}

toggle_film_frame
deadline=$((SECONDS + WAIT_SECONDS))
while :; do
  settled_screenshot_model "$WORK_DIR/framed.png"
  read -r pixels rows < <(outline_of "$WORK_DIR/framed.png")
  [ "$rows" -ge 2 ] && break
  [ "$SECONDS" -lt "$deadline" ] || fail "the view shows no film frame: $pixels outline pixels, $rows rows across"
  sleep 0.2
done
echo "Show Film Frame outlines the frame: $pixels outline pixels, its top and bottom rows across the view"

choose_file_item "Save Bitmap File"
answer_file_chooser "Save BMP File" "$WORK_DIR/framed.bmp"
wait_for_saved "$WORK_DIR/framed.bmp"
# A save is renamed into place whole, so once it is there it reads.
read -r pixels rows < <(outline_of "$WORK_DIR/framed.bmp")
[ "$pixels" -eq 0 ] || fail "Save Bitmap File's picture shows the outline: $pixels pixels"
echo "Save Bitmap File leaves the outline out"

toggle_film_frame
deadline=$((SECONDS + WAIT_SECONDS))
while :; do
  settled_screenshot_model "$WORK_DIR/unframed.png"
  read -r pixels rows < <(outline_of "$WORK_DIR/unframed.png")
  [ "$pixels" -eq 0 ] && break
  [ "$SECONDS" -lt "$deadline" ] || fail "the frame stays after the row is chosen again: $pixels pixels"
  sleep 0.2
done
echo "chosen again, the frame goes"
exit_through_menu
