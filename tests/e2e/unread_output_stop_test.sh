#!/usr/bin/env bash
# A run that a signal cannot reach between frames still ends soon after
# SIGTERM or SIGINT: a film into a pipe that nobody reads blocks in its
# write, and ends within seconds anyway, with the status of the signal,
# the line of a stopped run, whole scene files only and no temporary.
source "$(dirname "$0")/lib.sh"

# How long the run may take after the signal: the program gives its step
# five seconds, the rest is for a slow machine.
STOP_SECONDS=20

for signal in TERM INT; do
  out=$WORK_DIR/$signal
  mkdir "$out"
  mkfifo "$WORK_DIR/pipe"
  # Holds the pipe open for reading and never reads.
  sleep 600 <"$WORK_DIR/pipe" &
  reader=$!
  env -u DISPLAY "$MODELER" --size 400x400 --frames 60 --render - --ray "$out/f%02d.ray" \
    >"$WORK_DIR/pipe" 2>"$WORK_DIR/run.err" </dev/null &
  run=$!
  # Signalled once a thread of the run waits in its write to the full
  # pipe (the kernel names where a thread sleeps: pipe_write, or
  # anon_pipe_write on newer kernels).
  deadline=$((SECONDS + WAIT_SECONDS))
  until cat /proc/"$run"/task/*/wchan 2>/dev/null | tr '\0' '\n' | grep -q 'pipe_write'; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the film never waited at the full pipe: $(cat "$WORK_DIR/run.err")"
    kill -0 "$run" 2>/dev/null || fail "the film ended before its signal: $(cat "$WORK_DIR/run.err")"
    sleep 0.05
  done
  kill -s "$signal" "$run"
  stopped_at=$SECONDS
  while kill -0 "$run" 2>/dev/null; do
    if [ $((SECONDS - stopped_at)) -gt "$STOP_SECONDS" ]; then
      kill -9 "$run"
      fail "SIG$signal did not end a run blocked on its output within $STOP_SECONDS s"
    fi
    sleep 0.1
  done
  code=0
  wait "$run" || code=$?
  kill "$reader" 2>/dev/null || true
  wait "$reader" 2>/dev/null || true
  rm "$WORK_DIR/pipe"
  number=$(kill -l "$signal")
  [ "$code" -eq $((128 + number)) ] || fail "SIG$signal ended the run with $code: $(cat "$WORK_DIR/run.err")"
  tail -n 1 "$WORK_DIR/run.err" | grep -qF "modeler: stopped by signal $number (" ||
    fail "SIG$signal: the run said: $(cat "$WORK_DIR/run.err")"
  hidden=$(cd "$out" && ls -A | grep '^\.' || true)
  [ -z "$hidden" ] || fail "SIG$signal left temporaries: $hidden"
  for scene in "$out"/*.ray; do
    file_check ray "$scene" >/dev/null || fail "SIG$signal left a broken scene file $scene"
  done
done
echo "PASS: SIGTERM and SIGINT end a run blocked on its output within seconds, nothing half written"
