#!/usr/bin/env bash
# DISPLAY names a live X server but a screen it does not have: the modeler
# says "Can't open display:" and the name on standard error and exits with
# 1, as the toolkit does for any display it cannot open, and never crashes.
# The X library keeps the screen number in an int, where the last three
# below are negative; the toolkit crashed on them.
source "$(dirname "$0")/lib.sh"

start_x_server
live=$DISPLAY
for screen in 1 -1 4294967295 2147483648 -2147483648; do
  code=0
  DISPLAY="$live.$screen" timeout 30 "$MODELER" >"$WORK_DIR/out" 2>"$WORK_DIR/err" </dev/null || code=$?
  [ "$code" -eq 1 ] || fail "DISPLAY=$live.$screen: exit status $code, not 1; stderr: $(cat "$WORK_DIR/err")"
  [ "$(cat "$WORK_DIR/err")" = "Can't open display: $live.$screen" ] ||
    fail "DISPLAY=$live.$screen: standard error said [$(cat "$WORK_DIR/err")]"
  [ ! -s "$WORK_DIR/out" ] || fail "DISPLAY=$live.$screen: printed on standard output: $(cat "$WORK_DIR/out")"
done
echo "PASS: a screen the display lacks, negative to the X library or not, gives \"Can't open display\" and exit 1"
