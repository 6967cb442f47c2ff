// The shard a scheduler hands this process, for --shard auto and
// --shard auto/N: a Slurm job array's task, or a Kubernetes indexed job's
// completion index, read from the variables they set for each task.
#pragma once

#include <functional>
#include <string>

// An environment variable's value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// True when --shard's value asks for the scheduler's task: "auto" or "auto/...".
bool namesSchedulerShard(const char* text);

// Shard `index` of `count` from the variables `lookup` finds: for "auto"
// task SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1 of
// SLURM_ARRAY_TASK_COUNT; for "auto/N" task JOB_COMPLETION_INDEX + 1 of N,
// else the Slurm task of N. An empty string, or the line that names the
// variables looked for when they are missing or contradict each other.
std::string schedulerShard(const char* text, const EnvironmentLookup& lookup, int& index,
                           int& count);
