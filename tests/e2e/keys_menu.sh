# Helpers of the end-to-end tests of the Keys menu and the Timeline window;
# source it after lib.sh and edit_menu.sh, once the modeler runs.

mapfile -t KEYS_MENU_ITEMS < <(menu_items Keys)
TIMELINE_CHECKS_PY="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/timeline_checks.py"

# The Timeline window's widgets (app/timeline_window.cpp): the frame slider
# along y 10 to 35 from x 120 to 550, its marks in its bottom pixels; the
# play button at (45, 40), 30 by 25; the Frame box at (160, 40) and the
# length field at (490, 40), 60 by 25; the dope sheet from y 70, its rows
# 14 pixels high below a line of frame numbers, the summary row's middle
# at y 93 (app/dope_sheet.cpp).
TRACK_Y=22
MARK_ROW=31
PLAY_BUTTON=(60 52)
FRAME_FIELD=(190 52)
LENGTH_FIELD=(520 52)
SHEET_ROW_Y=(93 14)
# Where the window is put, below the controls window.
TIMELINE_PLACE=(0 380)

timeline_check() {
  /usr/bin/python3 "$TIMELINE_CHECKS_PY" "$@"
}

# The menu bar's titles in order: the table's first row and every row after
# a row that ends a menu; prints the place of title $1, counted from 0.
menu_title_index() {
  awk -v menu="$1" '
    /^#/ { next }
    { label = $0; sub(/^[0-9]+ /, "", label) }
    (first || ended) && label != "-" { if (label == menu) { print count; exit } count++ }
    { ended = (label == "-"); first = 0 }
    BEGIN { first = 1 }
  ' "$MENU_ROWS_FILE"
}

# Picks the Keys menu's item named $1 with the mouse.
choose_keys_item() {
  local place x
  place=$(printf '%s\n' "${KEYS_MENU_ITEMS[@]}" | grep -nxF -- "$1" | cut -d: -f1)
  [ -n "$place" ] || fail "the Keys menu has no item \"$1\""
  [ -n "${KEYS_X:-}" ] || KEYS_X=$(menu_title_x "$(menu_title_index Keys)")
  click_in "$CONTROLS_WIN" "$KEYS_X" 12
  click_in "$CONTROLS_WIN" $((KEYS_X + 20)) $((FILE_MENU_FIRST_ROW[1] + (place - 1) * FILE_MENU_ROW_PITCH))
}

# Waits for the Timeline window, sets TIMELINE_WIN and moves the window to
# its place for the tests, below the controls window.
find_timeline_window() {
  TIMELINE_WIN=$(wait_for_window Timeline)
  xdotool windowmove --sync "$TIMELINE_WIN" "${TIMELINE_PLACE[@]}"
  wait_quiet
}

# Keys > Go to Frame, frame $1 typed over the frame shown, then Return: the
# dialog opens with the frame selected, so typing replaces it.
go_to_frame() {
  local dialog
  choose_keys_item "Go to Frame"
  dialog=$(wait_for_window "Go to Frame")
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 30 -- "$1"
  xdotool key Return
  wait_window_gone "$dialog"
}

save_animation() {
  choose_keys_item "Save Animation File"
  answer_file_chooser "Save .anim File" "$1"
  expect_alive "saving $1"
}

open_animation() {
  choose_keys_item "Open Animation File"
  answer_file_chooser "Open .anim File" "$1"
  expect_alive "opening $1"
}

# Presses in the Timeline window at (x $1, y $3) and drags to x $2 with
# pauses, as a hand does.
drag_in_timeline() {
  xdotool mousemove --window "$TIMELINE_WIN" "$1" "$3" sleep 0.2 mousedown 1 sleep 0.3 \
    mousemove --window "$TIMELINE_WIN" $((($1 + $2) / 2)) "$3" sleep 0.2 \
    mousemove --window "$TIMELINE_WIN" "$2" "$3" sleep 0.3 mouseup 1
}

# Drags the frame slider from x $1 to x $2; the knob jumps under the
# pointer at the press.
drag_frame_slider() {
  drag_in_timeline "$1" "$2" "$TRACK_Y"
}

# Types length $1 into the Timeline window's length field, then Return; the
# click that gives the field the focus selects its text.
type_length() {
  click_in "$TIMELINE_WIN" "${LENGTH_FIELD[@]}"
  xdotool type --delay 30 -- "$1"
  xdotool key Return
}

# Prints the x of every key mark on the frame slider once there are $1 of
# them, the Timeline window as drawn; fails after WAIT_SECONDS, naming $2.
expect_marks() {
  local marks deadline=$((SECONDS + WAIT_SECONDS))
  while :; do
    settled_screenshot "$TIMELINE_WIN" "$WORK_DIR/timeline.png"
    marks=$(timeline_check key-marks "$WORK_DIR/timeline.png" "$MARK_ROW")
    [ "$(wc -w <<<"$marks")" -eq "$1" ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "$2: the track shows marks at [$marks], not $1 marks"
    sleep 0.2
  done
  echo "$2: marks at x $marks"
}

# timeline_check until it passes, up to WAIT_SECONDS: a command writes its
# file after its chooser has closed.
wait_for_timeline_check() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until timeline_check "$@" 2>"$WORK_DIR/timeline_check.err"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$WORK_DIR/timeline_check.err" >&2
      return 1
    fi
    sleep 0.2
  done
}
