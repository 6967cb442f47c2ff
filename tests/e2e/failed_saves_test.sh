#!/usr/bin/env bash
# A save that fails never costs the file it would replace. On a full disk
# (a 512 KiB tmpfs of the test's own) Save Bitmap File onto a good bitmap
# alerts and leaves the bitmap byte for byte, and its permissions; a new
# position or scene file that fails leaves no file; no temporary file stays
# behind. A save killed while it writes leaves the old position file whole,
# and the next save of that file removes the temporary it left.
# Once there is room again, a save replaces the file and keeps its
# permissions.
#
# The tmpfs is mounted in a mount namespace of the test's own, so it goes
# when the test ends however it ends; an unprivileged user gets one through
# a user namespace.
source "$(dirname "$0")/lib.sh"
in_own_mount_namespace "$@"

WRITE_ERROR="Error writing file."

SMALL="$WORK_DIR/small"
mkdir "$SMALL"
mount -t tmpfs -o size=512k tmpfs "$SMALL" || fail "cannot mount a 512 KiB tmpfs on $SMALL"
trap 'umount "$SMALL"; cleanup' EXIT

# Fills the tmpfs to the last block.
fill_disk() {
  dd if=/dev/zero of="$SMALL/filler" bs=4k 2>/dev/null || true
  [ "$(stat -f -c %a "$SMALL")" -eq 0 ] || fail "the tmpfs still has room after filling it"
}

# The folder $1 must hold exactly the files named after it, nothing hidden.
expect_only() {
  local folder=$1 found
  shift
  found=$(cd "$folder" && ls -A | sort | tr '\n' ' ')
  [ "$found" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ] ||
    fail "$folder holds [$found], expected [$*]"
}

expect_same() {
  cmp -s "$1" "$2" || fail "$3: $2 is no longer the file it was ($(stat -c %s "$2") bytes, was $(stat -c %s "$1"))"
}

# A good bitmap, smaller than the view's, so that even with its own blocks
# given back a full disk has no room for the new picture.
convert -size 64x48 gradient:red-blue "BMP3:$SMALL/view.bmp"
chmod 640 "$SMALL/view.bmp"
cp -p "$SMALL/view.bmp" "$WORK_DIR/view.bmp.before"

start_x_server
start_modeler

fill_disk
expect_save_alert "Save Bitmap File" "Save BMP File" "$SMALL/view.bmp" "$WRITE_ERROR"
expect_same "$WORK_DIR/view.bmp.before" "$SMALL/view.bmp" "a failed Save Bitmap File"
[ "$(stat -c %a "$SMALL/view.bmp")" = 640 ] || fail "a failed save changed the bitmap's permissions"
expect_save_alert "Save Position File" "Save .pos File" "$SMALL/new.pos" "$WRITE_ERROR"
expect_save_alert "Save Raytracer File" "Save RAY File" "$SMALL/new.ray" "$WRITE_ERROR"
expect_only "$SMALL" filler view.bmp

# With room again the same save replaces the bitmap whole, with its
# permissions, and leaves nothing else.
rm "$SMALL/filler"
choose_file_item "Save Bitmap File"
answer_file_chooser "Save BMP File" "$SMALL/view.bmp"
expect_alive "Save Bitmap File with room on the disk"
settled_screenshot_model "$WORK_DIR/view.png"
file_check bmp "$SMALL/view.bmp" "$WORK_DIR/view.png" >/dev/null || fail "the saved bitmap is not the view"
[ "$(stat -c %a "$SMALL/view.bmp")" = 640 ] || fail "the save changed the bitmap's permissions to $(stat -c %a "$SMALL/view.bmp")"
expect_only "$SMALL" view.bmp

# A save killed at its first write: the position file's text is written in
# one go when the file is flushed, and nothing else the modeler does on
# the way there calls write (X requests go by writev); the test checks
# that the write it was killed at went to the save's folder.
printf '0 0 -20 0 0 0 0\n0 45\n' >"$SMALL/good.pos"
cp "$SMALL/good.pos" "$WORK_DIR/good.pos.before"
attach_strace -y -e trace=write -e inject=write:signal=SIGKILL
choose_file_item "Save Position File"
answer_file_chooser "Save .pos File" "$SMALL/good.pos"
code=$(wait_modeler_exit)
wait "$STRACE_PID" || true
grep -q "killed by SIGKILL" "$WORK_DIR/strace.log" && grep -q "^write([0-9]*<$SMALL/" "$WORK_DIR/strace.log" ||
  fail "the save was not killed as it wrote: $(cat "$WORK_DIR/strace.err" "$WORK_DIR/strace.log")"
expect_same "$WORK_DIR/good.pos.before" "$SMALL/good.pos" "a save killed as it wrote"
# Only a hidden temporary named after the file may stay, never under a
# name the user gave.
leftover=$(cd "$SMALL" && ls -A | grep -vxF -e view.bmp -e good.pos || true)
[ -z "$leftover" ] || grep -qxE "\\.good\\.pos\\.$MODELER_PID-[0-9a-f]{8}-[A-Za-z0-9]{8}" <<<"$leftover" ||
  fail "a killed save left [$leftover] in the folder"
[ -n "$leftover" ] || fail "the killed save left no temporary: the kill came too late to show one"
# The next save of that file, by any process of the same user, removes
# what the dead one left; the folder then holds what it held before.
"$MODELER" --ray "$SMALL/good.pos" 2>"$WORK_DIR/ray.err" || fail "the next save failed: $(cat "$WORK_DIR/ray.err")"
expect_only "$SMALL" view.bmp good.pos

# A file with a second name is written in place, and only once room for
# the new content is reserved: on a full disk both names keep the old
# small bitmap, and the message says nothing was written.
convert -size 64x48 gradient:red-blue "BMP3:$SMALL/first.bmp"
ln "$SMALL/first.bmp" "$SMALL/second.bmp"
cp "$SMALL/first.bmp" "$WORK_DIR/first.bmp.before"
fill_disk
"$MODELER" --render "$SMALL/second.bmp" 2>"$WORK_DIR/linked.err" && fail "a save onto a full disk succeeded"
grep -qF "$SMALL/second.bmp: cannot be saved (No space left on device); nothing was written to it" "$WORK_DIR/linked.err" ||
  fail "the full disk said: $(cat "$WORK_DIR/linked.err")"
expect_same "$WORK_DIR/first.bmp.before" "$SMALL/second.bmp" "a save in place onto a full disk"
expect_same "$WORK_DIR/first.bmp.before" "$SMALL/first.bmp" "a save in place onto a full disk, the other name"
rm "$SMALL/filler"
"$MODELER" --render "$SMALL/second.bmp" --size 100x100 2>"$WORK_DIR/linked.err" || fail "the save in place failed: $(cat "$WORK_DIR/linked.err")"
cmp -s "$SMALL/first.bmp" "$SMALL/second.bmp" || fail "the save in place split the hard link"
[ "$(stat -c %h "$SMALL/first.bmp")" -eq 2 ] || fail "the bitmap lost its second name"
[ "$(stat -c %s "$SMALL/first.bmp")" -gt "$(stat -c %s "$WORK_DIR/first.bmp.before")" ] || fail "the save in place left the old size"
expect_only "$SMALL" view.bmp good.pos first.bmp second.bmp
echo "PASS: failed and killed saves leave the old file as it was (killed with code $code), and the next save removes the dead one's temporary"
