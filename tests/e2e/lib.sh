# Shared helpers of the end-to-end tests: each test runs the real modeler
# on an X server of its own, so tests can run in parallel and never click
# into each other's windows. Source it, then call start_x_server.
set -euo pipefail

MODELER=${1:?usage: $0 path/to/modeler}
WORK_DIR=$(mktemp -d)
XVFB_PID=""
MODELER_PID=""
export LIBGL_ALWAYS_SOFTWARE=1
# The robot's control table ("MIN MAX NAME" a line, in index order), which
# the build writes beside the modeler, and the count of its rows.
CONTROL_TABLE="$(dirname "$MODELER")/control_table"
NUM_CONTROLS=$(wc -l < "$CONTROL_TABLE") || { echo "FAIL: no control table beside $MODELER" >&2; exit 1; }
export CONTROL_TABLE NUM_CONTROLS

# The index of the control named $1 in the control table; the test fails
# when the table has no such control.
control_index() {
  local index
  index=$(awk -v name="$1" '{ $1 = ""; $2 = ""; sub(/^ +/, ""); if ($0 == name) { print NR - 1; exit } }' "$CONTROL_TABLE")
  [ -n "$index" ] || { echo "FAIL: no control named '$1' in $CONTROL_TABLE" >&2; exit 1; }
  echo "$index"
}

cleanup() {
  [ -n "$MODELER_PID" ] && kill "$MODELER_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK_DIR" "${STATE_DIR:-}"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the calling test again, from its start, in a mount namespace of its
# own, so that what it mounts goes when it ends however it ends; an
# unprivileged user gets one through a user namespace. Call it first, with
# the test's own arguments.
in_own_mount_namespace() {
  [ -n "${E2E_OWN_MOUNTS:-}" ] && return 0
  local propagation=private as_root=()
  mountpoint -q / || propagation=unchanged
  [ "$(id -u)" -ne 0 ] && as_root=(--map-root-user)
  rm -rf "$WORK_DIR" "$STATE_DIR"
  E2E_OWN_MOUNTS=1 exec unshare --mount --propagation "$propagation" "${as_root[@]}" bash "$0" "$@"
}

# How long a wait for an expected state may take before it fails: waits end
# as soon as the state shows, so only a failing test spends it. The
# sanitizer build on two busy cores is many times slower than an idle
# optimised one.
WAIT_SECONDS=60

# --- knowing when the program has done what it was asked ---
#
# The modeler handles X events in the order they come, so an action that
# follows another needs no pause; only a look at the screen or at a file
# must wait. Every modeler a test starts runs in the test mode of
# app/state_report.h: a SIGUSR1 asks it for its state, and it answers in
# $MODELER_STATE_FILE once it has handled every event the X server held for
# it and drawn what was waiting. After an answer the screen shows what the
# program made of all that came before, however slow the machine; a wait
# for a state asks again until the state shows, and a failure gives the
# last answer, so it cannot be mistaken for load.
STATE_DIR=$(mktemp -d)
chmod 777 "$STATE_DIR"  # a modeler run as another user answers too
export MODELER_STATE_FILE="$STATE_DIR/state"
STATE=""

# The number of the last answer in the state file when process $1 wrote it;
# nothing before that process has started listening.
state_answer() {
  local answer="" pid="" key value
  while read -r key value; do
    case "$key" in
      answer) answer=$value ;;
      pid) pid=$value; break ;;
    esac
  done <"$MODELER_STATE_FILE" 2>/dev/null || true
  [ "$pid" = "$1" ] && echo "$answer"
  return 0
}

# Asks the modeler for its state and waits for the answer; sets STATE to it.
# Returns 1 when the modeler has ended (the caller's next look says what
# that means); fails when it runs and does not answer within WAIT_SECONDS.
request_state() {
  local deadline=$((SECONDS + WAIT_SECONDS)) before answer
  [ -n "${MODELER_PID:-}" ] || fail "asked for the modeler's state with no modeler started"
  # It answers once (answer 0) as it starts to listen; a signal before that
  # would end it.
  until before=$(state_answer "$MODELER_PID"); [ -n "$before" ]; do
    kill -0 "$MODELER_PID" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "the modeler (process $MODELER_PID) did not start answering in $MODELER_STATE_FILE within ${WAIT_SECONDS}s"$'\n'"$(modeler_output)"
    sleep 0.02
  done
  kill -USR1 "$MODELER_PID" 2>/dev/null || return 1
  while answer=$(state_answer "$MODELER_PID"); [ "${answer:-0}" -le "$before" ]; do
    kill -0 "$MODELER_PID" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "the modeler did not answer a request for its state within ${WAIT_SECONDS}s; its answer before:"$'\n'"$(cat "$MODELER_STATE_FILE")"$'\n'"$(modeler_output)"
    sleep 0.02
  done
  STATE=$(<"$MODELER_STATE_FILE")
}

# Waits until the modeler has handled what came before and drawn it (one
# answered request), or has ended. The argument, once a failure message of
# another way of waiting, is not needed.
wait_quiet() {
  [ -z "${MODELER_PID:-}" ] || request_state || true
}

# Asks for the modeler's state until a line of it matches the shell
# pattern $2, for up to WAIT_SECONDS; sets STATE_LINE to that line. Not for
# $(...): STATE_LINE would be lost. Fails naming what was awaited ($1),
# with the last answer.
wait_for_state() {
  local what=$1 pattern=$2 deadline=$((SECONDS + WAIT_SECONDS)) line
  while :; do
    request_state || fail "the modeler ended while $what was awaited"$'\n'"$(modeler_output)"
    while IFS= read -r line; do
      # shellcheck disable=SC2053 # the right side is a pattern
      if [[ "$line" == $pattern ]]; then
        STATE_LINE=$line
        return 0
      fi
    done <<<"$STATE"
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "$what: no line [$pattern] in the modeler's state within ${WAIT_SECONDS}s; its last answer:"$'\n'"$STATE"
    sleep 0.05
  done
}

# The rest of the line of STATE that starts with the word $1.
state_value() {
  sed -n "s/^$1 //p" <<<"$STATE" | head -n 1
}

# A private Xvfb; DISPLAY points at it once it accepts clients. Arguments
# go to Xvfb as extra options.
start_x_server() {
  local display_file="$WORK_DIR/display"
  # -noreset: by default Xvfb resets whenever its last client disconnects,
  # and a program that connects during the reset cannot open the display;
  # an xdotool that looks for the modeler's windows before the modeler has
  # connected is such a last client.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp "$@" 3>"$display_file" 2>"$WORK_DIR/xvfb.log" &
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
# A command in RUN_AS (e.g. setpriv and its options) runs the modeler.
start_modeler() {
  ${RUN_AS:-} "$MODELER" >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr" &
  MODELER_PID=$!
  CONTROLS_WIN=$(wait_for_window "TORVEL Modeler (KB09)")
  MODEL_WIN=$(wait_for_window "Model")
  xdotool windowmove --sync "$MODEL_WIN" 420 0
  wait_for_drawn_windows
}

# Waits until both windows are shown and drawn, the menu bar with its
# titles.
wait_for_drawn_windows() {
  wait_for_state "the Model window" 'window "Model"'
  menu_title_x 3 >/dev/null
}

# Waits for the modeler to end and prints its exit code.
wait_modeler_exit() {
  local code=0
  wait "$MODELER_PID" || code=$?
  MODELER_PID=""
  echo "$code"
}

# Waits up to $1 seconds (default WAIT_SECONDS) for the modeler to end;
# fails if not.
expect_exit_within() {
  local seconds=${1:-$WAIT_SECONDS} i
  for i in $(seq $((seconds * 10))); do
    kill -0 "$MODELER_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "the modeler is still running after ${seconds}s"
}

# Clicks button $4 (default 1) at window-relative ($2, $3) of window $1,
# and returns once the modeler has handled the click.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
  wait_quiet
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
  expect_exit_within
  local code
  code=$(wait_modeler_exit)
  [ "$code" -eq 0 ] || fail "File/Exit ended the modeler with code $code, not 0"$'\n'"$(modeler_output)"
}

# File/Exit with changes of the pose or the camera not saved: the question
# comes first, Discard (Alt+D) answers it, and the modeler must end with 0.
exit_discarding_changes() {
  choose_file_item Exit
  local question
  question=$(wait_for_window "Unsaved Changes")
  xdotool windowfocus --sync "$question"
  xdotool key alt+d
  expect_exit_within
  local code
  code=$(wait_modeler_exit)
  [ "$code" -eq 0 ] || fail "Discard ended the modeler with code $code, not 0"$'\n'"$(modeler_output)"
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
# seconds (default WAIT_SECONDS).
wait_for_window() {
  local pattern id seconds=${2:-$WAIT_SECONDS} deadline
  deadline=$((SECONDS + seconds))
  pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  while :; do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  fail "no window \"$1\" showed within ${seconds}s; shown: $(shown_window_names)"$'\n'"$(program_state)"
}

# What the modeler last said of its state, and what it wrote, for failure
# messages.
program_state() {
  if [ -z "${MODELER_PID:-}" ]; then
    echo "the modeler: not started"
  elif ! kill -0 "$MODELER_PID" 2>/dev/null; then
    echo "the modeler: ended"
  else
    echo "the modeler: running; its last answer:"
    cat "$MODELER_STATE_FILE" 2>/dev/null || echo "(none)"
  fi
  [ -n "${MODELER_PID:-}" ] && [ -f "$WORK_DIR/stderr" ] && modeler_output
  return 0
}

# The names of the visible windows, for failure messages.
shown_window_names() {
  local id names=()
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
    names+=("\"$(xdotool getwindowname "$id" 2>/dev/null)\"")
  done
  echo "${names[*]:-none}"
}

wait_window_gone() {
  local seconds=${2:-$WAIT_SECONDS} deadline
  deadline=$((SECONDS + seconds))
  while :; do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  fail "window $1 (\"$(xdotool getwindowname "$1" 2>/dev/null)\") is still shown after ${seconds}s"
}

# Answers the file chooser titled $1 with the name $2, typed key by key as a
# person does, $3 ms apart (default 12), over the field's text, which the
# chooser shows selected; then Return, and waits for the chooser to close.
answer_file_chooser() {
  local chooser
  chooser=$(wait_for_window "$1")
  xdotool windowfocus --sync "$chooser"
  xdotool type --delay "${3:-12}" -- "$2"
  xdotool key Return
  wait_window_gone "$chooser"
}

# Pastes $2 whole into the Filename field of the chooser titled $1, over
# its text, for tests of what a paste does. The toolkit asks for the text
# only once it takes Ctrl+V, and would take later keys first: xclip answers
# one request and ends, and this returns only then.
paste_into_file_chooser() {
  local chooser xclip deadline=$((SECONDS + WAIT_SECONDS))
  chooser=$(wait_for_window "$1")
  printf '%s' "$2" | xclip -quiet -selection clipboard -loops 1 2>/dev/null &
  xclip=$!
  xdotool windowfocus --sync "$chooser"
  xdotool key ctrl+a ctrl+v
  while kill -0 "$xclip" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || { kill "$xclip"; fail "the chooser \"$1\" did not take the pasted text"; }
    sleep 0.05
  done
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
  local text="" deadline=$((SECONDS + WAIT_SECONDS))
  while :; do
    text=$(xclip -o -selection clipboard 2>/dev/null) || true
    [ -n "$text" ] && break
    [ "$SECONDS" -lt "$deadline" ] || break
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
# (default WAIT_SECONDS).
wait_for_alert() {
  local id seconds=${1:-$WAIT_SECONDS} deadline
  deadline=$((SECONDS + seconds))
  while :; do
    id=$(shown_alert)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  fail "no alert showed within ${seconds}s; shown: $(shown_window_names)"$'\n'"$(program_state)"
}

# --- what the modeler reports ---
#
# Every alert's text goes to the modeler's standard error too, before the
# box shows: a line each, after "modeler: " (the position file's own
# "Error: couldn't read position file NAME" stands as it is). A test waits
# for that line to know what an alert says, and reads the box's pixels only
# where what a person sees in it is what it checks.

# The lines of standard error that earlier waits have taken.
REPORTS_TAKEN=0

# Waits up to WAIT_SECONDS for a line of standard error, after those taken,
# that matches the pattern $2 (a shell pattern over the whole line); takes
# it, so the next wait looks past it, and sets REPORT to it. Not for $(...):
# what it takes must stay taken. Fails naming what should have made it ($1),
# with everything the modeler wrote.
wait_for_report() {
  local what=$1 pattern=$2 deadline=$((SECONDS + WAIT_SECONDS)) number line
  while :; do
    number=0
    # A line still being written has no newline yet and is not read.
    while IFS= read -r line; do
      number=$((number + 1))
      [ "$number" -gt "$REPORTS_TAKEN" ] || continue
      # shellcheck disable=SC2053 # the right side is a pattern
      if [[ "$line" == $pattern ]]; then
        REPORTS_TAKEN=$number
        REPORT=$line
        return 0
      fi
    done <"$WORK_DIR/stderr"
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.05
  done
  fail "$what reported no line [$pattern] on standard error within ${WAIT_SECONDS}s"$'\n'"$(modeler_output)"
}

# The texts of the shown modal window (an alert), as the modeler reports
# them: the labels of what it holds, its message among them, a line break
# as a blank.
alert_text() {
  request_state || true
  state_value modal | sed 's/\\n/ /g'
}

# Prints the texts of the shown alert once they hold every argument after
# the first (the alert's window id, kept for the callers); fails (status 1),
# printing the last texts, when they never hold them all within
# WAIT_SECONDS.
alert_saying() {
  local text word found deadline=$((SECONDS + WAIT_SECONDS))
  shift
  while :; do
    text=$(alert_text)
    found=1
    for word in "$@"; do
      grep -qF -- "$word" <<<"$text" || { found=0; break; }
    done
    [ "$found" = 1 ] && break
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.05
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
  local before
  before=$(stdout_lines)
  click_in "$MODEL_WIN" "${VIEW_BACKGROUND[@]}"
  pose_line_after "$before" "a release in the view"
}

# The number of lines on the modeler's standard output so far.
stdout_lines() {
  wc -l <"$WORK_DIR/stdout"
}

# Prints the last line of standard output once it has more than $1 lines:
# the pose line of a release that came after they were counted. Fails after
# WAIT_SECONDS, naming what was released ($2) and the last line.
pose_line_after() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  while [ "$(stdout_lines)" -le "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "no pose line on standard output within ${WAIT_SECONDS}s after $2; the last is [$(tail -n 1 "$WORK_DIR/stdout")]"$'\n'"$(program_state)"
    sleep 0.05
  done
  tail -n 1 "$WORK_DIR/stdout"
}

# The pose line of the controls in STATE, each value cut toward zero as
# the modeler cuts it for the line it prints on a release.
state_pose_line() {
  state_value controls | awk '{ printf "{"; for (i = 1; i <= NF; i++) printf "%d, ", $i; print "}" }'
}

# Waits until the modeler's controls give the pose line $1, asking for its
# state, for up to WAIT_SECONDS; fails naming $2 and the last pose seen.
wait_for_pose() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  while :; do
    request_state || fail "$2: the modeler ended"$'\n'"$(modeler_output)"
    [ "$(state_pose_line)" = "$1" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$2: the pose is $(state_pose_line), not $1"
    sleep 0.05
  done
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

# Runs file_check with the arguments given until it passes, up to
# WAIT_SECONDS:
# a command writes its file after its chooser has closed. Prints what the
# check printed; fails (status 1) with its last complaint on standard error.
wait_for_file_check() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until file_check "$@" 2>"$WORK_DIR/file_check.err"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$WORK_DIR/file_check.err" >&2
      return 1
    fi
    sleep 0.2
  done
}

# Runs the Model view's picture checks (view_checks.py) with arguments $@.
view_check() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/view_checks.py" "$@" || fail "view check $* failed"
}

# Waits for file $1, which a save renames into place once written: once
# there it is whole.
wait_for_saved() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until [ -e "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$1 was not saved within ${WAIT_SECONDS}s"
    sleep 0.1
  done
}

# Window $1 as a PNG in $2, once the program has drawn what came before.
# $3, once a failure message of another way of waiting, is not needed.
settled_screenshot() {
  wait_quiet
  import -window "$1" "$2"
}

settled_screenshot_model() {
  settled_screenshot "$MODEL_WIN" "$1" "${2:-}"
}

# Waits until the view differs from the picture $1, as it does once an
# animation is under way; fails after WAIT_SECONDS naming what should have
# changed it ($2).
wait_view_changed() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  while :; do
    screenshot_model "$WORK_DIR/changing.png"
    [ "$(file_check differing "$1" "$WORK_DIR/changing.png")" -gt 0 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "the view did not change within ${WAIT_SECONDS}s of $2"
    sleep 0.1
  done
}

# --- the menu bar and the robot in the view ---

# Prints the x of the middle of menu title $1 (0 File, 1 View, 2 Animate,
# 3 Edit), found as runs of dark text pixels in the menu bar.
# The bar is read again until it shows the title: a dialog that has just
# closed, or a window just shown, leaves it blank until the program redraws
# it. Fails after WAIT_SECONDS with the titles last seen.
menu_title_x() {
  local deadline=$((SECONDS + WAIT_SECONDS)) seen
  while :; do
    import -window "$CONTROLS_WIN" "$WORK_DIR/menu_bar.png"
    file_check menu-title-x "$WORK_DIR/menu_bar.png" "$1" 2>"$WORK_DIR/menu_bar.err" && return 0
    seen=$(cat "$WORK_DIR/menu_bar.err")
    [ "$SECONDS" -lt "$deadline" ] || fail "menu title $1 not found within ${WAIT_SECONDS}s; last seen: $seen"
    sleep 0.1
  done
}

# True while a dropdown of the menu bar shows: the toolkit's dropdown is a
# window of type menu.
dropdown_shown() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_MENU && return 0
  done
  return 1
}

# Waits until a dropdown shows ($1 = shown) or none does ($1 = gone).
wait_dropdown() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  until { [ "$1" = shown ] && dropdown_shown; } || { [ "$1" = gone ] && ! dropdown_shown; }; do
    [ "$SECONDS" -lt "$deadline" ] || fail "a menu's dropdown was not $1 within ${WAIT_SECONDS}s"$'\n'"$(program_state)"
    sleep 0.1
  done
}

# Clicks the "Animate" title of the menu bar, then "Enable", the one item of
# its menu, just below the bar; returns once the modeler says the animation
# is on where it was off, or off where it was on.
toggle_animate() {
  local x was
  request_state || fail "the modeler ended before Animate/Enable"
  was=$(state_value animating)
  x=$(menu_title_x 2)
  click_in "$CONTROLS_WIN" "$x" 12
  click_in "$CONTROLS_WIN" "$x" "${FILE_MENU_FIRST_ROW[1]}"
  wait_for_state "Animate/Enable" "animating $((1 - was))"
}

# Sets X and Y to a point on the robot's trunk in the view screenshot $1,
# which must show the view as drawn (settled_screenshot_model).
find_trunk() {
  read -r X Y < <(file_check trunk-point "$1") || fail "could not find the trunk"
}

# Presses button 1 at ($2, $3) in window $1, drags by ($4, $5) through the
# halfway point with pauses between, and releases there; prints the pose
# line the release writes once it is written.
slow_drag_in() {
  local before
  before=$(stdout_lines)
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 mousedown 1 sleep 0.3 \
    mousemove --window "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2)) sleep 0.2 \
    mousemove --window "$1" $(($2 + $4)) $(($3 + $5)) sleep 0.3 mouseup 1
  pose_line_after "$before" "the drag's release"
}

# Each File command's menu item and the title of its chooser.
FILE_COMMANDS=(
  "Save Raytracer File|Save RAY File"
  "Save Bitmap File|Save BMP File"
  "Open Position File|Open .pos File"
  "Save Position File|Save .pos File"
)

# Expects the report that matches the pattern $2 (wait_for_report), then
# its alert; closes the alert and checks that the modeler still runs. $1
# says what led to it.
expect_alert_then_alive() {
  local what=$1 alert
  wait_for_report "$what" "$2"
  alert=$(wait_for_alert) || fail "$what showed no alert"$'\n'"$(modeler_output)"
  close_alert "$alert"
  expect_alive "$what"
}

# Saves through menu item $1 and chooser $2 to path $3, and expects an alert
# reading $4, then closes it.
expect_save_alert() {
  choose_file_item "$1"
  answer_file_chooser "$2" "$3"
  expect_alert_then_alive "$1 to $3" "modeler: $4"
}

# Starts strace with the later arguments on the modeler, its log in
# $WORK_DIR/strace.log, and waits until it has attached; sets STRACE_PID.
attach_strace() {
  strace -o "$WORK_DIR/strace.log" -p "$MODELER_PID" "$@" 2>"$WORK_DIR/strace.err" &
  STRACE_PID=$!
  local deadline=$((SECONDS + WAIT_SECONDS))
  until grep -q "attached" "$WORK_DIR/strace.err" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "strace did not attach: $(cat "$WORK_DIR/strace.err")"
    sleep 0.1
  done
}

# Sends window $1 WM_DELETE_WINDOW the way a window manager does, after
# checking that the window asks for it.
send_wm_delete() {
  /usr/bin/python3 - "$1" <<'PYTHON'
import sys
from Xlib import X, display
from Xlib.protocol import event

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
wm_protocols = d.intern_atom("WM_PROTOCOLS")
wm_delete = d.intern_atom("WM_DELETE_WINDOW")
protocols = window.get_full_property(wm_protocols, X.AnyPropertyType)
if protocols is None or wm_delete not in protocols.value:
    sys.exit("the window does not take WM_DELETE_WINDOW")
message = event.ClientMessage(window=window, client_type=wm_protocols,
                              data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
d.sync()
PYTHON
}

# Puts the letters of $1 beyond ASCII on free keys of the X server's
# keyboard, as a keyboard with those letters has them. Without them xdotool
# maps a spare key for each such letter just while it types it, and a
# program that reads the key after the mapping moved on gets another
# letter. Call it before the modeler starts.
map_typed_letters() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from Xlib import display
server = display.Display()
first = server.display.info.min_keycode
count = server.display.info.max_keycode - first + 1
free = [first + i for i, syms in enumerate(server.get_keyboard_mapping(first, count)) if not any(syms)]
letters = sorted(set(c for c in sys.argv[1] if ord(c) > 127))
if len(letters) > len(free):
    sys.exit("only %d free keys for %d letters" % (len(free), len(letters)))
for keycode, letter in zip(free, letters):
    keysym = ord(letter) if ord(letter) < 0x100 else 0x01000000 + ord(letter)
    server.change_keyboard_mapping(keycode, [(keysym, keysym)])
server.sync()
PY
}
