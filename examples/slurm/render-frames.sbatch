#!/bin/bash
# One shard of a film per task of a Slurm job array: task I of K renders
# shard I/K of the frames, so the K tasks together write every frame once,
# each the same file a whole run writes. Submit it with the film's options:
#
#   mkdir -p frames
#   sbatch --array=1-8 examples/slurm/render-frames.sbatch \
#       --pose examples/wave.pos --size 1920x1080 --frames 400 \
#       --render frames/wave-%04d.png
#
# Each task runs in the folder it was submitted from and ends with the
# modeler's exit status (1 for a file it could not write, 128 + N when
# signal N stopped it), which is the task's state in sacct. A task that is
# run again after a failure can add --no-overwrite to keep what is there.
# MODELER names the program when it is not `modeler` on the PATH.
#SBATCH --job-name=modeler-frames
#SBATCH --output=modeler-frames-%A_%a.log
#SBATCH --cpus-per-task=1
set -euo pipefail
cd "${SLURM_SUBMIT_DIR:-.}"
exec "${MODELER:-modeler}" --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" --quiet "$@"
