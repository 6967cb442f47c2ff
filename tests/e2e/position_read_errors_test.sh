#!/usr/bin/env bash
# Opening position files that cannot be read whole, in the real program.
# A read that fails partway (an I/O error injected with strace into the
# file's second read) is an error: the error line on standard error and the
# alert, and nothing of the file applied, no undo step made. A 2 GiB file
# (a camera line, "0 5", "1 ", then zero bytes) is over the size bound and
# refused at once with its size, in bounded time and memory.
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

# --- a 2 GiB file, over the size bound ---
# A good pose, then one endless token of zero bytes: refused at once, before
# a line is read, with its size in the alert, and nothing applied.
huge="$WORK_DIR/huge.pos"
printf '0.3 2.9 -17 0 0 0 0\n0 5\n1 ' >"$huge"
truncate -s 2G "$huge"
before_kib=$(resident_kib)
started=$(now_ms)
choose_file_item "Open Position File"
answer_file_chooser "Open .pos File" "$huge"
wait_for_report "the huge file" "modeler: $huge: it is 2.0 GiB (2147483648 bytes), more than the 64.0 MiB a position file may be"
elapsed=$(($(now_ms) - started))
after_kib=$(resident_kib) || fail "the modeler ended on the huge file"
alert=$(wait_for_alert) || fail "the huge file showed no alert"$'\n'"$(modeler_output)"
text=$(alert_saying "$alert" "read position file" "2.0 GiB") || fail "the huge file alerted [$text]"
close_alert "$alert"
[ "$elapsed" -le "$MOST_MS" ] || fail "refusing the huge file took $elapsed ms"
[ "$((after_kib - before_kib))" -le "$MOST_EXTRA_KIB" ] ||
  fail "refusing the huge file took $((after_kib - before_kib)) KiB more memory"
[ "$(pose_on_release)" = "$START_POSE" ] || fail "the refused huge file changed the pose"
echo "a 2 GiB file: refused in $elapsed ms with [$text], resident memory $before_kib KiB before, $after_kib after"

exit_through_menu
echo "PASS: a read error is an error with nothing applied; a huge file is refused with its size in bounded time and memory"
