# Shared helpers of the end-to-end tests: each test runs the real modeler
# on an X server of its own, so tests can run in parallel and never click
# into each other's windows. Source it, then call start_x_server.
set -euo pipefail

MODELER=${1:?usage: $0 path/to/modeler}
WORK_DIR=$(mktemp -d)
XVFB_PID=""
MODELER_PID=""
export LIBGL_ALWAYS_SOFTWARE=1
# The robot's control count, which the build writes beside the modeler.
NUM_CONTROLS=$(cat "$(dirname "$MODELER")/num_controls") || { echo "FAIL: no control count beside $MODELER" >&2; exit 1; }
export NUM_CONTROLS

cleanup() {
  [ -n "$MODELER_PID" ] && kill "$MODELER_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A private Xvfb; DISPLAY points at it once it accepts clients. Arguments
# go to Xvfb as extra options.
start_x_server() {
  local display_file="$WORK_DIR/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" 3>"$display_file" 2>"$WORK_DIR/xvfb.log" &
  XVFB_PID=$!
  local i
  for i in $(seq 200); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  [ -s "$display_file" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$display_file")"
}

# Starts the modeler with standard output and error in $WORK_DIR/stdout and
# $WORK_DIR/stderr, and waits for both windows. Without a window manager
# the toolkit maps both at (0, 0), so the model window is moved aside:
# the controls window stays at (0, 0), the model window goes to (420, 0).
start_modeler() {
  "$MODELER" >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr" &
  MODELER_PID=$!
  CONTROLS_WIN=$(xdotool search --sync --onlyvisible --name '^TORVEL Modeler \(KB09\)$' | head -n 1)
  MODEL_WIN=$(xdotool search --sync --onlyvisible --name '^Model$' | head -n 1)
  xdotool windowmove "$MODEL_WIN" 420 0
  sleep 0.5
}

# Waits for the modeler to end and prints its exit code.
wait_modeler_exit() {
  local code=0
  wait "$MODELER_PID" || code=$?
  MODELER_PID=""
  echo "$code"
}

# Waits up to $2 seconds (default 10) for the modeler to end; fails if not.
expect_exit_within() {
  local seconds=${1:-10} i
  for i in $(seq $((seconds * 10))); do
    kill -0 "$MODELER_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "the modeler is still running after ${seconds}s"
}

# Clicks button $4 (default 1) at window-relative ($2, $3) of window $1.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click "${4:-1}"
  sleep 0.2
}

# The "Model" view as a PNG in $1 (the window's own pixels).
screenshot_model() {
  import -window "$MODEL_WIN" "$1"
}

# --- File menu, file choosers, alerts and the pose line ---

# The File menu's rows, top to bottom, and where they are drawn.
source "$(dirname "${BASH_SOURCE[0]}")/../menu_rows.sh"
mapfile -t FILE_MENU_ITEMS < <(menu_items File)
FILE_MENU_TITLE=("$FILE_TITLE_X" "$MENU_TITLE_Y")
FILE_MENU_FIRST_ROW=("${MENU_FIRST_ITEM[@]}")
FILE_MENU_ROW_PITCH=$MENU_ITEM_PITCH
# A background corner of the view, away from the robot in every test pose.
VIEW_BACKGROUND=(5 290)
CHECKS_PY="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/file_checks.py"

# Picks "File" in the menu bar, then the item named $1.
choose_file_item() {
  local row
  for row in "${!FILE_MENU_ITEMS[@]}"; do
    if [ "${FILE_MENU_ITEMS[$row]}" = "$1" ]; then
      click_in "$CONTROLS_WIN" "${FILE_MENU_TITLE[@]}"
      click_in "$CONTROLS_WIN" "${FILE_MENU_FIRST_ROW[0]}" \
        $((FILE_MENU_FIRST_ROW[1] + row * FILE_MENU_ROW_PITCH))
      return 0
    fi
  done
  fail "the File menu has no item \"$1\""
}

# File/Exit, then the modeler must end with code 0.
exit_through_menu() {
  choose_file_item Exit
  expect_exit_within 10
  local code
  code=$(wait_modeler_exit)
  [ "$code" -eq 0 ] || fail "File/Exit ended the modeler with code $code, not 0"$'\n'"$(modeler_output)"
}

# The modeler's standard error and output so far, for failure messages.
modeler_output() {
  echo "--- standard output:"
  cat "$WORK_DIR/stdout"
  echo "--- standard error:"
  cat "$WORK_DIR/stderr"
}

expect_alive() {
  kill -0 "$MODELER_PID" 2>/dev/null || fail "the modeler ended after $1"$'\n'"$(modeler_output)"
}

# Prints the id of the visible window titled exactly $1, waiting up to $2
# seconds (default 10).
wait_for_window() {
  local pattern i id
  pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  for i in $(seq $((${2:-10} * 10))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$1\" showed within ${2:-10}s"
}

wait_window_gone() {
  local i
  for i in $(seq $((${2:-10} * 10))); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.1
  done
  fail "window $1 is still shown after ${2:-10}s"
}

# Answers the file chooser titled $1 with the path $2 and waits for it to
# close. Typed key by key, a path gets rewritten by the chooser's completion
# at every '/', so the whole path is pasted over the input's text instead;
# Delete then drops a suffix the chooser completed. xclip stays behind to
# serve the clipboard until the X server goes, and complains then: noise.
answer_file_chooser() {
  local chooser
  chooser=$(wait_for_window "$1")
  printf '%s' "$2" | xclip -selection clipboard 2>/dev/null
  xdotool windowfocus --sync "$chooser"
  xdotool key ctrl+a ctrl+v Delete Return
  wait_window_gone "$chooser"
}

cancel_file_chooser() {
  local chooser
  chooser=$(wait_for_window "$1")
  xdotool windowfocus --sync "$chooser"
  xdotool key Escape
  wait_window_gone "$chooser"
}

# Prints the text of the input that has the focus in window $1, copied out
# through the clipboard. The inputs read this way never show an empty text,
# so empty means not copied yet.
copied_text() {
  printf '' | xclip -selection clipboard 2>/dev/null
  xdotool windowfocus --sync "$1"
  xdotool key ctrl+a ctrl+c
  local text="" i
  for i in $(seq 20); do
    text=$(xclip -o -selection clipboard 2>/dev/null) || true
    [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s\n' "$text"
}

# Prints the text in the filename input of the chooser titled $1.
file_chooser_input() {
  local chooser
  chooser=$(wait_for_window "$1")
  copied_text "$chooser"
}

# Prints the id of the shown alert box, the untitled modal window that
# fl_alert opens, or nothing when there is none.
shown_alert() {
  local id
  for id in $(xdotool search --maxdepth 1 --onlyvisible --name '^$' 2>/dev/null); do
    if xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL; then
      echo "$id"
      return 0
    fi
  done
}

# Prints the id of the alert box once it shows, waiting up to $1 seconds
# (default 10).
wait_for_alert() {
  local i id
  for i in $(seq $((${1:-10} * 10))); do
    id=$(shown_alert)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no alert showed within ${1:-10}s"
}

# The message of alert $1, read from its pixels: the text sits right of the
# icon and above the button, and reads reliably only enlarged.
alert_text() {
  settled_screenshot "$1" "$WORK_DIR/alert.png"
  convert "$WORK_DIR/alert.png" -crop +65+0 -crop -10-35 +repage -colorspace Gray \
    -resize 400% "$WORK_DIR/alert_text.png"
  tesseract "$WORK_DIR/alert_text.png" - --psm 7 2>/dev/null
}

# Prints the message of alert $1 once it holds every later argument; a busy
# machine may show the box before its text is drawn, so it is read up to
# five times, 0.5 s apart. Fails (status 1), printing the last reading,
# when the text never holds them all.
alert_saying() {
  local alert=$1 text i word found
  shift
  for i in $(seq 5); do
    text=$(alert_text "$alert")
    found=1
    for word in "$@"; do
      grep -qF "$word" <<<"$text" || { found=0; break; }
    done
    [ "$found" = 1 ] && break
    sleep 0.5
  done
  printf '%s\n' "$text"
  [ "$found" = 1 ]
}

close_alert() {
  xdotool windowfocus --sync "$1"
  xdotool key Return
  wait_window_gone "$1"
}

# Releases the mouse on the view's background, which changes nothing, and
# prints the pose line the modeler writes on standard output for it.
pose_on_release() {
  local before after i
  before=$(wc -l <"$WORK_DIR/stdout")
  click_in "$MODEL_WIN" "${VIEW_BACKGROUND[@]}"
  for i in $(seq 100); do
    after=$(wc -l <"$WORK_DIR/stdout")
    [ "$after" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$after" -gt "$before" ] || fail "no pose line on standard output after a release in the view"
  tail -n 1 "$WORK_DIR/stdout"
}

# The pose line the modeler prints with the controls from 0 on at the
# values given, the rest at 0.
pose_line() {
  local line="{" values=("$@") i
  for ((i = 0; i < NUM_CONTROLS; i++)); do line+="${values[i]:-0}, "; done
  printf '%s}\n' "$line"
}

# Runs the file checks (file_checks.py) with the system's Python, which has PIL.
file_check() {
  /usr/bin/python3 "$CHECKS_PY" "$@"
}

# Window $1 as a PNG in $2, once two looks 0.2 s apart agree: a window just
# shown, or uncovered by a dialog that closed, may still be drawing.
settled_screenshot() {
  local previous="$WORK_DIR/settle_previous.rgb" current="$WORK_DIR/settle_current.rgb" i
  import -window "$1" "rgb:$previous"
  for i in $(seq 25); do
    sleep 0.2
    import -window "$1" "rgb:$current"
    cmp -s "$previous" "$current" && break
    mv "$current" "$previous"
  done
  import -window "$1" "$2"
}

settled_screenshot_model() {
  settled_screenshot "$MODEL_WIN" "$1"
}

# --- the menu bar and the robot in the view ---

# Prints the x of the middle of menu title $1 (0 File, 1 View, 2 Animate,
# 3 Edit), found as runs of dark text pixels in the menu bar.
menu_title_x() {
  import -window "$CONTROLS_WIN" "$WORK_DIR/menu_bar.png"
  file_check menu-title-x "$WORK_DIR/menu_bar.png" "$1" || fail "menu title $1 not found"
}

# Clicks the "Animate" title of the menu bar, then "Enable", the one item of
# its menu, just below the bar.
toggle_animate() {
  local x
  x=$(menu_title_x 2)
  click_in "$CONTROLS_WIN" "$x" 12
  sleep 0.3
  click_in "$CONTROLS_WIN" "$x" "${FILE_MENU_FIRST_ROW[1]}"
  sleep 0.3
}

# Sets X and Y to a point on the robot's trunk in the view screenshot $1.
find_trunk() {
  read -r X Y < <(file_check trunk-point "$1") || fail "could not find the trunk"
}

# Presses button 1 at ($2, $3) in window $1, drags by ($4, $5) through the
# halfway point with pauses between, and releases there.
slow_drag_in() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 mousedown 1 sleep 0.3 \
    mousemove --window "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2)) sleep 0.2 \
    mousemove --window "$1" $(($2 + $4)) $(($3 + $5)) sleep 0.3 mouseup 1
  sleep 0.5
}
