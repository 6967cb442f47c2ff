#!/usr/bin/env bash
# A video is put in place only when it is complete. A run stopped by
# SIGINT, SIGTERM or SIGHUP in the middle of a long video, or one whose
# disk fills (a 128 KiB tmpfs of the test's own), leaves no file and no
# temporary, exits 128 + the signal's number or 1, and says why in a line;
# so does a run of three workers, which leaves no worker running.
source "$(dirname "$0")/lib.sh"
in_own_mount_namespace "$@"

# The folder $1 must hold nothing, hidden files included.
expect_empty() {
  local found
  found=$(ls -A "$1")
  [ -z "$found" ] || fail "$2 left [$found] in $1"
}

# No process is left that writes into the folder $1.
expect_no_worker() {
  local deadline=$((SECONDS + WAIT_SECONDS))
  while pgrep -f -- "$1/" >/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$2 left a worker running: $(pgrep -a -f -- "$1/")"
    sleep 0.05
  done
}

for jobs in 1 3; do
for signal in INT TERM HUP; do
  folder="$WORK_DIR/$signal-$jobs"
  mkdir "$folder"
  "$MODELER" --jobs "$jobs" --frames 4000 --size 320x240 --quality low --render "$folder/film.mp4" \
    2>"$WORK_DIR/$signal-$jobs.err" &
  run=$!
  # Stopped once frames are going into the encoder, and long before the end.
  deadline=$((SECONDS + WAIT_SECONDS))
  until [ "$(grep -c '^frame ' "$WORK_DIR/$signal-$jobs.err")" -ge 50 ]; do
    kill -0 "$run" 2>/dev/null || fail "the run ended before SIG$signal: $(tail -2 "$WORK_DIR/$signal-$jobs.err")"
    [ "$SECONDS" -lt "$deadline" ] || fail "no 50 frames in $WAIT_SECONDS s: $(tail -1 "$WORK_DIR/$signal-$jobs.err")"
    sleep 0.05
  done
  ls -A "$folder" | grep -q '^\.film\.mp4\.' || fail "no temporary while the video was written (--jobs $jobs): [$(ls -A "$folder")]"
  # The run and its workers, each naming the video.
  processes=$(pgrep -c -f -- "$folder/" || true)
  [ "$processes" -eq $((jobs == 1 ? 1 : jobs + 1)) ] ||
    fail "--jobs $jobs: $processes processes draw the video: $(pgrep -a -f -- "$folder/")"
  kill -s "$signal" "$run"
  status=0
  wait "$run" || status=$?
  number=$(kill -l "$signal")
  [ "$status" -eq $((128 + number)) ] || fail "SIG$signal: exit status $status, not $((128 + number))"
  grep -q "^modeler: stopped by signal $number (.*); no video is written$" "$WORK_DIR/$signal-$jobs.err" ||
    fail "SIG$signal said: $(tail -1 "$WORK_DIR/$signal-$jobs.err")"
  expect_empty "$folder" "a video stopped by SIG$signal (--jobs $jobs)"
  expect_no_worker "$folder" "a video stopped by SIG$signal"
done
done

SMALL="$WORK_DIR/small"
mkdir "$SMALL"
mount -t tmpfs -o size=128k tmpfs "$SMALL" || fail "cannot mount a 128 KiB tmpfs on $SMALL"
trap 'umount "$SMALL"; cleanup' EXIT

for jobs in 1 3; do
for suffix in mp4 webm gif apng; do
  # The same video where there is room is larger than the small disk.
  "$MODELER" --frames 200 --size 320x240 --quality low --quiet --render "$WORK_DIR/room.$suffix" ||
    fail "the $suffix video failed where there is room"
  [ "$(stat -c %s "$WORK_DIR/room.$suffix")" -gt $((128 * 1024)) ] ||
    fail "the $suffix video, $(stat -c %s "$WORK_DIR/room.$suffix") bytes, fits the small disk"
  status=0
  "$MODELER" --jobs "$jobs" --frames 200 --size 320x240 --quality low --quiet \
    --render "$SMALL/film.$suffix" 2>"$WORK_DIR/full.err" || status=$?
  [ "$status" -eq 1 ] || fail "a $suffix video onto a full disk (--jobs $jobs): exit status $status, not 1"
  [ "$(grep -v MESA-LOADER "$WORK_DIR/full.err")" = "modeler: $SMALL/film.$suffix: No space left on device" ] ||
    fail "a $suffix video onto a full disk (--jobs $jobs) said: $(cat "$WORK_DIR/full.err")"
  expect_empty "$SMALL" "a $suffix video onto a full disk (--jobs $jobs)"
  expect_no_worker "$SMALL" "a $suffix video onto a full disk"
done
done
