#!/usr/bin/env bash
# Opening position files that cannot be read whole, in the real program.
# A read that fails partway (an I/O error injected with strace into the
# file's second read) is an error: the error line on standard error and the
# alert, and nothing of the file applied, no undo step made. A 2 GiB file
# of one endless token (a camera line, "0 5", "1 ", then zero bytes) opens
# at once as far as its last good line, in bounded memory: the test
# measures the modeler's time and resident memory and stops it at the
# bounds.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"

START_POSE=$(pose_line)
MOST_EXTRA_KIB=$((64 * 1024))
MOST_MS=20000

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

resident_kib() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$MODELER_PID/status"
}

start_x_server
start_modeler
[ "$(pose_on_release)" = "$START_POSE" ] || fail "the modeler did not start at the zero pose"
expect_edit_states "off off" "at start"

# --- an I/O error partway ---
# Its first 4 KiB, which the first read gives, name controls 0 and 3.
broken="$WORK_DIR/broken.pos"
{
  echo "0.4 2.5 -15 0 0 0.5 0"
  for i in $(seq 1200); do printf '0 30\n3 -45\n'; done
} >"$broken"
[ "$(stat -c %s "$broken")" -gt 8192 ] || fail "the file is too short for two reads"
attach_strace -P "$broken" -e trace=read -e inject=read:error=EIO:when=2
choose_file_item "Open Position File"
answer_file_chooser "Open .pos File" "$broken"
wait_for_report "the read error" "Error: couldn't read position file $broken"
alert=$(wait_for_alert) || fail "the read error showed no alert"$'\n'"$(modeler_output)"
# What a person sees in the box, read from its pixels: the temporary
# folder's random name reads unreliably, so the check is the message and
# the file's own name, and the reason under it.
wait_for_report "the read error's reason" "modeler: $broken: reading it failed partway"
text=$(alert_saying "$alert" "read position file" "broken.pos" "partway") ||
  fail "the read error alerted [$text]"
close_alert "$alert"
kill "$STRACE_PID" 2>/dev/null || true
wait "$STRACE_PID" 2>/dev/null || true
grep -q "EIO.*INJECTED" "$WORK_DIR/strace.log" || fail "no read error was injected: $(cat "$WORK_DIR/strace.log")"
[ "$(pose_on_release)" = "$START_POSE" ] || fail "the file that failed to read changed the pose"
expect_edit_states "off off" "after the read error"
echo "a read error partway: alert [$text], nothing applied"

# --- a 2 GiB file of one token ---
huge="$WORK_DIR/huge.pos"
printf '0.3 2.9 -17 0 0 0 0\n0 5\n1 ' >"$huge"
truncate -s 2G "$huge"
before_kib=$(resident_kib)
started=$(now_ms)
choose_file_item "Open Position File"
answer_file_chooser "Open .pos File" "$huge"
# The pose line comes on the next release in the view, once the file is read.
before_lines=$(wc -l <"$WORK_DIR/stdout")
click_in "$MODEL_WIN" "${VIEW_BACKGROUND[@]}"
most_kib=$before_kib
while [ "$(wc -l <"$WORK_DIR/stdout")" -le "$before_lines" ]; do
  kib=$(resident_kib) || fail "the modeler ended on the huge file"
  [ "$kib" -gt "$most_kib" ] && most_kib=$kib
  elapsed=$(($(now_ms) - started))
  if [ "$((most_kib - before_kib))" -gt "$MOST_EXTRA_KIB" ] || [ "$elapsed" -gt "$MOST_MS" ]; then
    kill "$MODELER_PID"
    fail "the huge file took $elapsed ms and $((most_kib - before_kib)) KiB more memory, and had not opened"
  fi
  sleep 0.05
done
elapsed=$(($(now_ms) - started))
pose=$(tail -n 1 "$WORK_DIR/stdout")
[ "$pose" = "$(pose_line 5)" ] ||
  fail "the huge file gave the pose $pose, not control 0 at 5"
grep -qF "couldn't read position file $huge" "$WORK_DIR/stderr" &&
  fail "the huge file, readable as far as \"0 5\", gave an error"
wait_for_report "the huge file's early end" "modeler: $huge: line 3: reading stopped at a number, line or run of blanks longer than a position file has; later lines are ignored"
echo "a 2 GiB file of one token: open and read in $elapsed ms, resident memory $before_kib KiB before, at most $most_kib KiB"

exit_through_menu
echo "PASS: a read error is an error with nothing applied; a huge file ends at its bound in bounded time and memory"
