#!/usr/bin/env bash
# The keys every program has, from whichever window has the focus: Ctrl+O
# opens a position file through Open Position File's chooser, Ctrl+S saves
# one through Save Position File's, Ctrl+Q exits with code 0. The controls
# window asks the window manager to keep it at least as wide as it opens.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
start_x_server
start_modeler

hints=$(xprop -id "$CONTROLS_WIN" WM_NORMAL_HINTS)
grep -q 'program specified minimum size: 395 by [1-9]' <<<"$hints" ||
  fail "the controls window asks for no minimum size of its width: $hints"

printf '0.2 3.141593 -20 0 0 0 0\n0 30\n3 -45\n' >"$WORK_DIR/pose.pos"
key_in "$MODEL_WIN" ctrl+o
answer_file_chooser "Open .pos File" "$WORK_DIR/pose.pos"
[ "$(pose_on_release)" = "$(pose_line 30 0 0 -45)" ] ||
  fail "Ctrl+O in the Model window did not open pose.pos: the pose is $(tail -n 1 "$WORK_DIR/stdout")"

for window in CONTROLS_WIN MODEL_WIN; do
  key_in "${!window}" ctrl+s
  answer_file_chooser "Save .pos File" "$WORK_DIR/saved-$window.pos"
  saved=$(wait_for_file_check pos "$WORK_DIR/saved-$window.pos") ||
    fail "Ctrl+S in $window saved no position file"
  grep -q '^30.000000 0.000000 0.000000 -45.000000 ' <<<"$(sed -n 2p <<<"$saved")" ||
    fail "Ctrl+S in $window saved other values: $saved"
done

key_in "$MODEL_WIN" ctrl+q
expect_exit_within
code=$(wait_modeler_exit)
[ "$code" -eq 0 ] || fail "Ctrl+Q ended the modeler with code $code"$'\n'"$(modeler_output)"
echo "PASS: Ctrl+O opened a pose from the Model window, Ctrl+S saved it from both windows, Ctrl+Q exited with 0; $(grep -o 'minimum size: [0-9]* by [0-9]*' <<<"$hints")"
