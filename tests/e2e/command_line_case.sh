#!/usr/bin/env bash
# One case of command_line_cases.txt, named NAME, run with DISPLAY unset as
# a user types it; the file's head says what each kind of case expects.
#
#   tests/e2e/command_line_case.sh path/to/modeler NAME
source "$(dirname "$0")/lib.sh"
name=${2:?usage: $0 path/to/modeler NAME}
MODELER=$(realpath "$MODELER")  # the clash cases run in a folder of their own
here=$(cd "$(dirname "$0")" && pwd)
root=${MODELER_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
out=$WORK_DIR/out
clash=$WORK_DIR/clash
pose=$root/examples/bow.pos
mkdir "$out"

row=$(grep -E "^[a-z]+\|$name\|" "$here/command_line_cases.txt") || fail "no case $name in command_line_cases.txt"
row=${row//\$out/$out}
row=${row//\$clash/$clash}
row=${row//\$pose/$pose}
IFS='|' read -r kind _ rest <<<"$row"

# Runs the modeler in folder $1 with the later arguments; sets CODE and ERR,
# the scene writer's notice left out.
run_in() {
  local folder=$1
  shift
  CODE=0
  (cd "$folder" && env -u DISPLAY "$MODELER" "$@") >"$WORK_DIR/run.out" 2>"$WORK_DIR/run.err" </dev/null || CODE=$?
  ERR=$(grep -v '^Ray file format output is buggy (tamo)$' "$WORK_DIR/run.err" || true)
}

# The one line on standard error, with exit status $1.
expect_one_line() {
  [ "$CODE" -eq "$1" ] || fail "$name (${arguments[*]}): exit status $CODE, not $1 ($ERR)"
  [ "$(printf '%s\n' "$ERR" | wc -l)" -eq 1 ] || fail "$name (${arguments[*]}): not one line: $ERR"
}

case "$kind" in
  usage)
    IFS='|' read -r arguments says <<<"$rest"
    read -ra arguments <<<"$arguments"
    run_in "$WORK_DIR" "${arguments[@]}"
    expect_one_line 2
    [[ "$ERR" == "modeler: "*"$says"*"(try 'modeler --help')" ]] || fail "$name (${arguments[*]}): said: $ERR"
    [ -z "$(ls -A "$out")" ] || fail "$name (${arguments[*]}): wrote $(ls "$out")"
    ;;
  clash)
    mkdir "$clash"
    cp "$pose" "$clash/in.pos"
    cp "$pose" "$clash/f1.pos"
    ln -s in.pos "$clash/link.pos"
    listing() { (cd "$clash" && ls -A && cat in.pos f1.pos | md5sum); }
    before=$(listing)
    IFS='|' read -r arguments first second <<<"$rest"
    read -ra arguments <<<"$arguments"
    run_in "$clash" "${arguments[@]}"
    ERR=$(cat "$WORK_DIR/run.err")
    expect_one_line 2
    [[ "$ERR" == "modeler: "*"(try 'modeler --help')" && "$ERR" == *"$first"* && "$ERR" == *"$second"* ]] ||
      fail "$name (${arguments[*]}): said: $ERR"
    [ "$(listing)" = "$before" ] || fail "$name (${arguments[*]}): the folder changed: $(listing)"
    ;;
  write)
    mkdir "$out/folder.png"
    ln -s /dev/full "$out/full.png"
    ln -s /dev/full "$out/full.bmp"
    mkfifo "$out/fifo.png"
    printf 'old\n' >"$out/kept.png"
    IFS='|' read -r file arguments says <<<"$rest"
    read -ra arguments <<<"$arguments"
    run_in "$WORK_DIR" "${arguments[@]}"
    expect_one_line 1
    [[ "$ERR" == "modeler: $file: "*"$says"* ]] || fail "$name (${arguments[*]}): said: $ERR"
    [ "$(cat "$out/kept.png")" = old ] || fail "$name: a refused save changed the file under its name"
    left=$(cd "$out" && ls -A | grep -vxE 'folder.png|full.png|full.bmp|fifo.png|kept.png' || true)
    [ -z "$left" ] || fail "$name: the failed save left files: $left"
    ;;
  *) fail "$name: no kind of case '$kind'" ;;
esac
echo "PASS: $name: ${arguments[*]}"
