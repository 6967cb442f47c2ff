#!/bin/bash
# One shard of a film per task of a Slurm job array: with --shard auto,
# task I of K renders shard I/K of the frames, so the K tasks together
# write every frame once, each the same file a whole run writes. Submit it
# with the film's options, from the folder the film's paths are relative to:
#
#   mkdir -p frames
#   sbatch --array=1-8 examples/slurm/render-frames.sbatch \
#       --pose examples/wave.pos --size 1920x1080 --frames 400 \
#       --render frames/wave-%04d.png
#
# Each task runs in the folder it was submitted from, logs a line
# "Progress: P% - frame K of N ..." after each of its frames (P reaches 100
# as the task ends) into modeler-frames-JOB_TASK.log there, and ends with
# the modeler's exit status, which is the task's state in sacct: 1 (a file
# could not be read or written) and 128 + N (signal N stopped it) are worth
# running again, best with --no-overwrite to keep what is done; 2 (the
# command is wrong) never is.
#
# The program is $MODELER when it is set, else `modeler` on the PATH, else
# build/modeler of the checkout the job was submitted from (or from a
# folder inside it), as `bash scripts/run` builds it.
#SBATCH --job-name=modeler-frames
#SBATCH --output=modeler-frames-%A_%a.log
#SBATCH --cpus-per-task=1
set -euo pipefail
submitted=${SLURM_SUBMIT_DIR:-$PWD}
cd "$submitted"

# build/modeler in the folder or the nearest folder above it that has one.
built_modeler() {
  local folder=$1
  while :; do
    [ -x "$folder/build/modeler" ] && { echo "$folder/build/modeler"; return 0; }
    [ "$folder" = / ] && return 1
    folder=$(dirname "$folder")
  done
}

if [ -n "${MODELER:-}" ]; then
  modeler=$MODELER
elif command -v modeler >/dev/null; then
  modeler=modeler
elif ! modeler=$(built_modeler "$submitted"); then
  echo "render-frames.sbatch: no modeler: set MODELER, install it on the PATH, or submit from a checkout where 'bash scripts/run' built build/modeler (looked in $submitted and the folders above it)" >&2
  exit 127
fi
exec "$modeler" --shard auto --quiet --progress percent "$@"
