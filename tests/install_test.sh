#!/usr/bin/env bash
# Installs the built modeler into a scratch prefix and checks what a desktop
# needs to list it and to open position and animation files in it: the executable, a valid
# desktop entry that takes a file and claims the position files' type, its
# icons, the file type itself (known to shared-mime-info by the .pos suffix,
# with a low weight), the AppStream metadata, the manual page and the
# copyright.
set -euo pipefail
build_dir=${1:?usage: install_test.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
pose_type=application/x-torvel-modeler-pose
animation_type=application/x-torvel-modeler-animation

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/modeler" || fail "no bin/modeler"
entry="$prefix/share/applications/torvel-modeler.desktop"
test -f "$entry" || fail "no desktop entry"
desktop-file-validate "$entry"
grep -qx 'Categories=Graphics;3DGraphics;' "$entry" || fail "categories"
icon=$(sed -n 's/^Icon=//p' "$entry")
test -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no icon $icon"
# The same icon drawn at the usual sizes, each PNG as large as its folder says.
sizes=()
for png in "$prefix"/share/icons/hicolor/*x*/apps/"$icon.png"; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(identify -format '%wx%h' "$png")" = "$size" ] || fail "$png is $(identify -format '%wx%h' "$png"), not $size"
  sizes+=("$size")
done
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [[ " ${sizes[*]} " == *" $size "* ]] || fail "no $size PNG icon: only ${sizes[*]}"
done
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml) || fail "no AppStream metadata in share/metainfo"
grep -qF "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
  fail "$metainfo does not launch $(basename "$entry")"
# A file manager starts the entry with the file's path in place of %f.
grep -qx 'Exec=modeler %f' "$entry" || fail "the entry does not take a file: $(grep '^Exec=' "$entry")"

# The type's definition compiles into a MIME database that maps *.pos to it,
# and the desktop database then names the entry as the type's application.
mime="$prefix/share/mime"
test -f "$mime/packages/torvel-modeler.xml" || fail "no share/mime/packages/torvel-modeler.xml"
# The scratch prefix is named as the data folder, as a desktop would be told of it.
XDG_DATA_DIRS="$prefix/share" update-mime-database "$mime"
grep -qx "10:$pose_type:\*\.pos" "$mime/globs2" ||
  fail "the MIME database maps no *.pos to $pose_type: $(grep -i pos "$mime/globs2" || echo 'no .pos glob')"
test -f "$mime/${pose_type}.xml" || fail "the MIME database has no $pose_type"
grep -qx "10:$animation_type:\*\.anim" "$mime/globs2" ||
  fail "the MIME database maps no *.anim to $animation_type: $(grep -i anim "$mime/globs2" || echo 'no .anim glob')"
update-desktop-database "$prefix/share/applications"
grep -qx "$pose_type=torvel-modeler.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
  fail "the desktop database opens $pose_type with nothing: $(cat "$prefix/share/applications/mimeinfo.cache")"
grep -qx "$animation_type=torvel-modeler.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
  fail "the desktop database opens $animation_type with nothing: $(cat "$prefix/share/applications/mimeinfo.cache")"

page="$prefix/share/man/man1/modeler.1.gz"
test -f "$page" || fail "no share/man/man1/modeler.1.gz"
gzip -t "$page" || fail "$page is no gzip file"
zcat "$page" | grep -q '^\.TH MODELER 1 ' || fail "$page is no manual page modeler(1)"

test -f "$prefix/share/doc/torvel-modeler/copyright" || fail "no share/doc/torvel-modeler/copyright"
for pose in wave bow; do
  test -f "$prefix/share/doc/torvel-modeler/examples/$pose.pos" || fail "no sample pose $pose.pos"
done
test -f "$prefix/share/doc/torvel-modeler/examples/wave.anim" || fail "no sample animation wave.anim"
# The changelog belongs to the Debian package alone.
test ! -e "$prefix/share/doc/torvel-modeler/changelog.gz" || fail "a plain install carries the package's changelog"
# The installed program finds its video encoder in the installed library
# folder, not in the build tree; without it a video is refused in one line
# and nothing is left.
video_library=$(ls "$prefix"/lib/*/torvel-modeler/modeler-video.so "$prefix"/lib/torvel-modeler/modeler-video.so 2>/dev/null | head -n 1 || true)
[ -n "$video_library" ] || fail "no lib/.../torvel-modeler/modeler-video.so"
films=$(mktemp -d "$prefix/films.XXXX")
LIBGL_ALWAYS_SOFTWARE=1 "$prefix/bin/modeler" --frames 3 --size 64x48 --render "$films/film.mp4" 2>"$films/err" ||
  fail "the installed program wrote no video: $(tail -n 1 "$films/err")"
[ "$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$films/film.mp4")" = 3 ] ||
  fail "the installed program's film.mp4 holds no 3 frames"
mv "$video_library" "$video_library.away"
rm "$films/film.mp4"
status=0
LIBGL_ALWAYS_SOFTWARE=1 "$prefix/bin/modeler" --frames 3 --size 64x48 --render "$films/film.mp4" 2>"$films/err" || status=$?
[ "$status" = 1 ] || fail "without its encoder the program exited $status, not 1"
[ "$(cat "$films/err")" = "modeler: $films/film.mp4: the video encoder cannot be loaded (modeler-video.so not found)" ] ||
  fail "without its encoder the program said: $(cat "$films/err")"
[ "$(ls -A "$films")" = err ] || fail "without its encoder the program left: $(ls -A "$films")"
mv "$video_library.away" "$video_library"

echo "installed: bin/modeler, $entry (Exec=modeler %f, $pose_type), icon $icon (SVG and ${sizes[*]}), the .pos and .anim types (weight 10), $(basename "$metainfo"), modeler(1), copyright, sample poses and animation, $(basename "$video_library") found by the installed program"
