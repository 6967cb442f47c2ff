# Shared helpers of the end-to-end tests: each test runs the real modeler
# on an X server of its own, so tests can run in parallel and never click
# into each other's windows. Source it, then call start_x_server.
set -euo pipefail

MODELER=${1:?usage: $0 path/to/modeler}
WORK_DIR=$(mktemp -d)
XVFB_PID=""
MODELER_PID=""
export LIBGL_ALWAYS_SOFTWARE=1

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

# A private Xvfb; DISPLAY points at it once it accepts clients.
start_x_server() {
  local display_file="$WORK_DIR/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$WORK_DIR/xvfb.log" &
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
