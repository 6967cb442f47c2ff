#!/usr/bin/env bash
# The Pose menu in the real program: Mirror Pose makes a one-sided pose's
# silhouette its mirror image, twice gives the pose back and each is one
# undo step; the library's poses are listed above the examples and open as
# Open Position File opens them; Save Pose to Library takes a name typed key
# by key, refuses an empty one and one with '/', asks before replacing, and
# the menu lists the new pose at once; a file in the library that is no
# position file gives the alert and changes nothing; a read-only library
# folder gives the save alert.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
# Clicks row $1 of the Pose menu, counted from 0; dividers take no height.
choose_pose_row() {
  [ -n "${POSE_X:-}" ] || POSE_X=$(menu_title_x 5)
  click_in "$CONTROLS_WIN" "$POSE_X" 12
  click_in "$CONTROLS_WIN" $((POSE_X + 20)) $((FILE_MENU_FIRST_ROW[1] + $1 * FILE_MENU_ROW_PITCH))
}
# Save Pose to Library from its key, the name $1 typed key by key.
save_to_library() {
  local dialog
  key_in "$MODEL_WIN" ctrl+l
  dialog=$(wait_for_window "Save Pose to Library")
  xdotool windowfocus --sync "$dialog"
  [ -z "$1" ] || xdotool type --delay 12 -- "$1"
  xdotool key Return
  wait_window_gone "$dialog"
}

start_x_server
export XDG_DATA_HOME="$WORK_DIR/data"
LIBRARY="$XDG_DATA_HOME/torvel-modeler/poses"
mkdir -p "$LIBRARY"
{
  echo "0.200000 3.141593 -20.000000 0.000000 0.000000 3.000000 0.000000"
  for ((i = 0; i < NUM_CONTROLS; i++)); do
    case $i in 6) echo "$i -80.000000" ;; 9) echo "$i 80.000000" ;; *) echo "$i 0.000000" ;; esac
  done
} >"$LIBRARY/arms up.pos"
ARMS_UP=$(pose_line 0 0 0 0 0 0 -80 0 0 80)
BOW=$(pose_line 0 50 0 0 35 0 85 50 0 -85 50 0 -10 -10)
start_modeler

# --- Mirror Pose ---
# Seen from the front, level, with the look-at point on the middle plane.
printf '0.000000 3.141593 -22.000000 0.000000 0.000000 3.500000 0.000000\n0 15.000000\n3 30.000000\n6 60.000000\n7 -30.000000\n12 -90.000000\n14 45.000000\n' \
  >"$WORK_DIR/one_sided.pos"
open_position "$WORK_DIR/one_sided.pos"
save_position "$WORK_DIR/one_sided_saved.pos"
ONE_SIDED=$(pose_on_release)
[ "$ONE_SIDED" = "$(pose_line 15 0 0 30 0 0 60 -30 0 0 0 0 -90 0 45)" ] || fail "one_sided.pos gave $ONE_SIDED"
settled_screenshot_model "$WORK_DIR/one_sided.png"
choose_pose_row 0
MIRRORED=$(pose_on_release)
[ "$MIRRORED" = "$(pose_line -15 0 0 -30 0 0 0 0 0 -60 -30 0 0 -90 0 0 45)" ] ||
  fail "Mirror Pose gave $MIRRORED"
settled_screenshot_model "$WORK_DIR/mirrored.png"
view_check mirrored "$WORK_DIR/one_sided.png" "$WORK_DIR/mirrored.png"
key_in "$MODEL_WIN" m
save_position "$WORK_DIR/twice.pos"
wait_for_saved "$WORK_DIR/twice.pos"
expect_same_file "$WORK_DIR/one_sided_saved.pos" "$WORK_DIR/twice.pos" "mirroring twice"
key_in "$MODEL_WIN" ctrl+z
[ "$(pose_on_release)" = "$MIRRORED" ] || fail "one undo did not go back to the mirrored pose"
echo "Mirror Pose: $MIRRORED, its silhouette the mirror image; twice the same file; one undo step each"

# --- the library's poses, then the examples ---
choose_pose_row 2
[ "$(pose_on_release)" = "$ARMS_UP" ] || fail "the library's first row did not open arms up.pos"
choose_pose_row 3
[ "$(pose_on_release)" = "$BOW" ] || fail "the row after the library's did not open the example bow.pos"
key_in "$MODEL_WIN" ctrl+z
[ "$(pose_on_release)" = "$ARMS_UP" ] || fail "undoing the example's opening did not give arms up back"
echo "the library lists arms up above the examples; each opens as one undo step"

# --- Save Pose to Library, typed ---
save_to_library "my pose"
wait_for_saved "$LIBRARY/my pose.pos"
save_position "$WORK_DIR/arms_up_saved.pos"
wait_for_saved "$WORK_DIR/arms_up_saved.pos"
expect_same_file "$WORK_DIR/arms_up_saved.pos" "$LIBRARY/my pose.pos" "the pose saved to the library"
# Listed at once, sorted after "arms up".
key_in "$MODEL_WIN" m
choose_pose_row 3
[ "$(pose_on_release)" = "$ARMS_UP" ] || fail "the menu's new row did not open my pose.pos"
echo "Save Pose to Library wrote \"my pose\", listed at once"

# --- refused names ---
save_to_library ""
expect_alert_then_alive "an empty pose name" "modeler: A pose needs a name.*"
save_to_library "arms/down"
expect_alert_then_alive "a name with a slash" "modeler: A pose's name cannot hold a '/'.*"
[ "$(ls "$LIBRARY")" = $'arms up.pos\nmy pose.pos' ] || fail "the refused names left [$(ls "$LIBRARY")]"

# --- the replace question: Escape keeps the old pose, Replace saves ---
key_in "$MODEL_WIN" m
save_to_library "my pose"
question=$(wait_for_window "Save Pose to Library")
xdotool windowfocus --sync "$question"
xdotool key Escape
wait_window_gone "$question"
expect_same_file "$WORK_DIR/arms_up_saved.pos" "$LIBRARY/my pose.pos" "the cancelled replace"
save_to_library "my pose"
question=$(wait_for_window "Save Pose to Library")
xdotool windowfocus --sync "$question"
xdotool key Return
wait_window_gone "$question"
save_position "$WORK_DIR/mirrored_saved.pos"
wait_for_saved "$WORK_DIR/mirrored_saved.pos"
deadline=$((SECONDS + WAIT_SECONDS))
until cmp -s "$WORK_DIR/mirrored_saved.pos" "$LIBRARY/my pose.pos"; do
  [ "$SECONDS" -lt "$deadline" ] || fail "Replace did not save the new pose over my pose.pos"
  sleep 0.1
done
echo "the replace question: Escape keeps the old pose, Replace saves the new one"

# --- a library file that is no position file: the alert, and nothing changes ---
printf 'not a position file\n' >"$LIBRARY/zz broken.pos"
before=$(pose_on_release)
choose_pose_row 4
expect_alert_then_alive "a broken library pose" "Error: couldn't read position file $LIBRARY/zz broken.pos"
[ "$(pose_on_release)" = "$before" ] || fail "the broken library pose changed the pose"
save_position "$WORK_DIR/after_broken.pos"
wait_for_saved "$WORK_DIR/after_broken.pos"
expect_same_file "$WORK_DIR/mirrored_saved.pos" "$WORK_DIR/after_broken.pos" "the broken library pose"
echo "a broken library pose gives the alert and changes nothing"
exit_through_menu

# --- a read-only library folder, for a user the folder's modes bind ---
READ_ONLY_DATA="$WORK_DIR/read_only"
mkdir -p "$READ_ONLY_DATA/torvel-modeler/poses"
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$WORK_DIR" "$READ_ONLY_DATA" "$READ_ONLY_DATA/torvel-modeler"
  RUN_AS="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
chmod 555 "$READ_ONLY_DATA/torvel-modeler/poses"
export XDG_DATA_HOME="$READ_ONLY_DATA"
REPORTS_TAKEN=0
start_modeler
save_to_library "kept"
expect_alert_then_alive "saving to a read-only library" "modeler: Error opening file.*"
[ -z "$(ls -A "$READ_ONLY_DATA/torvel-modeler/poses")" ] || fail "the read-only folder holds $(ls -A "$READ_ONLY_DATA/torvel-modeler/poses")"
exit_through_menu
echo "PASS: Mirror Pose, the pose library and its saves"
