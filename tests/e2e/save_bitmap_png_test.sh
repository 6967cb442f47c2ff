#!/usr/bin/env bash
# Save Bitmap File writes what the name asks for: a name that ends in .png,
# in any case, gets a PNG of the view through the command line's writer,
# byte for byte the picture `modeler --render` makes of the same pose at the
# same size; any other name gets the BMP, with the same pixels.
source "$(dirname "$0")/lib.sh"

MODELER=$(realpath "$MODELER")
cd "$WORK_DIR"
start_x_server
start_modeler
settled_screenshot_model "$WORK_DIR/view.png"

save_picture() {
  choose_file_item "Save Bitmap File"
  answer_file_chooser "Save BMP File" "$1"
  expect_alive "Save Bitmap File to $1"
}

# The start pose at the view's size, drawn by the command line.
env -u DISPLAY "$MODELER" --render "$WORK_DIR/command_line.png" --size 340x296 ||
  fail "modeler --render command_line.png failed"

for name in shot.png SHOT.PnG; do
  save_picture "$WORK_DIR/$name"
  size=$(wait_for_file_check png "$WORK_DIR/$name" "$WORK_DIR/view.png") ||
    fail "Save Bitmap File to $name did not write a PNG of the view: $(head -c 2 "$WORK_DIR/$name" 2>/dev/null)"
  [ "$size" = 340x296 ] || fail "$name is $size, not the view's 340x296"
  cmp "$WORK_DIR/$name" "$WORK_DIR/command_line.png" ||
    fail "$name differs from the command line's PNG of the same pose"
done
for name in shot.bmp shot.png.bmp; do
  save_picture "$WORK_DIR/$name"
  wait_for_file_check bmp "$WORK_DIR/$name" "$WORK_DIR/view.png" >/dev/null ||
    fail "Save Bitmap File to $name did not write the BMP of the view"
done
[ -z "$(shown_alert)" ] || fail "a save showed an alert"
exit_through_menu
echo "PASS: shot.png and SHOT.PnG are PNGs of the view, the same bytes as modeler --render; shot.bmp and shot.png.bmp are BMPs of the same pixels"
