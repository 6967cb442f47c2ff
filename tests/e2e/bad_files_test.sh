#!/usr/bin/env bash
# Opening position files a user may pick by mistake: the modeler stays up,
# a rejected file leaves pose and camera as they were and is named on
# standard error and in an alert, a file of a million control lines is read whole, one
# over 64 MiB is refused with its size, and a file still being written is
# read as far as it goes.
source "$(dirname "$0")/lib.sh"

GOOD_POSE_TEXT='0.35 2.7 -17 0 0 0.6 0
0 -30
4 20
7 45
13 -60
'
GOOD_POSE=$(pose_line -30 0 0 0 20 0 0 45 0 0 0 0 0 -60)
LONG_FILE_LINES=1000000
GROWING_FILE_LINES=400
GROWING_LINE_DELAY=0.02

error_line() {
  echo "Error: couldn't read position file $1"
}

open_position_file() {
  choose_file_item "Open Position File"
  answer_file_chooser "Open .pos File" "$1"
  expect_alive "opening $1"
}

# Opens $1 and expects it rejected: named on standard error, the text of
# the alert that shows, with the view and the pose as they were.
expect_rejected() {
  open_position_file "$1"
  wait_for_report "opening $1" "$(error_line "$1")"
  local alert
  alert=$(wait_for_alert) || fail "opening $1 showed no alert"
  close_alert "$alert"
  settled_screenshot_model "$WORK_DIR/after_reject.png"
  local changed pose
  changed=$(file_check differing "$WORK_DIR/good_view.png" "$WORK_DIR/after_reject.png")
  [ "$changed" -eq 0 ] || fail "the rejected $1 changed $changed pixels of the view"
  pose=$(pose_on_release)
  [ "$pose" = "$GOOD_POSE" ] || fail "the rejected $1 changed the pose to $pose"
}

start_x_server
start_modeler

printf '%s' "$GOOD_POSE_TEXT" >"$WORK_DIR/good.pos"
open_position_file "$WORK_DIR/good.pos"
settled_screenshot_model "$WORK_DIR/good_view.png"
[ "$(pose_on_release)" = "$GOOD_POSE" ] || fail "the good pose did not load"

: >"$WORK_DIR/empty.pos"
head -c 4096 "$MODELER" >"$WORK_DIR/binary.pos"
printf 'abc def ghi jkl mno pqr stu\n0 10\n1 20\n' >"$WORK_DIR/letters.pos"
# A camera line cut short: none of its numbers may reach the camera.
printf '0.3 2.9 -17\n' >"$WORK_DIR/short.pos"
# A good pose with 100 MiB after it (a hole, so it costs no disk): over
# the size bound, refused whole, with its size, before a line is read.
printf '0.1 1.0 -12 0 0 0 0\n0 40\n' >"$WORK_DIR/huge.pos"
truncate -s 100M "$WORK_DIR/huge.pos"
rejected=("$WORK_DIR/missing.pos" "$WORK_DIR/empty.pos" "$WORK_DIR/binary.pos"
  "$WORK_DIR/letters.pos" "$WORK_DIR/short.pos" "$WORK_DIR/huge.pos")
for file in "${rejected[@]}"; do
  expect_rejected "$file"
done
grep -qxF "modeler: $WORK_DIR/huge.pos: it is 100.0 MiB (104857600 bytes), more than the 64.0 MiB a position file may be" \
  "$WORK_DIR/stderr" || fail "the file over the bound was not refused with its size: $(grep huge "$WORK_DIR/stderr")"

# A million control lines: read to the end, the last line for each control
# wins, and the camera line applies.
long_pose=$(file_check write-long-pos "$WORK_DIR/long.pos" "$LONG_FILE_LINES")
open_position_file "$WORK_DIR/long.pos"
pose=$(pose_on_release)
[ "$pose" = "$long_pose" ] || fail "after the long file the pose is $pose, not $long_pose"
settled_screenshot_model "$WORK_DIR/long_view.png"
changed=$(file_check differing "$WORK_DIR/good_view.png" "$WORK_DIR/long_view.png")
[ "$changed" -gt 1000 ] || fail "the long file changed only $changed pixels of the view"

# A file another process is still appending to, a line at a time.
file_check slow-writer "$WORK_DIR/growing.pos" "$GROWING_FILE_LINES" "$GROWING_LINE_DELAY" &
writer_pid=$!
for i in $(seq 100); do
  [ -f "$WORK_DIR/growing.pos" ] && [ "$(wc -l <"$WORK_DIR/growing.pos")" -gt 50 ] && break
  sleep 0.1
done
open_position_file "$WORK_DIR/growing.pos"
growing_pose=$(pose_on_release)
kill -0 "$writer_pid" 2>/dev/null || echo "NOTE: the writer had finished before the file was read"
wait "$writer_pid" || fail "the slow writer failed"
read_part=$(file_check prefix-pose "$WORK_DIR/growing.pos" "$long_pose" "$growing_pose") ||
  fail "the file being written gave a pose no prefix of it gives"
echo "NOTE: the file being written was read up to line $read_part"

# Only the rejected files were complained about, each once.
errors=$(grep -c "^Error: couldn't read position file " "$WORK_DIR/stderr" || true)
[ "$errors" -eq "${#rejected[@]}" ] ||
  fail "$errors error lines for ${#rejected[@]} rejected files"$'\n'"$(modeler_output)"

exit_through_menu
echo "PASS: bad position files are rejected or read safely, and the modeler carries on"
