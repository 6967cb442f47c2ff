#!/usr/bin/env bash
# A HOME too long for the toolkit's file chooser (its favourites menu
# would overrun a buffer) gets an alert instead of a chooser, in every File
# command, and the modeler carries on.
source "$(dirname "$0")/lib.sh"

COMMANDS=(
  "Save Raytracer File|Save RAY File"
  "Save Bitmap File|Save BMP File"
  "Open Position File|Open .pos File"
  "Save Position File|Save .pos File"
)

# Expects an alert that holds every later argument, closes it and checks
# that the modeler still runs; $1 says what led to it.
expect_refusal() {
  local what=$1 alert text
  shift
  alert=$(wait_for_alert) || fail "$what showed no alert"$'\n'"$(modeler_output)"
  text=$(alert_saying "$alert" "$@") || fail "$what alerted [$text]"
  close_alert "$alert"
  expect_alive "$what"
}

# HOME of 1,100 characters: no chooser opens, an alert says why.
long_home="$WORK_DIR/$(printf 'h%.0s' $(seq 1100))"
start_x_server
HOME=$long_home start_modeler
for command in "${COMMANDS[@]}"; do
  IFS='|' read -r item title <<<"$command"
  choose_file_item "$item"
  expect_refusal "$item with a HOME of ${#long_home} characters" "HOME" "characters long"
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
