#!/usr/bin/env bash
# A save keeps what the file was, run from the command line as the users
# who meet each case (an ordinary user is nobody, by setpriv; the files'
# owner is uid 4242, who has no name):
# - nobody may write uid 4242's file only through an access list entry:
#   the save keeps the owner, the list and an extended attribute, and 4242
#   can still read it; root's save of its own such file keeps them too;
# - another user's world-writable file in a sticky folder is saved in place;
# - a file mounted in its own place (rename refused with EBUSY) is saved;
# - a read-only file is refused, untouched, with the open error;
# - /dev/stdout into an appending redirection keeps the log and later
#   output, and { echo; modeler --ray /dev/stdout; echo; } > f holds all
#   three in order;
# - a replacing save syncs its temporary before the rename and the folder
#   after it.
# The mount runs in a mount namespace of the test's own.
source "$(dirname "$0")/lib.sh"
in_own_mount_namespace "$@"

OWNER=4242
NOBODY=65534
as_nobody() {
  setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups "$@"
}
as_owner() {
  setpriv --reuid=$OWNER --regid=$OWNER --clear-groups "$@"
}
for tool in setfacl getfacl setfattr getfattr; do
  command -v $tool >/dev/null || fail "$tool is missing (scripts/deps installs acl and attr)"
done

chmod 755 "$WORK_DIR"
files=$WORK_DIR/files
mkdir -m 755 "$files"

# What a file is besides its content: owner, group, mode, access list and
# extended attributes, and its inode.
what_it_is() {
  stat -c '%u:%g %a' "$1"
  getfacl -cp "$1" 2>/dev/null
  getfattr -d -m '^user\.' --absolute-names "$1" 2>/dev/null | grep -v '^# file'
}

# --- uid 4242's file that nobody may write only through the access list ---
printf 'old\n' >"$files/shared.pos"
chown $OWNER:$OWNER "$files/shared.pos"
chmod 600 "$files/shared.pos"
setfacl -m u:$NOBODY:rw "$files/shared.pos"
setfattr -n user.note -v "kept" "$files/shared.pos"
before=$(what_it_is "$files/shared.pos")
chmod 777 "$files"
as_nobody "$MODELER" --ray "$files/shared.pos" 2>"$WORK_DIR/err" ||
  fail "nobody's save through the access list failed: $(cat "$WORK_DIR/err")"
chmod 755 "$files"
head -n 1 "$files/shared.pos" | grep -qx 'ZRN-raytracer 1.0' || fail "the save did not write the scene"
[ "$(what_it_is "$files/shared.pos")" = "$before" ] ||
  fail "the save changed the file: was [$before], is [$(what_it_is "$files/shared.pos")]"
as_owner head -c 3 "$files/shared.pos" >/dev/null 2>"$WORK_DIR/err" ||
  fail "the owner can no longer read its own file: $(cat "$WORK_DIR/err")"

# --- root's own file with a list and an attribute: replaced, all kept ---
printf 'old\n' >"$files/own.pos"
setfacl -m u:$OWNER:r "$files/own.pos"
setfattr -n user.note -v "mine" "$files/own.pos"
before=$(what_it_is "$files/own.pos")
inode=$(stat -c %i "$files/own.pos")
"$MODELER" --ray "$files/own.pos" 2>"$WORK_DIR/err" || fail "root's save failed: $(cat "$WORK_DIR/err")"
[ "$(what_it_is "$files/own.pos")" = "$before" ] ||
  fail "root's save changed its file: was [$before], is [$(what_it_is "$files/own.pos")]"
[ "$(stat -c %i "$files/own.pos")" != "$inode" ] || fail "root's own file was not replaced whole"

# --- another user's world-writable file in a sticky folder ---
sticky=$WORK_DIR/sticky
mkdir -m 1777 "$sticky"
printf 'old\n' >"$sticky/theirs.pos"
chown $OWNER:$OWNER "$sticky/theirs.pos"
chmod 666 "$sticky/theirs.pos"
as_nobody "$MODELER" --ray "$sticky/theirs.pos" 2>"$WORK_DIR/err" ||
  fail "the sticky folder's file was not saved: $(cat "$WORK_DIR/err")"
head -n 1 "$sticky/theirs.pos" | grep -qx 'ZRN-raytracer 1.0' || fail "the sticky folder's file is unchanged"
[ "$(stat -c '%u %a' "$sticky/theirs.pos")" = "$OWNER 666" ] || fail "the sticky save changed owner or mode"
[ "$(ls -A "$sticky")" = theirs.pos ] || fail "the sticky save left [$(ls -A "$sticky")]"

# --- a read-only file ---
printf 'keep\n' >"$files/read_only.pos"
chmod 644 "$files/read_only.pos"
CODE=0
as_nobody "$MODELER" --ray "$files/read_only.pos" 2>"$WORK_DIR/err" || CODE=$?
[ "$CODE" -eq 1 ] || fail "the read-only save exited with $CODE"
grep -qF "$files/read_only.pos: cannot be opened for writing (Permission denied)" "$WORK_DIR/err" ||
  fail "the read-only save said: $(cat "$WORK_DIR/err")"
[ "$(cat "$files/read_only.pos")" = keep ] || fail "the read-only file changed"

# --- a file mounted in its own place: the rename is refused ---
printf 'old\n' >"$files/mounted.pos"
if mount --bind "$files/mounted.pos" "$files/mounted.pos" 2>"$WORK_DIR/mount.err"; then
  "$MODELER" --ray "$files/mounted.pos" 2>"$WORK_DIR/err" ||
    fail "the mounted file was not saved: $(cat "$WORK_DIR/err")"
  head -n 1 "$files/mounted.pos" | grep -qx 'ZRN-raytracer 1.0' || fail "the mounted file is unchanged"
  umount "$files/mounted.pos"
else
  echo "note: no bind mount here ($(cat "$WORK_DIR/mount.err")), the mounted file is not tried"
fi
leftover=$(cd "$files" && ls -A | grep -vxE 'shared.pos|own.pos|read_only.pos|mounted.pos' || true)
[ -z "$leftover" ] || fail "the saves left [$leftover]"

# --- descriptors: appending redirections keep what they held ---
log=$WORK_DIR/log.txt
printf 'before\n' >"$log"
"$MODELER" --ray /dev/stdout >>"$log" 2>"$WORK_DIR/err" || fail "--ray /dev/stdout failed: $(cat "$WORK_DIR/err")"
printf 'after\n' >>"$log"
[ "$(head -n 1 "$log")" = before ] || fail "the log lost its first line: $(head -n 2 "$log")"
[ "$(sed -n 2p "$log")" = 'ZRN-raytracer 1.0' ] || fail "the scene did not follow the log's line"
[ "$(tail -n 1 "$log")" = after ] || fail "the later output is lost: $(tail -n 1 "$log")"
for name in /dev/stderr /proc/self/fd/2; do
  "$MODELER" --ray "$name" 2>>"$log" || fail "--ray $name failed"
done
[ "$(head -n 1 "$log")" = before ] || fail "--ray /dev/stderr replaced the log"
[ "$(grep -c 'ZRN-raytracer 1.0' "$log")" -eq 3 ] || fail "the log does not hold three scenes"
{
  echo first
  "$MODELER" --ray /dev/stdout 2>"$WORK_DIR/err"
  echo last
} >"$WORK_DIR/f"
[ "$(head -n 1 "$WORK_DIR/f")" = first ] && [ "$(sed -n 2p "$WORK_DIR/f")" = 'ZRN-raytracer 1.0' ] &&
  [ "$(tail -n 1 "$WORK_DIR/f")" = last ] || fail "the redirection holds: $(head -n 3 "$WORK_DIR/f")"
"$MODELER" --ray /dev/stdout 2>"$WORK_DIR/err" | cat >"$WORK_DIR/piped"
[ "$(head -n 1 "$WORK_DIR/piped")" = 'ZRN-raytracer 1.0' ] || fail "--ray /dev/stdout into a pipe failed: $(cat "$WORK_DIR/err")"
CODE=0
"$MODELER" --ray /proc/self/fd/9 2>"$WORK_DIR/err" || CODE=$?
[ "$CODE" -eq 1 ] || fail "a descriptor that is not open gave exit status $CODE"

# --- the order of syncs: the temporary before the rename, the folder after ---
printf 'old\n' >"$files/synced.ray"
# LeakSanitizer cannot run under ptrace: the sanitizer build leaves it out here.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -e trace=fsync,fdatasync,rename,renameat,renameat2 -o "$WORK_DIR/strace.log" \
  "$MODELER" --ray "$files/synced.ray" 2>"$WORK_DIR/err" || fail "the traced save failed: $(cat "$WORK_DIR/err")"
order=$(grep -oE '^[0-9]+ +(fsync|fdatasync|rename|renameat2?)\(' "$WORK_DIR/strace.log" |
  sed -E 's/^[0-9]+ +//; s/\($//; s/renameat2?/rename/; s/fdatasync/fsync/' | tr '\n' ' ')
[ "$order" = "fsync rename fsync " ] || fail "the save ran [$order], not [fsync rename fsync]: $(cat "$WORK_DIR/strace.log" | grep -E 'sync|rename')"
grep -E 'fsync|rename' "$WORK_DIR/strace.log" | head -1 | grep -q fsync || fail "no sync before the rename"

# --- a save in place (a file with another link) syncs the file after its last write ---
printf 'old\n' >"$files/linked.ray"
ln "$files/linked.ray" "$files/other-link.ray"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -y -e trace=fsync,fdatasync,write,pwrite64,ftruncate,rename,renameat,renameat2 \
  -o "$WORK_DIR/strace.log" "$MODELER" --ray "$files/linked.ray" 2>"$WORK_DIR/err" ||
  fail "the traced save in place failed: $(cat "$WORK_DIR/err")"
[ "$(stat -c %h "$files/linked.ray")" -eq 2 ] && cmp -s "$files/linked.ray" "$files/other-link.ray" ||
  fail "the save did not write the linked file in place"
target_calls=$(grep -F "<$(realpath "$files/linked.ray")>" "$WORK_DIR/strace.log" |
  grep -oE '^[0-9]+ +[a-z0-9]+\(' | sed -E 's/^[0-9]+ +//; s/\($//; s/fdatasync/fsync/')
[ -n "$target_calls" ] || fail "strace saw no call on the linked file: $(cat "$WORK_DIR/strace.log")"
[ "$(printf '%s\n' "$target_calls" | tail -n 1)" = fsync ] ||
  fail "the file saved in place is not synced after its last write: [$(echo $target_calls)]"
echo "PASS: owners, lists, attributes and links kept; sticky, mounted and read-only files; descriptors written through; sync order fsync rename fsync; in place, fsync last"
