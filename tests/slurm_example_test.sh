#!/usr/bin/env bash
# examples/slurm/render-frames.sbatch run as Slurm runs a task (its
# variables set, a copy of the script run from a spool folder), with no
# MODELER and no modeler on the PATH: submitted from a folder of a
# checkout that `bash scripts/run` built, it finds build/modeler there, and
# the array's tasks write the whole film's frames with --shard auto, each
# task's log reaching "Progress: 100%"; MODELER, when set, is the program
# run, with the options given; with none to be found it says so and exits
# 127.
set -euo pipefail
modeler=${1:?usage: slurm_example_test.sh MODELER}
source=${MODELER_SOURCE_DIR:?MODELER_SOURCE_DIR names the source tree}
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/checkout/build" "$work/checkout/films/frames" "$work/whole" "$work/spool" \
  "$work/tools" "$work/elsewhere"
ln -s "$modeler" "$work/checkout/build/modeler"
cp "$source/examples/slurm/render-frames.sbatch" "$work/spool/slurm_script"
# A PATH with what the script needs and no modeler.
for tool in bash dirname cat; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done

film=(--size 48x36 --quality low --frames 7)
env -u DISPLAY "$modeler" --quiet "${film[@]}" --render "$work/whole/f-%02d.png"

# Task $1 of the array 3-5, submitted from folder $2.
task() {
  env -u MODELER -u DISPLAY PATH="$work/tools" SLURM_SUBMIT_DIR="$2" \
    SLURM_ARRAY_TASK_ID=$(($1 + 2)) SLURM_ARRAY_TASK_MIN=3 SLURM_ARRAY_TASK_COUNT=3 \
    bash "$work/spool/slurm_script" "${film[@]}" --render frames/f-%02d.png
}

for index in 1 2 3; do
  status=0
  task "$index" "$work/checkout/films" >"$work/task-$index.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "task $index exited with $status: $(cat "$work/task-$index.log")"
  [ "$(tail -n 1 "$work/task-$index.log" | cut -d ' ' -f 1-2)" = "Progress: 100%" ] ||
    fail "task $index's log does not end at 100%: $(cat "$work/task-$index.log")"
  grep -qx "Progress: 0%" "$work/task-$index.log" || fail "task $index's log does not start at 0%"
done
[ "$(ls "$work/checkout/films/frames")" = "$(ls "$work/whole")" ] ||
  fail "the tasks wrote $(ls "$work/checkout/films/frames" | tr '\n' ' '), not $(ls "$work/whole" | tr '\n' ' ')"
for frame in "$work"/whole/*; do
  cmp -s "$frame" "$work/checkout/films/frames/${frame##*/}" || fail "${frame##*/} is not the whole run's"
done

# MODELER, when set, is the program, given the task's options.
printf '#!/bin/bash\necho "$@" >"%s"\n' "$work/arguments" >"$work/tools/my-modeler"
chmod +x "$work/tools/my-modeler"
MODELER=$work/tools/my-modeler PATH="$work/tools" SLURM_SUBMIT_DIR="$work/elsewhere" \
  bash "$work/spool/slurm_script" --frames 7 --render f-%02d.png ||
  fail "the script with MODELER set exited with $?"
[ "$(cat "$work/arguments")" = "--shard auto --quiet --progress percent --frames 7 --render f-%02d.png" ] ||
  fail "MODELER was run with: $(cat "$work/arguments")"

# Nowhere to find it: one line that says where it looked, and status 127.
status=0
task 1 "$work/elsewhere" >"$work/none.log" 2>&1 || status=$?
[ "$status" -eq 127 ] || fail "with no modeler to find the script exited with $status: $(cat "$work/none.log")"
grep -q "^render-frames.sbatch: no modeler: .*looked in $work/elsewhere" "$work/none.log" ||
  fail "with no modeler to find it said: $(cat "$work/none.log")"
echo "PASS: the Slurm example finds build/modeler, writes the film's shards and logs progress to 100%"
