#!/usr/bin/env bash
# A position or animation file whose camera gives no view (its eye on the
# point it looks at, or too far off to draw) is refused by the command
# line with the file and the line, exit 1 and no picture, instead of the
# last valid view, which there is the default camera's.
source "$(dirname "$0")/lib.sh"

EXAMPLES="${MODELER_SOURCE_DIR:-$(dirname "$0")/../..}/examples"
out=$WORK_DIR/out
mkdir "$out"
NO_VIEW="the camera gives no view: its eye is on the point it looks at or too far away to draw"

run() {
  CODE=0
  env -u DISPLAY "$MODELER" "$@" >/dev/null 2>"$WORK_DIR/run.err" </dev/null || CODE=$?
  ERR=$(grep -v 'MESA-LOADER' "$WORK_DIR/run.err" || true)
}

for dolly in -3e38 0 -1e-30; do
  printf '0.2 3.14\n%s 0 0 0 0\n3 10\n' "$dolly" >"$WORK_DIR/far.pos"
  run --pose "$WORK_DIR/far.pos" --render "$out/pose.png"
  [ "$CODE" -eq 1 ] || fail "a position file with dolly $dolly exited with $CODE: $ERR"
  [ "$ERR" = "Error: couldn't read position file $WORK_DIR/far.pos"$'\n'"modeler: $WORK_DIR/far.pos: line 2: $NO_VIEW" ] ||
    fail "a position file with dolly $dolly said: $ERR"
done

# The first key's camera line is line 9 of the example.
sed '9s/^0.150000 3.141593 -14.000000 /0.150000 3.141593 -3e38 /' "$EXAMPLES/wave.anim" >"$WORK_DIR/far.anim"
cmp -s "$EXAMPLES/wave.anim" "$WORK_DIR/far.anim" && fail "the example's first camera line is not on line 9"
run --animation "$WORK_DIR/far.anim" --render "$out/anim-%02d.png"
[ "$CODE" -eq 1 ] || fail "an animation file with dolly -3e38 exited with $CODE: $ERR"
[ "$ERR" = "modeler: $WORK_DIR/far.anim: line 9: key 1: $NO_VIEW" ] ||
  fail "an animation file with dolly -3e38 said: $ERR"
[ -z "$(ls -A "$out")" ] || fail "a refused camera wrote: $(ls -A "$out")"
echo "PASS: position and animation files whose camera gives no view are refused with the file and line"
