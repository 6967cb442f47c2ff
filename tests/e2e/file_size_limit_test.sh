#!/usr/bin/env bash
# A file-size limit (ulimit -f) is met like a full disk: a picture bigger
# than the limit fails with its message and exit 1, never by SIGXFSZ; a
# new file is not made and no temporary is left, and a file with a second
# name, written in place, keeps its old content. The same as an ordinary
# user.
source "$(dirname "$0")/lib.sh"

out=$WORK_DIR/out
mkdir "$out"
chmod 777 "$WORK_DIR" "$out"
head -c 100000 /dev/urandom >"$out/old.bmp"
ln "$out/old.bmp" "$out/linked.bmp"
cp "$out/old.bmp" "$WORK_DIR/old.before"
chmod 666 "$out/old.bmp"

# Runs the modeler as $1 ("root" or "user") under a limit of 200 KiB with
# the rest as its arguments. Sets CODE and ERR.
run_limited() {
  local who=$1 as=()
  shift
  [ "$who" = user ] && [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  CODE=0
  (ulimit -f 200 && exec "${as[@]}" env -u DISPLAY "$MODELER" --size 600x600 "$@") \
    >/dev/null 2>"$WORK_DIR/run.err" </dev/null || CODE=$?
  ERR=$(grep -v 'MESA-LOADER' "$WORK_DIR/run.err" || true)
}

for who in root user; do
  run_limited "$who" --render "$out/new.bmp"
  [ "$CODE" -eq 1 ] || fail "a picture past the limit ($who) exited with $CODE: $ERR"
  [ "$ERR" = "modeler: $out/new.bmp: cannot be written whole (File too large)" ] ||
    fail "a picture past the limit ($who) said: $ERR"
  run_limited "$who" --render "$out/linked.bmp"
  [ "$CODE" -eq 1 ] || fail "a picture in place past the limit ($who) exited with $CODE: $ERR"
  [ "$ERR" = "modeler: $out/linked.bmp: cannot be saved (File too large); nothing was written to it" ] ||
    fail "a picture in place past the limit ($who) said: $ERR"
  cmp -s "$WORK_DIR/old.before" "$out/old.bmp" || fail "a save in place past the limit ($who) changed the file"
  [ "$(cd "$out" && ls -A | tr '\n' ' ')" = "linked.bmp old.bmp " ] ||
    fail "the saves past the limit ($who) left: $(ls -A "$out")"
done
echo "PASS: a file-size limit fails a save with its message, the old file kept and nothing left"
