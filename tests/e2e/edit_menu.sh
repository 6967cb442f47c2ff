# Helpers of the end-to-end tests of undo, redo, the resets and typed
# values; source it after lib.sh, once the modeler runs.

# The Edit menu's rows, top to bottom, 21 pixels apart like the File menu's.
mapfile -t EDIT_MENU_ITEMS < <(menu_items Edit)

# Sets EDIT_X to the middle x of the Edit title, found once.
find_edit_title() {
  [ -n "${EDIT_X:-}" ] || EDIT_X=$(menu_title_x 3)
}

open_edit_menu() {
  find_edit_title
  click_in "$CONTROLS_WIN" "$EDIT_X" 12
}

# Picks the Edit menu's item named $1 with the mouse.
choose_edit_item() {
  local row
  for row in "${!EDIT_MENU_ITEMS[@]}"; do
    if [ "${EDIT_MENU_ITEMS[$row]}" = "$1" ]; then
      open_edit_menu
      click_in "$CONTROLS_WIN" $((EDIT_X + 20)) $((FILE_MENU_FIRST_ROW[1] + row * FILE_MENU_ROW_PITCH))
      return 0
    fi
  done
  fail "the Edit menu has no item \"$1\""
}

# Prints "Undo Redo" states as "on" or "off" (greyed), read from the open
# Edit menu's pixels: an active row's text is black, a greyed one's grey.
# The reset rows are never greyed; until they read "on", the dropdown is
# not drawn yet (rows are drawn top to bottom), and the screen is read
# again, up to WAIT_SECONDS. An animation may be running, so nothing waits
# for the program to be quiet.
edit_states() {
  local X Y states deadline=$((SECONDS + WAIT_SECONDS))
  open_edit_menu
  eval "$(xdotool getwindowgeometry --shell "$CONTROLS_WIN" | grep -E '^(X|Y)=')"
  while :; do
    import -window root "$WORK_DIR/edit_menu.png"
    states=$(read_edit_states 2>"$WORK_DIR/edit_menu.err") && break
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "could not read the Edit menu within ${WAIT_SECONDS}s: $(cat "$WORK_DIR/edit_menu.err")"
    sleep 0.1
  done
  xdotool key Escape
  echo "$states"
}

# The Undo and Redo states in the screen picture edit_menu.png, the controls
# window's top left corner at ($X, $Y).
read_edit_states() {
  /usr/bin/python3 - "$WORK_DIR/edit_menu.png" "$X" "$Y" "$EDIT_X" "${FILE_MENU_FIRST_ROW[1]}" \
    "$FILE_MENU_ROW_PITCH" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("L")
left, top, title, first, pitch = (int(v) for v in sys.argv[2:7])
states = []
for row in range(4):
    y0 = top + first + row * pitch - 7
    box = (left + title - 15, y0, left + title + 60, y0 + 14)
    darkest = min(image.crop(box).getdata())
    states.append("on" if darkest < 60 else "off")
# Reset Pose and Reset Camera are never greyed: they prove the reading.
if states[2:] != ["on", "on"]:
    sys.exit("the reset rows read as %s" % states[2:])
print(" ".join(states[:2]))
PY
}

expect_edit_states() {
  local states
  find_edit_title
  states=$(edit_states)
  [ "$states" = "$1" ] || fail "$2: Undo and Redo are \"$states\", not \"$1\""
  echo "Undo and Redo $2: $states"
}

# Presses key $2 (xdotool's name, e.g. ctrl+z) with window $1 focused.
# The modeler takes events in order, so what follows needs no pause; a look
# at the screen waits for it (settled_screenshot).
key_in() {
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
}

save_position() {
  choose_file_item "Save Position File"
  answer_file_chooser "Save .pos File" "$1"
  expect_alive "saving $1"
}

open_position() {
  choose_file_item "Open Position File"
  answer_file_chooser "Open .pos File" "$1"
  expect_alive "opening $1"
}

# Fails unless position files $1 and $2 are byte for byte the same.
expect_same_file() {
  cmp -s "$1" "$2" || fail "$3: $(basename "$2") differs from $(basename "$1")"$'\n'"$(diff "$1" "$2" | head -n 8)"
}
