#!/usr/bin/env bash
# scripts/run with no usable X display: one line on standard error saying
# what to set or to use xvfb-run, exit status 1, and nothing installed or
# built. A copy of the script runs in a scratch tree (no sources there, so a
# check that let it through could build nothing); with a live display the
# check must let it through.
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

tree=$WORK_DIR/tree
mkdir -p "$tree/scripts"
cp "$root/scripts/run" "$root/scripts/deps" "$tree/scripts/"

# A local display number nobody listens on, socket file or abstract socket.
free=900
while [ -e "/tmp/.X11-unix/X$free" ] || grep -qs " @/tmp/.X11-unix/X$free\$" /proc/net/unix; do
  free=$((free + 1))
done

# Runs the copy with DISPLAY as given ("-" for unset); sets OUT, ERR, CODE.
run_with_display() {
  CODE=0
  if [ "$1" = "-" ]; then
    env -u DISPLAY bash "$tree/scripts/run" >"$WORK_DIR/out" 2>"$WORK_DIR/err" </dev/null || CODE=$?
  else
    DISPLAY=$1 bash "$tree/scripts/run" >"$WORK_DIR/out" 2>"$WORK_DIR/err" </dev/null || CODE=$?
  fi
  OUT=$(cat "$WORK_DIR/out")
  ERR=$(cat "$WORK_DIR/err")
}

# DISPLAY | what the line says
cases=(
  "-|no display (DISPLAY is not set)"
  "|no display (DISPLAY is not set)"
  ":$free|no X server answers on DISPLAY=:$free"
  "unix:$free.0|no X server answers on DISPLAY=unix:$free.0"
  "127.0.0.1:$free|no X server answers on DISPLAY=127.0.0.1:$free"
  "nonsense|no X server answers on DISPLAY=nonsense"
)
for case in "${cases[@]}"; do
  display=${case%%|*}
  says=${case#*|}
  run_with_display "$display"
  [ "$CODE" -eq 1 ] || fail "DISPLAY '$display': exit status $CODE, not 1 (stderr: $ERR)"
  [ -z "$OUT" ] || fail "DISPLAY '$display': printed on standard output: $OUT"
  [ "$(printf '%s\n' "$ERR" | wc -l)" -eq 1 ] || fail "DISPLAY '$display': not one line: $ERR"
  [[ "$ERR" == "scripts/run: $says: "*"set DISPLAY"*"xvfb-run -a bash scripts/run"* ]] ||
    fail "DISPLAY '$display': said: $ERR"
  [ ! -e "$tree/build" ] || fail "DISPLAY '$display': it went on to build"
done

start_x_server
run_with_display "$DISPLAY"
[[ "$ERR" != *"scripts/run: "* ]] || fail "a live display $DISPLAY was refused: $ERR"

# A screen number no X server has, on the live display: the X library takes
# the last two as negative, on which the toolkit crashed.
for screen in 256 2147483648 4294967295; do
  run_with_display "$DISPLAY.$screen"
  [ "$CODE" -eq 1 ] || fail "DISPLAY '$DISPLAY.$screen': exit status $CODE, not 1 (stderr: $ERR)"
  [[ "$ERR" == "scripts/run: DISPLAY=$DISPLAY.$screen names screen $screen, more than an X server has: "* ]] ||
    fail "DISPLAY '$DISPLAY.$screen': said: $ERR"
  [ ! -e "$tree/build" ] || fail "DISPLAY '$DISPLAY.$screen': it went on to build"
done
run_with_display "$DISPLAY.0"
[[ "$ERR" != *"scripts/run: "* ]] || fail "screen 0 of the live display was refused: $ERR"
# Names of the live display that the X library reads otherwise than a
# pattern would: a trailing blank, an IPv6 address of a server that takes
# no TCP, a screen it does not have; and a form it does take.
number=${DISPLAY#:}
number=${number%%.*}
for display in ":$number " "[::1]:$number" ":$number.9"; do
  run_with_display "$display"
  [ "$CODE" -eq 1 ] && [[ "$ERR" == "scripts/run: no X server answers on DISPLAY=$display: "* ]] ||
    fail "DISPLAY '$display': exit status $CODE, said: $ERR"
  [ ! -e "$tree/build" ] || fail "DISPLAY '$display': it went on to build"
done
run_with_display "unix/:$number"
[[ "$ERR" != *"scripts/run: "* ]] || fail "unix/:$number, which the X library opens, was refused: $ERR"
echo "PASS: scripts/run names the missing display or screen in one line and stops; a live display passes"
