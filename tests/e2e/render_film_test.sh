#!/usr/bin/env bash
# Keys > Film Settings and Keys > Render Film in the real program, as a
# person uses them: the sample animation opened, its film set to 160x120 at
# 25 frames a second by typing into the dialog (one undo step, saved in the
# file), then rendered into a typed name while the progress window shows;
# the film is frame for frame `modeler --animation` on the saved file. A
# long film keeps the windows answering, and Cancel leaves no file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_menu.sh"
source "$(dirname "$0")/keys_menu.sh"
start_x_server
start_modeler

WAVE="$MODELER_SOURCE_DIR/examples/wave.anim"
# The Cancel button of "Rendering Film" (app/film_render.cpp): 80 by 25 at
# the window's bottom right, 10 pixels in.
CANCEL_BUTTON=(310 82)

# Keys > Film Settings, the three values typed, Tab between them, then Return.
film_settings() {
  local dialog
  choose_keys_item "Film Settings..."
  dialog=$(wait_for_window "Film Settings")
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 30 -- "$1"
  xdotool key Tab
  xdotool type --delay 30 -- "$2"
  xdotool key Tab
  xdotool type --delay 30 -- "$3"
  xdotool key Return
  wait_window_gone "$dialog"
}

# Keys > Render Film into the name $1, typed; prints the progress window's id.
render_film() {
  choose_keys_item "Render Film..."
  answer_file_chooser "Save Film File" "$1"
  wait_for_window "Rendering Film"
}

# Each decoded frame's checksum, one a line.
frame_sums() {
  ffmpeg -v error -i "$1" -f framemd5 - | grep -v '^#'
}

open_animation "$WAVE"
save_animation "$WORK_DIR/opened.anim"
wait_for_saved "$WORK_DIR/opened.anim"
film_settings 160 120 25
save_animation "$WORK_DIR/set.anim"
wait_for_saved "$WORK_DIR/set.anim"
grep -qx 'size 160x120' "$WORK_DIR/set.anim" && grep -qx 'fps 25' "$WORK_DIR/set.anim" ||
  fail "the film settings typed are not in the file:"$'\n'"$(head -n 4 "$WORK_DIR/set.anim")"
key_in "$MODEL_WIN" ctrl+z
save_animation "$WORK_DIR/undone.anim"
expect_same_file "$WORK_DIR/opened.anim" "$WORK_DIR/undone.anim" "undoing Film Settings"
key_in "$MODEL_WIN" ctrl+shift+z
echo "Film Settings typed: $(sed -n 3,4p "$WORK_DIR/set.anim" | tr '\n' ' ')and undone in one step"

progress=$(render_film "$WORK_DIR/film.apng")
wait_window_gone "$progress"
wait_for_report "Render Film" "modeler: wrote the film $WORK_DIR/film.apng, 80 frames"
"$MODELER" --animation "$WORK_DIR/set.anim" --render "$WORK_DIR/command.apng" --quiet ||
  fail "the command line could not render set.anim"
frame_sums "$WORK_DIR/film.apng" >"$WORK_DIR/film.sums"
frame_sums "$WORK_DIR/command.apng" >"$WORK_DIR/command.sums"
[ "$(wc -l <"$WORK_DIR/film.sums")" -eq 80 ] || fail "the film has $(wc -l <"$WORK_DIR/film.sums") frames, not 80"
cmp -s "$WORK_DIR/film.sums" "$WORK_DIR/command.sums" ||
  fail "the window's film differs from modeler --animation's:"$'\n'"$(diff "$WORK_DIR/film.sums" "$WORK_DIR/command.sums" | head -n 4)"
read -r width height rate < <(ffprobe -v error -show_entries stream=width,height,avg_frame_rate -of csv=p=0 "$WORK_DIR/film.apng" | tr , ' ')
[ "$width $height $rate" = "160 120 25/1" ] || fail "the film is $width x $height at $rate"
echo "Render Film wrote 80 frames of 160x120 at 25/s, the command line's frames"

# A long film: the windows answer while it renders, and Cancel leaves nothing.
mkdir "$WORK_DIR/long"
printf 'animation 1\nlength 100000\nsize 320x240\nkey 1\n0 0 -20 0 0 0 0\nkey 100000\n0 6.28 -20 0 0 0 0\n' >"$WORK_DIR/long.anim"
open_animation "$WORK_DIR/long.anim"
progress=$(render_film "$WORK_DIR/long/long.mp4")
deadline=$((SECONDS + WAIT_SECONDS))
until ls -A "$WORK_DIR/long" | grep -q '^\.long\.mp4\.'; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no temporary of the film while it renders: [$(ls -A "$WORK_DIR/long")]"
  sleep 0.1
done
pose_on_release >/dev/null
expect_alive "a release in the view while the film renders"
xdotool search --onlyvisible --name '^Rendering Film$' >/dev/null || fail "the film ended before Cancel"
click_in "$progress" "${CANCEL_BUTTON[@]}"
wait_window_gone "$progress"
wait_for_report "Cancel" "modeler: the film $WORK_DIR/long/long.mp4 was cancelled; nothing was written"
[ -z "$(ls -A "$WORK_DIR/long")" ] || fail "Cancel left [$(ls -A "$WORK_DIR/long")]"
echo "a long film: the view answered while it rendered, and Cancel left nothing"
exit_through_menu
