#!/usr/bin/env bash
# Each save command, given a path it cannot write, tells the user in an
# alert, writes nothing, and leaves the modeler working: a directory that
# does not exist, a full device, and a read-only file.
source "$(dirname "$0")/lib.sh"

OPEN_ERROR="Error opening file."
WRITE_ERROR="Error writing file."
# Menu item, chooser title and file suffix of each save command.
SAVE_COMMANDS=(
  "Save Raytracer File|Save RAY File|ray"
  "Save Bitmap File|Save BMP File|bmp"
  "Save Position File|Save .pos File|pos"
)
# A kernel attribute without write permission: unlike a chmod 444 file, it
# cannot be opened for writing even by root, who runs the suite in CI.
ROOT_READ_ONLY=/sys/devices/system/cpu/online

# Prints a path this process cannot open for writing, which holds "keep".
read_only_file() {
  if [ "$(id -u)" -ne 0 ]; then
    printf 'keep\n' >"$WORK_DIR/read_only"
    chmod 444 "$WORK_DIR/read_only"
    echo "$WORK_DIR/read_only"
  elif [ -e "$ROOT_READ_ONLY" ] && ! /usr/bin/python3 -c \
    'import os, sys; os.close(os.open(sys.argv[1], os.O_WRONLY))' "$ROOT_READ_ONLY" 2>/dev/null; then
    echo "$ROOT_READ_ONLY"
  fi
}

start_x_server
start_modeler
start_pose=$(pose_on_release)

read_only=$(read_only_file)
[ -n "$read_only" ] || echo "SKIP: running as root with no file root cannot write; no read-only case"
[ -n "$read_only" ] && read_only_before=$(cat "$read_only")

for command in "${SAVE_COMMANDS[@]}"; do
  IFS='|' read -r item chooser suffix <<<"$command"
  expect_save_alert "$item" "$chooser" "$WORK_DIR/missing/scene.$suffix" "$OPEN_ERROR"
  [ -e "$WORK_DIR/missing" ] && fail "$item into a missing directory created something"
  expect_save_alert "$item" "$chooser" /dev/full "$WRITE_ERROR"
  if [ -n "$read_only" ]; then
    expect_save_alert "$item" "$chooser" "$read_only" "$OPEN_ERROR"
    [ "$(cat "$read_only")" = "$read_only_before" ] || fail "$item changed the read-only $read_only"
  fi
done

# The scene writer warns on every open, failed or not.
opens=$(grep -cxF "Ray file format output is buggy (tamo)" "$WORK_DIR/stderr" || true)
expected_opens=$([ -n "$read_only" ] && echo 3 || echo 2)
[ "$opens" -eq "$expected_opens" ] || fail "$opens scene-file warnings for $expected_opens attempts"

[ "$(pose_on_release)" = "$start_pose" ] || fail "a failed save changed the pose"
exit_through_menu
echo "PASS: failed saves alert, write nothing and leave the modeler working"
