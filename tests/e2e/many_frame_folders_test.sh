#!/usr/bin/env bash
# A film whose frame number is in a folder's name ('d%d/f.ray') has each
# frame's name checked against the others and the inputs before anything is
# written; 400000 of them are checked in seconds, not minutes, and the run
# first says that it is checking. Here the frames' folders are missing, so
# the run ends at the first frames it tries.
source "$(dirname "$0")/lib.sh"

MODELER=$(realpath "$MODELER")
cd "$WORK_DIR"
env -u DISPLAY "$MODELER" --frames 400000 --ray 'd%d/f.ray' >/dev/null 2>"$WORK_DIR/run.err" </dev/null &
run=$!
deadline=$((SECONDS + WAIT_SECONDS))
while kill -0 "$run" 2>/dev/null; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    kill -9 "$run"
    fail "the check of 400000 frames' names still ran after $WAIT_SECONDS s; it said: $(cat "$WORK_DIR/run.err")"
  fi
  sleep 0.1
done
code=0
wait "$run" || code=$?
[ "$code" -eq 1 ] || fail "the run with a missing folder exited with $code: $(cat "$WORK_DIR/run.err")"
[ "$(head -n 1 "$WORK_DIR/run.err")" = "modeler: checking the 400000 frames' names of --ray for clashes" ] ||
  fail "the long check did not say so first: $(cat "$WORK_DIR/run.err")"
grep -qxE "modeler: d([0-9]+)/f\.ray: cannot be created: the folder d\1 does not exist" "$WORK_DIR/run.err" ||
  fail "the run did not name a missing folder: $(cat "$WORK_DIR/run.err")"
echo "PASS: 400000 frames' names in folders of their own are checked within the deadline, saying so first"
