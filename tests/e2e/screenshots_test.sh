#!/usr/bin/env bash
# The README's pictures can be made again: the screenshot script poses the
# real program through its own menus and chooser and photographs it. The
# pictures it makes must have the size of the committed ones, stay small and
# show what the committed ones show (screenshot_checks.py): the robot in
# its pose, the selected controls' sliders, the menus' rows.
set -euo pipefail
modeler=${1:?usage: $0 path/to/modeler}
root=${MODELER_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

unset DISPLAY
bash "$root/scripts/screenshots" "$modeler" "$out" >"$out/log" 2>&1 || { cat "$out/log"; echo "FAIL: scripts/screenshots"; exit 1; }
for committed in "$root"/docs/images/*.png; do
  name=$(basename "$committed")
  made="$out/$name"
  [ -f "$made" ] || { echo "FAIL: $name was not made"; exit 1; }
  want=$(identify -format '%wx%h' "$committed")
  got=$(identify -format '%wx%h' "$made")
  [ "$got" = "$want" ] || { echo "FAIL: $name is $got, the committed one $want"; exit 1; }
  size=$(stat -c %s "$made")
  [ "$size" -lt 102400 ] || { echo "FAIL: $name is $size bytes"; exit 1; }
  echo "$name: $got, $size bytes"
  /usr/bin/python3 "$root/tests/e2e/screenshot_checks.py" "$name" "$made" "$committed" ||
    { echo "FAIL: $name does not show what the committed one shows"; exit 1; }
done
echo PASS
