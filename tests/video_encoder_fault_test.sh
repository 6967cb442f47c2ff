#!/usr/bin/env bash
# A codec that fails in the middle of a video, as opposed to a full disk:
# tests/encoder_fault/failing_encoder.cpp refuses one frame. The run exits
# 1 with one line naming the video and the codec's reason, and leaves no
# file and no temporary, whether the frame fails as it is added (MP4,
# WebM, APNG) or as the film ends (a GIF, encoded once its palette is
# known).
#
#   tests/video_encoder_fault_test.sh MODELER FAILING_ENCODER.so
set -euo pipefail
modeler=${1:?usage: video_encoder_fault_test.sh MODELER FAILING_ENCODER.so}
failing=${2:?usage: video_encoder_fault_test.sh MODELER FAILING_ENCODER.so}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A sanitizer's runtime must stay the first library loaded.
preload=$(ldd "$modeler" | awk '/libasan|libubsan/ { printf "%s ", $3 }')$failing

for suffix in mp4 webm gif apng; do
  folder="$work/$suffix"
  mkdir "$folder"
  status=0
  FAILING_FRAME=12 LD_PRELOAD=$preload LIBGL_ALWAYS_SOFTWARE=1 \
    "$modeler" --frames 30 --size 64x48 --quiet --render "$folder/film.$suffix" 2>"$work/$suffix.err" ||
    status=$?
  [ "$status" -eq 1 ] || fail "a $suffix video whose codec fails: exit status $status, not 1: $(cat "$work/$suffix.err")"
  [ "$(cat "$work/$suffix.err")" = "modeler: $folder/film.$suffix: Generic error in an external library" ] ||
    fail "a $suffix video whose codec fails said: $(cat "$work/$suffix.err")"
  [ -z "$(ls -A "$folder")" ] || fail "a $suffix video whose codec fails left [$(ls -A "$folder")]"
  # The same run with every frame taken writes the video.
  LD_PRELOAD=$preload LIBGL_ALWAYS_SOFTWARE=1 "$modeler" --frames 30 --size 64x48 --quiet \
    --render "$folder/film.$suffix" || fail "the $suffix video failed with no frame refused"
  [ "$(ls -A "$folder")" = "film.$suffix" ] || fail "the $suffix video left [$(ls -A "$folder")]"
done
echo "PASS: mp4, webm, gif and apng whose codec refuses frame 12 exit 1 and leave nothing"
