#!/usr/bin/env bash
# File/Exit through the real menu bar ends the modeler with exit code 0.
source "$(dirname "$0")/lib.sh"

# Window-relative points fixed by the widget geometry: "File" in the menu
# bar, then "Exit", the fifth row of the menu that drops below it.
FILE_MENU=(18 12)
EXIT_ITEM=(22 120)

start_x_server
start_modeler
click_in "$CONTROLS_WIN" "${FILE_MENU[@]}"
click_in "$CONTROLS_WIN" "${EXIT_ITEM[@]}"
expect_exit_within 10
code=$(wait_modeler_exit)
[ "$code" -eq 0 ] || fail "File/Exit ended the modeler with code $code, not 0"
echo "PASS: File/Exit ends the modeler with code 0"
