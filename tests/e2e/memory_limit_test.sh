#!/usr/bin/env bash
# Pictures under an address-space limit and in a context without the
# fixed-function pipeline, with no window:
# - under `ulimit -v 300000` the renderer cannot make a thread per
#   processor; the run still ends, well within the deadline, with the same
#   picture as without a limit, also when LP_NUM_THREADS asks for more;
# - a 4096 x 4096 picture the limit has no room for fails with "not enough
#   memory to draw a picture of 4096 x 4096", exit 1 and no file;
# - MESA_GL_VERSION_OVERRIDE=3.1FC (forward-compatible: no fixed-function
#   pipeline) is refused in one line, exit 1, no file.
source "$(dirname "$0")/lib.sh"

# A sanitizer build reserves terabytes of addresses for its shadow memory
# and cannot run under any such limit.
if grep -qa __asan_init "$MODELER"; then
  echo "PASS: not run: the sanitizer build cannot run under an address-space limit"
  exit 0
fi

out=$WORK_DIR/out
mkdir "$out"
# Runs the modeler under the address-space limit $1 (KiB, "-" for none)
# with the rest as its arguments; it must end within WAIT_SECONDS.
# Sets CODE and ERR.
run_limited() {
  local limit=$1 pid deadline
  shift
  (
    [ "$limit" = - ] || ulimit -v "$limit"
    exec env -u DISPLAY "$MODELER" "$@"
  ) >"$WORK_DIR/run.out" 2>"$WORK_DIR/run.err" </dev/null &
  pid=$!
  deadline=$((SECONDS + WAIT_SECONDS))
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    fail "modeler $* under a limit of $limit KiB still ran after $WAIT_SECONDS s; its threads: $(ls /proc/$pid/task 2>/dev/null | wc -l)"
  fi
  CODE=0
  wait "$pid" || CODE=$?
  ERR=$(grep -v 'MESA-LOADER' "$WORK_DIR/run.err" || true)
}

run_limited - --render "$out/free.png"
[ "$CODE" -eq 0 ] || fail "the picture without a limit failed: $ERR"
run_limited 300000 --render "$out/limited.png"
[ "$CODE" -eq 0 ] || fail "the picture under ulimit -v 300000 exited with $CODE: $ERR"
cmp -s "$out/free.png" "$out/limited.png" || fail "the picture under the limit differs from the one without"
# LP_NUM_THREADS asking for more threads than the limit holds gets no more.
LP_NUM_THREADS=4 run_limited 300000 --render "$out/asked.png"
[ "$CODE" -eq 0 ] || fail "the picture under ulimit -v 300000 with LP_NUM_THREADS=4 exited with $CODE: $ERR"
cmp -s "$out/free.png" "$out/asked.png" || fail "the picture with LP_NUM_THREADS=4 differs from the one without a limit"
rm "$out/asked.png"

run_limited 360000 --size 4096x4096 --render "$out/big.png"
[ "$CODE" -eq 1 ] || fail "a picture with no room exited with $CODE: $ERR"
[ "$ERR" = "modeler: $out/big.png: not enough memory to draw a picture of 4096 x 4096" ] ||
  fail "a picture with no room said: $ERR"
[ ! -e "$out/big.png" ] || fail "a picture with no room was written"

CODE=0
MESA_GL_VERSION_OVERRIDE=3.1FC env -u DISPLAY "$MODELER" --render "$out/fc.png" 2>"$WORK_DIR/run.err" || CODE=$?
ERR=$(cat "$WORK_DIR/run.err")
[ "$CODE" -eq 1 ] || fail "a forward-compatible context exited with $CODE: $ERR"
[ "$(wc -l <"$WORK_DIR/run.err")" -eq 1 ] && [[ "$ERR" == "modeler: $out/fc.png: "*"no fixed-function pipeline"* ]] ||
  fail "a forward-compatible context said: $ERR"
[ ! -e "$out/fc.png" ] || fail "a forward-compatible context wrote a picture"
[ "$(ls -A "$out")" = "$(printf 'free.png\nlimited.png')" ] || fail "the runs left: $(ls -A "$out")"
echo "PASS: a limited run ends with the same picture, no room and no fixed-function pipeline are refused"
