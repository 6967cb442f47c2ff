#!/usr/bin/env bash
# A HOME too long for the toolkit's file chooser (its favourites menu
# would overrun a buffer) gets an alert instead of a chooser, in every File
# command, and the modeler carries on.
source "$(dirname "$0")/lib.sh"

# HOME of 1,100 characters: no chooser opens, an alert says why.
long_home="$WORK_DIR/$(printf 'h%.0s' $(seq 1100))"
start_x_server
HOME=$long_home start_modeler
for command in "${FILE_COMMANDS[@]}"; do
  IFS='|' read -r item title <<<"$command"
  choose_file_item "$item"
  expect_alert_then_alive "$item with a HOME of ${#long_home} characters" "modeler: *HOME*characters long*"
  [ -z "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ] || fail "$title opened with a HOME too long for it"
done
exit_through_menu

# The longest HOME taken, 1,000 characters, opens the chooser as usual.
home_at_limit="$WORK_DIR/$(printf 'h%.0s' $(seq $((1000 - ${#WORK_DIR} - 1))))"
HOME=$home_at_limit start_modeler
choose_file_item "Save Position File"
answer_file_chooser "Save .pos File" "$WORK_DIR/at_limit.pos"
expect_alive "Save Position File with a HOME of ${#home_at_limit} characters"
wait_for_file_check pos "$WORK_DIR/at_limit.pos" >/dev/null || fail "no position file saved with a HOME of ${#home_at_limit} characters"
exit_through_menu
echo "PASS: a HOME too long for the chooser gets an alert, and the modeler carries on"
