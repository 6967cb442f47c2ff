#!/usr/bin/env bash
# A path of existing folders too long for the toolkit's file chooser,
# pasted into any chooser's name field, is refused before the chooser gets
# it (it would recurse without end), with an alert; the modeler carries on.
source "$(dirname "$0")/lib.sh"

# Folders that exist, 12 levels of 200 characters: about 2,450 in all.
deep=$WORK_DIR/deep
for level in $(seq 12); do
  deep="$deep/$(printf "%0200d" "$level")"
done
mkdir -p "$deep"

start_x_server
start_modeler
for command in "${FILE_COMMANDS[@]}"; do
  IFS='|' read -r item title <<<"$command"
  choose_file_item "$item"
  paste_into_file_chooser "$title" "$deep/"
  expect_alert_then_alive "pasting a path of ${#deep} characters into $title" "modeler: *too long*"
  # Each chooser is new here, so it showed the working folder.
  kept=$(file_chooser_input "$title")
  [ "$kept" = "$PWD/" ] || fail "$title holds [${kept:0:300}] after the refusal, not what it held before, $PWD/"
  cancel_file_chooser "$title"
  expect_alive "cancelling $title"
done

# The longest name taken, 1,791 characters, still leaves room for what the
# chooser makes of it when it looks for a completion: a folder of 255
# characters, which one key begins. The field keeps the name typed.
edge=$WORK_DIR/edge
while [ $((${#edge} + 201)) -lt 1789 ]; do
  edge="$edge/$(printf "%0200d" 0)"
done
edge="$edge/$(printf 'y%.0s' $(seq $((1789 - ${#edge} - 1))))"
mkdir -p "$edge/$(printf 'z%.0s' $(seq 255))"
choose_file_item "Save Position File"
paste_into_file_chooser "Save .pos File" "$edge/"
xdotool type z
shown=$(file_chooser_input "Save .pos File")
expect_alive "typing a name of 1,791 characters"
[ -z "$(shown_alert)" ] || fail "a name of 1,791 characters was refused"
[ "$shown" = "$edge/z" ] ||
  fail "the field shows [${shown: -300}], of ${#shown} characters, not the name typed"
cancel_file_chooser "Save .pos File"
exit_through_menu
echo "PASS: a path too long for the chooser gets an alert, and the modeler carries on"

