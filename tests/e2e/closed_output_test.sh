# With standard output piped into "head -c 10", the reader is gone after
# the first pose line. Later releases lose their lines, but the modeler
# keeps working, says nothing about it, and File/Exit ends it with code 0.
source "$(dirname "$0")/lib.sh"
start_x_server

mkfifo "$WORK_DIR/pipe"
head -c 10 <"$WORK_DIR/pipe" >"$WORK_DIR/stdout" &
head_pid=$!
"$MODELER" >"$WORK_DIR/pipe" 2>"$WORK_DIR/stderr" &
MODELER_PID=$!
CONTROLS_WIN=$(xdotool search --sync --onlyvisible --name '^TORVEL Modeler \(KB09\)$' | head -n 1)
MODEL_WIN=$(xdotool search --sync --onlyvisible --name '^Model$' | head -n 1)
xdotool windowmove --sync "$MODEL_WIN" 420 0
wait_for_drawn_windows

# The first release fills head's ten bytes and head ends, closing the
# pipe's only reading end.
click_in "$MODEL_WIN" "${VIEW_BACKGROUND[@]}"
deadline=$((SECONDS + WAIT_SECONDS))
while kill -0 "$head_pid" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "head did not end within ${WAIT_SECONDS}s; it read [$(cat "$WORK_DIR/stdout")]"
  sleep 0.05
done
[ "$(cat "$WORK_DIR/stdout")" = "{0, 0, 0, " ] || fail "head got [$(cat "$WORK_DIR/stdout")]"

for i in 1 2 3 4 5; do
  click_in "$MODEL_WIN" "${VIEW_BACKGROUND[@]}"
  expect_alive "release $((i + 1)) into the closed pipe"
done

# Still working: a position file saves, with the pose it had.
choose_file_item "Save Position File"
answer_file_chooser "Save .pos File" "$WORK_DIR/after.pos"
expect_alive "Save Position File"
[ "$(sed -n 2p "$WORK_DIR/after.pos")" = "0 0.000000" ] || fail "the position file was not saved"

[ ! -s "$WORK_DIR/stderr" ] || fail "the modeler complained"$'\n'"$(modeler_output)"
exit_through_menu
echo "PASS: six releases, head read [$(cat "$WORK_DIR/stdout")], the modeler carried on and exited with 0"
