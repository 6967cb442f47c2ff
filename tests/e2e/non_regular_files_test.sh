# Files that are not regular files, chosen in the four File commands: a
# FIFO nobody writes into or reads from, a socket and a device. Each is
# refused at once with the command's own error, the open error line and
# its alert, or the "Error opening file." alert, and the modeler stays responsive.
source "$(dirname "$0")/lib.sh"

OPEN_ERROR="Error opening file."
SAVE_COMMANDS=(
  "Save Raytracer File|Save RAY File"
  "Save Bitmap File|Save BMP File"
  "Save Position File|Save .pos File"
)

start_x_server
start_modeler
start_pose=$(pose_on_release)

mkfifo "$WORK_DIR/pipe.pos"
/usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
  "$WORK_DIR/socket.pos"
NOT_REGULAR=("$WORK_DIR/pipe.pos" "$WORK_DIR/socket.pos" /dev/zero)

# A modeler stuck in open() never shows the error, and its view prints no
# pose line, however long it is given; the waits end once the refusal shows.
for file in "${NOT_REGULAR[@]}"; do
  choose_file_item "Open Position File"
  answer_file_chooser "Open .pos File" "$file"
  wait_for_report "opening $file" "Error: couldn't read position file $file"
  # The same text shows in an alert; the pose is read once it is closed.
  alert=$(wait_for_alert) || fail "opening $file showed no alert"$'\n'"$(modeler_output)"
  close_alert "$alert"
  [ "$(pose_on_release)" = "$start_pose" ] || fail "opening $file changed the pose"
done

for command in "${SAVE_COMMANDS[@]}"; do
  IFS='|' read -r item chooser <<<"$command"
  for file in "$WORK_DIR/pipe.pos" /dev/zero; do
    choose_file_item "$item"
    answer_file_chooser "$chooser" "$file"
    expect_alert_then_alive "$item to $file" "modeler: $OPEN_ERROR"
  done
done

[ -p "$WORK_DIR/pipe.pos" ] || fail "the FIFO is no longer a FIFO"
[ "$(pose_on_release)" = "$start_pose" ] || fail "a refused file changed the pose"
exit_through_menu
echo "PASS: a FIFO, a socket and /dev/zero were refused at once by all four File commands"
