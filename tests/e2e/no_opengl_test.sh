# On an X server without OpenGL (Xvfb without its GLX extension, as some
# VNC servers and containers are) the modeler says what is missing in one
# line on standard error and ends at once with a non-zero code, before any
# window shows.
source "$(dirname "$0")/lib.sh"
start_x_server -extension GLX

EXPECTED="Error: this display offers no double-buffered RGB OpenGL visual with a depth buffer (no GLX, or too limited a one), which the Model view needs"

# Watches for either window while the modeler starts; any sighting is noted.
( xdotool search --sync --onlyvisible --name '^(Model|TORVEL Modeler \(KB09\))$' >"$WORK_DIR/seen" 2>/dev/null ) &
watcher=$!

start=$(date +%s%N)
code=0
timeout 20 "$MODELER" >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr" || code=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
sleep 0.5
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true

[ "$code" -ne 124 ] || fail "the modeler was still running after 20 s"$'\n'"$(modeler_output)"
[ "$code" -ne 0 ] || fail "the modeler ended with code 0"$'\n'"$(modeler_output)"
[ "$code" -lt 128 ] || fail "the modeler died of signal $((code - 128))"$'\n'"$(modeler_output)"
[ "$(cat "$WORK_DIR/stderr")" = "$EXPECTED" ] ||
  fail "standard error is not the one expected line"$'\n'"$(modeler_output)"
[ ! -s "$WORK_DIR/stdout" ] || fail "the modeler printed on standard output"$'\n'"$(modeler_output)"
[ ! -s "$WORK_DIR/seen" ] || fail "a modeler window showed: $(cat "$WORK_DIR/seen")"
echo "PASS: exit code $code after ${elapsed_ms} ms; standard error: $(cat "$WORK_DIR/stderr")"
