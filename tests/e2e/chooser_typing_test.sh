#!/usr/bin/env bash
# A person types a name into each File command's chooser, key by key, and
# the command uses exactly that name: a bare name (in the folder the chooser
# shows), a name with a space, a UTF-8 name, a relative path, a full path,
# a name typed after selecting all and deleting, folders typed in front of
# a name, slowly and quickly, a name that begins another file's name; and
# Return at once in a chooser uses the name typed last in it again.
source "$(dirname "$0")/lib.sh"

# One case a line: keys to press before typing (or -), the name typed, the
# delay between keys in ms, and the file it must name, under $WORK_DIR.
# The choosers start in start/; a relative path into sub/ leaves the chooser
# showing sub/, where the next bare name goes, except in the bitmap chooser,
# which starts in the working folder every time; "../" from elsewhere/ or
# start/ is the same folder. {} is the suffix.
CASES='-|bare.{}|300|start/bare.{}
-|with space.{}|1|start/with space.{}
-|ünïcødé ñame.{}|12|start/ünïcødé ñame.{}
ctrl+a BackSpace|cleared.{}|12|start/cleared.{}
-|sub/relative.{}|12|start/sub/relative.{}
-|in shown folder.{}|12|start/sub/in shown folder.{}
-|WORK_DIR/elsewhere/full.{}|12|elsewhere/full.{}
-|../up.{}|12|up.{}'
BITMAP_IN_SHOWN_FOLDER="start/in shown folder.bmp"

# The cases with the suffix $1 and $WORK_DIR filled in.
cases_for() {
  sed -e "s/{}/$1/g" -e "s|WORK_DIR|$WORK_DIR|g" <<<"$CASES"
}

# Types the case's name into the chooser $1 opened by menu item $2: first
# the keys $3 (unless -), then $4 with $5 ms between keys, then Return.
type_into_chooser() {
  local title=$1 item=$2 keys=$3 name=$4 delay=$5 chooser
  choose_file_item "$item"
  chooser=$(wait_for_window "$title")
  xdotool windowfocus --sync "$chooser"
  [ "$keys" = - ] || xdotool key $keys
  answer_file_chooser "$title" "$name" "$delay"
  expect_alive "typing [$name] into $title"
  [ -z "$(shown_alert)" ] || fail "typing [$name] into $title showed an alert"$'\n'"$(modeler_output)"
}

# The name each save wrote, once it is a whole file of its kind.
expect_saved() {
  local path=$1 suffix=$2 typed=$3
  local check=("$suffix" "$path")
  [ "$suffix" = bmp ] && check+=("$WORK_DIR/view.png")
  wait_for_file_check "${check[@]}" >/dev/null ||
    fail "typed [$typed]: no $suffix file $path; written: $(find "$WORK_DIR" -newer "$WORK_DIR/display" -type f -name "*.$suffix")"
}

# Runs every case through the save command of menu item $1, chooser $2,
# suffix $3, then Return at once in it, which must write the last file again.
check_save_command() {
  local item=$1 title=$2 suffix=$3 keys name delay expected last
  while IFS='|' read -r keys name delay expected; do
    [ "$title" = "Save BMP File" ] && [ "$expected" = "start/sub/in shown folder.bmp" ] &&
      expected=$BITMAP_IN_SHOWN_FOLDER
    type_into_chooser "$title" "$item" "$keys" "$name" "$delay"
    expect_saved "$WORK_DIR/$expected" "$suffix" "$name"
    last="$WORK_DIR/$expected"
  done < <(cases_for "$suffix")
  rm "$last"
  choose_file_item "$item"
  [ "$(file_chooser_input "$title")" = "$last" ] || fail "$title does not show the name typed last, $last"
  answer_file_chooser "$title" ""
  expect_saved "$last" "$suffix" "(Return at once)"
}

# A position file that poses control 0 (Torso Twist) at $2 degrees.
write_pose() {
  printf '0.2 3.141593 -20 0 0 0 0\n0 %s\n' "$2" >"$1"
}

MODELER=$(realpath "$MODELER")
mkdir -p "$WORK_DIR/start/sub" "$WORK_DIR/elsewhere"
cd "$WORK_DIR/start"
start_x_server
map_typed_letters "$CASES"
start_modeler
settled_screenshot_model "$WORK_DIR/view.png"

check_save_command "Save Raytracer File" "Save RAY File" ray
check_save_command "Save Bitmap File" "Save BMP File" bmp
check_save_command "Save Position File" "Save .pos File" pos

# Folders typed in front of a name typed first: the chooser follows them,
# the name stays behind the cursor. The chooser shows $WORK_DIR by now.
choose_file_item "Save Position File"
chooser=$(wait_for_window "Save .pos File")
xdotool windowfocus --sync "$chooser"
xdotool type "moved.pos"
xdotool key $(printf 'Left %.0s' $(seq 9))
answer_file_chooser "Save .pos File" "start/sub/"
expect_saved "$WORK_DIR/start/sub/moved.pos" pos "moved.pos, then start/sub/ in front of it"

# A name that begins another file's name, typed at once and slowly: Return
# saves under the name typed and leaves the other file as it was, although
# the chooser would complete the name to it.
printf 'a file to keep\n' >"$WORK_DIR/start/taken2.pos"
for delay in 12 300; do
  choose_file_item "Save Position File"
  answer_file_chooser "Save .pos File" "$WORK_DIR/start/taken" "$delay"
  expect_saved "$WORK_DIR/start/taken" pos "taken, beside taken2.pos"
  [ "$(cat "$WORK_DIR/start/taken2.pos")" = "a file to keep" ] ||
    fail "typing [taken] and Return went over taken2.pos"
  rm "$WORK_DIR/start/taken"
done

# Opening: each name holds a pose of its own, which the view must take.
find "$WORK_DIR" -name '*.pos' -delete
twist=0
while IFS='|' read -r keys name delay expected; do
  twist=$((twist + 10))
  write_pose "$WORK_DIR/$expected" "$twist"
  type_into_chooser "Open .pos File" "Open Position File" "$keys" "$name" "$delay"
  pose=$(pose_on_release)
  [ "${pose%%,*}" = "{$twist" ] || fail "typed [$name] into Open .pos File: pose $pose, not Torso Twist $twist"$'\n'"$(modeler_output)"
  last="$WORK_DIR/$expected"
done < <(cases_for pos)
# Return at once opens the last one again, after the pose was changed.
write_pose "$last" 5
choose_file_item "Open Position File"
answer_file_chooser "Open .pos File" ""
pose=$(pose_on_release)
[ "${pose%%,*}" = "{5" ] || fail "Return at once in Open .pos File did not open $last again: $pose"

exit_through_menu
echo "PASS: every chooser takes each kind of typed name, at any speed, and keeps the last"
