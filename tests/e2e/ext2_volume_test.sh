#!/usr/bin/env bash
# Saves and films on a file system that reserves no room (ext2, whose
# fallocate is not supported), on a small volume of the test's own, nearly
# full:
# - a picture over a file with a second name is written in place, and a
#   disk too full for it fails before a byte of the old content changes,
#   with the message that nothing was written; so does one over another
#   user's file, saved by an ordinary user;
# - a film over frames with second names (as `cp -al` leaves them) names
#   every frame it could not write and exits 1; each frame is the old one
#   or the whole new picture;
# - --no-overwrite keeps only whole pictures and scene files: a broken or
#   empty one is named and written again, a folder or a FIFO in a frame's
#   place is named and refused;
# - a video drawn by three workers, saved by an ordinary user, is put in
#   place whole where there is room, and where there is none fails with
#   the disk's message, leaving no file, no temporary and no worker.
# The volume is mounted in a mount namespace of the test's own; mounting
# it takes root.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: mounting an ext2 volume takes root"
  exit 77
fi
in_own_mount_namespace "$@"

chmod 755 "$WORK_DIR"
VOLUME=$WORK_DIR/volume
mkdir "$VOLUME"
dd if=/dev/zero of="$WORK_DIR/volume.img" bs=1k count=4096 2>/dev/null
mkfs.ext2 -q -F "$WORK_DIR/volume.img" || fail "mkfs.ext2 failed"
mount -o loop "$WORK_DIR/volume.img" "$VOLUME" || fail "cannot mount an ext2 volume on $VOLUME"
trap 'umount "$VOLUME"; cleanup' EXIT
chmod 777 "$VOLUME"
rm -rf "$VOLUME/lost+found"
BIG_BMP=1080054  # a 600 x 600 bitmap

# Fills the volume until $1 KiB are left.
leave_room() {
  rm -f "$VOLUME/filler"
  local free
  free=$(($(stat -f -c '%a * %S / 1024' "$VOLUME")))
  [ "$free" -gt "$1" ] || fail "the volume has only $free KiB"
  dd if=/dev/zero of="$VOLUME/filler" bs=1k count=$((free - $1)) 2>/dev/null
}

render() {
  CODE=0
  ${AS:-} env -u DISPLAY "$MODELER" "$@" >/dev/null 2>"$WORK_DIR/run.err" </dev/null || CODE=$?
  ERR=$(grep -v 'MESA-LOADER' "$WORK_DIR/run.err" || true)
}

expect_same() {
  cmp -s "$1" "$2" || fail "$3: $2 is no longer the file it was ($(stat -c %s "$2") bytes, was $(stat -c %s "$1"))"
}

# --- a save in place onto a full volume ---
head -c 200000 /dev/urandom >"$VOLUME/old.bmp"
ln "$VOLUME/old.bmp" "$VOLUME/second.bmp"
cp "$VOLUME/old.bmp" "$WORK_DIR/old.before"
head -c 200000 /dev/urandom >"$VOLUME/roots.bmp"
chmod 666 "$VOLUME/roots.bmp"
cp "$VOLUME/roots.bmp" "$WORK_DIR/roots.before"
leave_room 300
for who in root user; do
  file=$VOLUME/old.bmp AS=""
  [ "$who" = user ] && file=$VOLUME/roots.bmp AS="setpriv --reuid=65534 --regid=65534 --clear-groups"
  render --size 600x600 --render "$file"
  [ "$CODE" -eq 1 ] || fail "a save in place onto a full volume ($who) exited with $CODE: $ERR"
  [ "$ERR" = "modeler: $file: cannot be saved (No space left on device); nothing was written to it" ] ||
    fail "a save in place onto a full volume ($who) said: $ERR"
done
AS=""
expect_same "$WORK_DIR/old.before" "$VOLUME/old.bmp" "a save in place onto a full volume"
expect_same "$WORK_DIR/old.before" "$VOLUME/second.bmp" "the other name of a file saved onto a full volume"
expect_same "$WORK_DIR/roots.before" "$VOLUME/roots.bmp" "another user's file saved onto a full volume"
rm "$VOLUME/filler"
render --size 600x600 --render "$VOLUME/old.bmp"
[ "$CODE" -eq 0 ] || fail "the save in place with room failed: $ERR"
cmp -s "$VOLUME/old.bmp" "$VOLUME/second.bmp" || fail "the save in place split the hard link"
[ "$(stat -c %s "$VOLUME/old.bmp")" -eq "$BIG_BMP" ] || fail "the save in place left $(stat -c %s "$VOLUME/old.bmp") bytes"
rm "$VOLUME"/*.bmp

# --- a film over frames with second names ---
mkdir "$VOLUME/frames"
render --size 64x48 --frames 4 --render "$VOLUME/frames/f%d.bmp"
[ "$CODE" -eq 0 ] || fail "the small frames failed: $ERR"
cp -al "$VOLUME/frames" "$VOLUME/snap"
cp -a "$VOLUME/frames" "$WORK_DIR/old_frames"
render --size 600x600 --frames 4 --render "$WORK_DIR/big%d.bmp"
[ "$CODE" -eq 0 ] || fail "the reference frames failed: $ERR"
# Room for one new frame, not for two.
leave_room 1500
render --size 600x600 --frames 4 --render "$VOLUME/frames/f%d.bmp"
[ "$CODE" -eq 1 ] || fail "a film onto a full volume exited with $CODE: $ERR"
# Each frame is the new picture or the old one. Two pictures are saved at
# once, so the run tries the frames up to the one after the first failure
# at most: every frame up to the last one written or named is written or
# named, those after it were never tried.
named() {
  grep -qxF "modeler: $1: cannot be saved (No space left on device); nothing was written to it" <<<"$ERR"
}
last=0
for frame in 1 2 3 4; do
  file=$VOLUME/frames/f$frame.bmp
  if cmp -s "$file" "$WORK_DIR/big$frame.bmp" || named "$file"; then
    last=$frame
  fi
  cmp -s "$file" "$WORK_DIR/big$frame.bmp" ||
    expect_same "$WORK_DIR/old_frames/f$frame.bmp" "$file" "frame $frame of a film onto a full volume"
done
[ "$last" -ge 2 ] || fail "the film wrote or named no frame after the first: $ERR"
for frame in $(seq 1 "$last"); do
  file=$VOLUME/frames/f$frame.bmp
  cmp -s "$file" "$WORK_DIR/big$frame.bmp" || named "$file" ||
    fail "frame $frame was not written and not named: $ERR"
done
cmp -s "$VOLUME/frames/f4.bmp" "$VOLUME/snap/f4.bmp" || fail "the film split a frame's hard link"
rm -rf "$VOLUME/snap" "$VOLUME/filler"

# --- --no-overwrite keeps whole files only ---
film=(--size 64x48 --frames 4 --render "$VOLUME/frames/f%d.bmp" --ray "$VOLUME/frames/s%d.ray")
render "${film[@]}"
[ "$CODE" -eq 0 ] || fail "the film with room failed: $ERR"
cp -a "$VOLUME/frames" "$WORK_DIR/whole"
head -c 3000 "$WORK_DIR/whole/f1.bmp" >"$VOLUME/frames/f1.bmp"
: >"$VOLUME/frames/f2.bmp"
head -c 2000 "$WORK_DIR/whole/s3.ray" >"$VOLUME/frames/s3.ray"
render "${film[@]}" --no-overwrite
[ "$CODE" -eq 0 ] || fail "--no-overwrite over broken frames exited with $CODE: $ERR"
for broken in "f1.bmp:picture" "f2.bmp:picture" "s3.ray:scene file"; do
  grep -qxF "modeler: $VOLUME/frames/${broken%%:*}: not a whole ${broken#*:} (--no-overwrite); written again" <<<"$ERR" ||
    fail "--no-overwrite did not name the broken ${broken%%:*}: $ERR"
done
grep -qF "modeler: 5 files there already kept as they were (--no-overwrite)" <<<"$ERR" ||
  fail "--no-overwrite counted the kept files wrong: $ERR"
for name in f1.bmp f2.bmp f3.bmp f4.bmp s1.ray s2.ray s3.ray s4.ray; do
  expect_same "$WORK_DIR/whole/$name" "$VOLUME/frames/$name" "--no-overwrite over broken frames"
done
rm "$VOLUME/frames/f2.bmp" "$VOLUME/frames/f3.bmp"
mkdir "$VOLUME/frames/f2.bmp"
mkfifo "$VOLUME/frames/f3.bmp"
render "${film[@]}" --no-overwrite
[ "$CODE" -eq 1 ] || fail "--no-overwrite over a folder and a FIFO exited with $CODE: $ERR"
grep -qxF "modeler: $VOLUME/frames/f2.bmp: cannot be written: it is a folder" <<<"$ERR" ||
  fail "--no-overwrite did not name the folder: $ERR"
[ -d "$VOLUME/frames/f2.bmp" ] && [ -p "$VOLUME/frames/f3.bmp" ] || fail "the folder or the FIFO was replaced"
rm -r "$VOLUME/frames/f2.bmp"
render "${film[@]}" --no-overwrite
[ "$CODE" -eq 1 ] || fail "--no-overwrite over a FIFO exited with $CODE: $ERR"
grep -qxF "modeler: $VOLUME/frames/f3.bmp: cannot be written: it is not a regular file" <<<"$ERR" ||
  fail "--no-overwrite did not name the FIFO: $ERR"
# --- a video of three workers, by an ordinary user ---
rm -rf "$VOLUME/frames"
mkdir "$VOLUME/videos"
chmod 777 "$VOLUME/videos"
AS="setpriv --reuid=65534 --regid=65534 --clear-groups"
video=(--jobs 3 --frames 60 --size 320x240 --quality low --quiet)
render "${video[@]}" --render "$VOLUME/videos/film.mp4"
[ "$CODE" -eq 0 ] || fail "a video of three workers with room exited with $CODE: $ERR"
[ "$(stat -c %U "$VOLUME/videos/film.mp4")" = nobody ] || fail "the video is not the user's own"
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
  -of csv=p=0 "$VOLUME/videos/film.mp4")
[ "$frames" = 60 ] || fail "the video of three workers holds $frames frames, not 60"
size=$(stat -c %s "$VOLUME/videos/film.mp4")
rm "$VOLUME/videos/film.mp4"
leave_room $((size / 2048))
render "${video[@]}" --render "$VOLUME/videos/full.mp4"
AS=""
[ "$CODE" -eq 1 ] || fail "a video of three workers onto a full volume exited with $CODE: $ERR"
[ "$ERR" = "modeler: $VOLUME/videos/full.mp4: No space left on device" ] ||
  fail "a video of three workers onto a full volume said: $ERR"
[ -z "$(ls -A "$VOLUME/videos")" ] || fail "a video onto a full volume left: $(ls -A "$VOLUME/videos")"
pgrep -f -- "$VOLUME/videos/" >/dev/null && fail "a worker still runs: $(pgrep -a -f -- "$VOLUME/videos/")"
rm -f "$VOLUME/filler"

echo "PASS: on a full ext2 volume saves in place keep the old file, a film names every frame not written, --no-overwrite keeps whole frames only, a video of workers is whole or gone"
