#!/usr/bin/env bash
# The program's arguments, run as a user types them: --help and --version;
# the runs that write pictures, scene files and frames with DISPLAY unset;
# and FILE.pos, which the windows start with, as Open Position File opens
# it. Its refusals are the cases of command_line_cases.txt.
source "$(dirname "$0")/lib.sh"
root=${MODELER_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
pose="$root/examples/bow.pos"
out=$WORK_DIR/out
mkdir -p "$out"

# Runs the modeler with DISPLAY unset; sets CODE, OUT and ERR.
run() {
  CODE=0
  env -u DISPLAY "$MODELER" "$@" >"$WORK_DIR/run.out" 2>"$WORK_DIR/run.err" </dev/null || CODE=$?
  OUT=$(cat "$WORK_DIR/run.out")
  ERR=$(grep -v '^Ray file format output is buggy (tamo)$' "$WORK_DIR/run.err" || true)
}

# --help: every option at the start of a line of its own, on standard output.
run --help
[ "$CODE" -eq 0 ] || fail "--help: exit status $CODE"
[ -z "$ERR" ] || fail "--help wrote on standard error: $ERR"
for option in --help -h --version -o --render --ray --pose --size --quality --mode --frames --first --last --shard -q --quiet --no-overwrite FILE.pos; do
  grep -qE "^ +$option([ ,]|\$)" <<<"$OUT" || grep -qE "^ +-[a-z], $option( |\$)" <<<"$OUT" ||
    grep -qE "^ +--help, $option " <<<"$OUT" ||
    fail "--help does not list $option"$'\n'"$OUT"
done
run -h
[ "$CODE" -eq 0 ] && [[ "$OUT" == Usage:* ]] || fail "-h: exit status $CODE, printed: $OUT"
run --version
[ "$CODE" -eq 0 ] && [ "$OUT" = "modeler (TORVEL Modeler) 1.0.0" ] && [ -z "$ERR" ] ||
  fail "--version: exit status $CODE, printed: $OUT / $ERR"

# Help that cannot be written has not been given.
code=0
env -u DISPLAY "$MODELER" --help >/dev/full 2>"$WORK_DIR/run.err" || code=$?
[ "$code" -eq 1 ] && [ "$(cat "$WORK_DIR/run.err")" = "modeler: cannot write to standard output" ] ||
  fail "--help into a full disk: exit status $code, said: $(cat "$WORK_DIR/run.err")"

# The refusals, a bad option or value, outputs that clash and files that
# cannot be written, are cases of their own: command_line_cases.txt.

# A position file that cannot be read stops the run, with its line and
# one that says why.
run --pose "$out/none.pos" --render "$out/a.png"
[ "$CODE" -eq 1 ] && [ "$ERR" = "Error: couldn't read position file $out/none.pos"$'\n'"modeler: $out/none.pos: no such file" ] ||
  fail "--pose of a missing file: exit status $CODE, said: $ERR"
[ ! -e "$out/a.png" ] || fail "--pose of a missing file still wrote the picture"
# One whose reading stops early poses what it read and says where it stopped.
printf '0.2 3.141593 -20 0 0 0 0\n0 30\n4 abc\n5 10\n' >"$out/early.pos"
run "$out/early.pos" --render "$out/a.png"
[ "$CODE" -eq 0 ] && [ -s "$out/a.png" ] &&
  [ "$ERR" = "modeler: $out/early.pos: line 3: reading stopped at 'abc'; later lines are ignored" ] ||
  fail "a FILE.pos that stops early: exit status $CODE, said: $ERR"
rm -f "$out/a.png" "$out/early.pos"

# Pictures of every format and size, without a display.
run "$pose" --size 3840x2160 --quality high --mode flat --render "$out/big.png" --ray "$out/big.ray"
[ "$CODE" -eq 0 ] || fail "a 3840x2160 picture: exit status $CODE ($ERR)"
read_png='import sys
from PIL import Image
image = Image.open(sys.argv[1])
image.load()
print("%dx%d %s" % (image.size + (image.mode,)))'
size=$(/usr/bin/python3 -c "$read_png" "$out/big.png") || fail "PIL cannot read the 3840x2160 PNG"
[ "$size" = "3840x2160 RGB" ] || fail "the 3840x2160 PNG is $size"
[ "$(head -n 1 "$out/big.ray")" = "ZRN-raytracer 1.0" ] || fail "the scene file has no header"

# A DISPLAY that names no X server, or is no display name at all, does not
# stop a run that opens no window: the same picture comes out.
for display in :917 nonsense '[::1]:3'; do
  CODE=0
  DISPLAY=$display "$MODELER" "$pose" --size 3840x2160 --quality high --mode flat \
    --render "$out/displayed.png" 2>"$WORK_DIR/run.err" </dev/null || CODE=$?
  [ "$CODE" -eq 0 ] || fail "DISPLAY=$display: exit status $CODE ($(cat "$WORK_DIR/run.err"))"
  cmp -s "$out/big.png" "$out/displayed.png" || fail "DISPLAY=$display: another picture"
  rm "$out/displayed.png"
done

# Frames: one picture and one scene file per step, the progress line per
# frame on a standard error that is no terminal.
run --pose "$pose" --frames 5 --render "$out/film-%04d.png" --ray "$out/film-%04d.ray"
[ "$CODE" -eq 0 ] || fail "--frames 5: exit status $CODE ($ERR)"
[ "$(cd "$out" && ls film-*)" = "$(printf 'film-%04d.png\nfilm-%04d.ray\n' 1 1 2 2 3 3 4 4 5 5)" ] ||
  fail "--frames 5 wrote: $(ls "$out")"
[ "$(printf '%s\n' "$ERR" | tail -n 1)" = "frame 5/5: $out/film-0005.png" ] ||
  fail "--frames 5: the progress said: $ERR"
cmp -s "$out/film-0001.png" "$out/film-0005.png" && fail "frames 1 and 5 are the same picture"

# Standard output: the frames one PNG after another, each the file that
# --render FILE writes, read by a PNG reader from a pipe; -o is --render.
# The progress and the scene writer's notice stay on standard error.
run --pose "$pose" --frames 3 -o "$out/piped-%d.png"
[ "$CODE" -eq 0 ] || fail "-o: exit status $CODE ($ERR)"
code=0
env -u DISPLAY "$MODELER" --pose "$pose" --frames 3 --render - --ray "$out/piped-%d.ray" \
  2>"$WORK_DIR/run.err" </dev/null | cat >"$WORK_DIR/piped.pngs" || code=$?
[ "$code" -eq 0 ] || fail "--render - into a pipe: exit status $code ($(cat "$WORK_DIR/run.err"))"
cat "$out"/piped-{1,2,3}.png | cmp -s - "$WORK_DIR/piped.pngs" ||
  fail "--render - wrote other bytes than the three files"
[ "$(grep -c 'tamo' "$WORK_DIR/run.err")" -eq 1 ] ||
  fail "the scene writer's notice is not said once: $(cat "$WORK_DIR/run.err")"
[ "$(grep -c '^frame [123]/3: standard output$' "$WORK_DIR/run.err")" -eq 3 ] ||
  fail "--render -: the progress said: $(cat "$WORK_DIR/run.err")"
read_pngs='import sys
from PIL import Image
data = sys.stdin.buffer.read()
signature = bytes([137]) + b"PNG"
starts = [i for i in range(len(data)) if data.startswith(signature, i)]
sizes = []
for i, start in enumerate(starts):
    end = starts[i + 1] if i + 1 < len(starts) else len(data)
    import io
    image = Image.open(io.BytesIO(data[start:end]))
    image.load()
    sizes.append("%dx%d" % image.size)
print(" ".join(sizes))'
sizes=$(env -u DISPLAY "$MODELER" --frames 2 --size 32x24 --render - 2>/dev/null | /usr/bin/python3 -c "$read_pngs") ||
  fail "a PNG reader cannot read what --render - sends down a pipe"
[ "$sizes" = "32x24 32x24" ] || fail "--render - sent pictures of $sizes"
env -u DISPLAY "$MODELER" --pose "$pose" --frames 2 --ray - 2>/dev/null |
  cmp -s - <(cat "$out"/piped-{1,2}.ray) || fail "--ray - wrote other bytes than the scene files"

# --quiet: nothing on standard error when all goes well, the failures'
# lines alone when it does not.
for quiet in -q --quiet; do
  code=0
  env -u DISPLAY "$MODELER" $quiet --frames 3 --render "$out/q-%d.png" --ray "$out/q-%d.ray" \
    >"$WORK_DIR/run.out" 2>"$WORK_DIR/run.err" || code=$?
  [ "$code" -eq 0 ] && [ ! -s "$WORK_DIR/run.err" ] && [ ! -s "$WORK_DIR/run.out" ] ||
    fail "$quiet: exit status $code, said: $(cat "$WORK_DIR/run.err" "$WORK_DIR/run.out")"
  run $quiet --frames 3 --render "$out/missing/q-%d.png"
  # Two pictures are saved at once, and workers draw frames side by side:
  # each frame tried is named, in frame order.
  [ "$CODE" -eq 1 ] && [[ "$(head -n 1 <<<"$ERR")" == "modeler: $out/missing/q-1.png: "*"the folder $out/missing does not exist" ]] &&
    [ "$(grep -vc "^modeler: $out/missing/q-[123].png: .*the folder $out/missing does not exist\$" <<<"$ERR")" -eq 0 ] &&
    [ "$(grep -o 'q-[123]' <<<"$ERR" | sort -c 2>&1)" = "" ] ||
    fail "$quiet with a missing folder: exit status $CODE, said: $ERR"
done

# On a terminal the progress is one bar, redrawn in place.
if command -v script >/dev/null; then
  tty=$WORK_DIR/tty.txt
  script -qec "env -u DISPLAY '$MODELER' --frames 3 --render '$out/t-%d.bmp' 2>&1 >/dev/null" \
    /dev/null >"$tty" </dev/null || fail "--frames on a terminal failed: $(cat "$tty")"
  grep -q $'\r\[##########.*\] 3/3' "$tty" || fail "no bar on a terminal: $(cat -A "$tty")"
  grep -qE '\] 3/3 [0-9]+\.[0-9] frames/s, [0-9]+:[0-9]{2} left ' "$tty" ||
    fail "the bar shows no rate and time left: $(cat -A "$tty")"
  # Pictures are not sent to a terminal.
  code=0
  script -qec "env -u DISPLAY '$MODELER' --render -" /dev/null >"$tty" </dev/null || code=$?
  grep -q "^modeler: standard output: it is a terminal" "$tty" ||
    fail "--render - on a terminal said: $(cat -A "$tty")"
  [ "$(grep -c '' "$tty")" -eq 1 ] || fail "the bar took more than one line: $(cat -A "$tty")"
fi

# FILE.pos starts the windows in that pose: the Model window shows what
# --render draws of it. A file that cannot be read: its line, the alert,
# and the default pose.
start_x_server
run --pose "$pose" --render "$out/posed.png"
run --render "$out/default.png"
start_with() {
  "$MODELER" "$@" >"$WORK_DIR/stdout" 2>"$WORK_DIR/stderr" &
  MODELER_PID=$!
  MODEL_WIN=$(xdotool search --sync --onlyvisible --name '^Model$' | head -n 1)
}
start_with "$pose"
settled_screenshot_model "$WORK_DIR/window.png"
differ=$(file_check differing "$WORK_DIR/window.png" "$out/posed.png")
[ "$differ" = 0 ] || fail "the window started with $pose differs from its picture in $differ pixels"
kill "$MODELER_PID"; wait "$MODELER_PID" 2>/dev/null || true; MODELER_PID=""

start_with "$out/none.pos"
wait_for_report "an unreadable FILE.pos" "Error: couldn't read position file $out/none.pos"
alert=$(wait_for_alert 20)
[ "$(cat "$WORK_DIR/stderr")" = "Error: couldn't read position file $out/none.pos"$'\n'"modeler: $out/none.pos: no such file" ] ||
  fail "an unreadable FILE.pos said: $(cat "$WORK_DIR/stderr")"
close_alert "$alert"
expect_alive "the alert closed"
settled_screenshot_model "$WORK_DIR/window.png"
differ=$(file_check differing "$WORK_DIR/window.png" "$out/default.png")
[ "$differ" = 0 ] || fail "after an unreadable FILE.pos the window differs from the default pose in $differ pixels"
echo "PASS: the command line's options, errors, pictures, frames and FILE.pos"
