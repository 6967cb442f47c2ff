#!/usr/bin/env bash
# Errors that say why: the alert of a file that could not be read or saved
# keeps its message as the first line ("Error: couldn't read position file
# NAME", "Error opening file.", "Error writing file.") and gives the file
# and the reason on a second line, which standard error shows too. The
# modeler runs as an unprivileged user, as a person does, so that a file
# without permission is refused for what it is.
source "$(dirname "$0")/lib.sh"

MODELER=$(realpath "$MODELER")
if [ "$(id -u)" -eq 0 ]; then
  # The folders the modeler works in must be the user's to enter.
  chmod 755 "$WORK_DIR"
  printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s" "$@"\n' "$MODELER" \
    >"$WORK_DIR/as_nobody"
  chmod 755 "$WORK_DIR/as_nobody"
  MODELER=$WORK_DIR/as_nobody
fi
files=$WORK_DIR/files
mkdir -m 777 "$files" "$files/folder.pos"
printf '0 0 -20 0 0 0 0\n0 30\n' >"$files/secret.pos"
chmod 600 "$files/secret.pos"
[ "$(id -u)" -eq 0 ] && chown 0:0 "$files/secret.pos"
printf '0 0 -20\n0 30\n' >"$files/short.pos"
mkdir -m 555 "$files/locked"
start_x_server
start_modeler

# Expects the alert that the command led to: first line $1 and second line
# $2 on standard error, and the words $3 of the reason in the box as drawn.
expect_reason() {
  wait_for_report "$4" "$1"
  wait_for_report "$4" "modeler: $2"
  local alert text
  alert=$(wait_for_alert) || fail "$4 showed no alert"$'\n'"$(modeler_output)"
  text=$(alert_saying "$alert" "$3") || fail "$4: the alert reads [$text], not the reason \"$3\""
  close_alert "$alert"
  expect_alive "$4"
  echo "$4: [$2]"
}

read_error="Error: couldn't read position file"
open_failing() {
  choose_file_item "Open Position File"
  answer_file_chooser "Open .pos File" "$1"
  expect_reason "$read_error $1" "$1: $2" "$3" "opening $(basename "$1")"
}
open_failing "$files/none.pos" "no such file" "no such file"
open_failing "$files/gone/pose.pos" "the folder $files/gone does not exist" "does not exist"
# A chooser enters a folder named in it; a folder reaches the reading when
# it is dropped.
/usr/bin/python3 "$(dirname "$0")/xdnd_drop.py" --timeout 30 "$MODEL_WIN" 170 148 "$files/folder.pos" ||
  fail "the drop of folder.pos was not taken"
expect_reason "$read_error $files/folder.pos" "$files/folder.pos: it is a folder" "is a folder" \
  "dropping folder.pos"
open_failing "$files/short.pos" "not a position file (line 2)" "not a position file"
open_failing "$files/secret.pos" "permission denied" "permission denied"

save_failing() {
  choose_file_item "Save Position File"
  answer_file_chooser "Save .pos File" "$2"
  expect_reason "modeler: $1" "$2: $3" "$4" "saving $(basename "$2")"
}
save_failing "Error opening file." "$files/gone/pose.pos" \
  "cannot be created: the folder $files/gone does not exist" "does not exist"
save_failing "Error opening file." "$files/locked/pose.pos" \
  "cannot be opened for writing (Permission denied)" "Permission denied"
save_failing "Error writing file." /dev/full "cannot be written whole (No space left on device)" "No space"

exit_through_menu
echo "PASS: each failed open and save said the file and why on its alert's second line"
