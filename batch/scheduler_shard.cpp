/*
 * Turns the variables of a Slurm array or a Kubernetes indexed job into a shard numbered from 1.
 * schedulerShard picks the source by the option's text and by which variables are set, while
 * slurmTask and gapProblem do the Slurm arithmetic and checks. Those two hand back an empty string
 * for success or a whole line for the user, so the first problem found ends the work.
 */
#include "batch/scheduler_shard.h"

#include <cstring>

#include "batch/option_values.h"

namespace {

const char* const SLURM_TASK = "SLURM_ARRAY_TASK_ID";
const char* const SLURM_FIRST_TASK = "SLURM_ARRAY_TASK_MIN";
const char* const SLURM_TASK_COUNT = "SLURM_ARRAY_TASK_COUNT";
const char* const SLURM_LAST_TASK = "SLURM_ARRAY_TASK_MAX";
// Kubernetes numbers an indexed job's pods from 0.
const char* const KUBERNETES_INDEX = "JOB_COMPLETION_INDEX";

// A variable that holds a count; false, with the line that says so, when
// it holds anything else.
bool readVariable(const EnvironmentLookup& lookup, const char* name, int& value,
                  std::string& problem)
{
    const char* text = lookup(name);
    // 0 is let through, since a task id or an array's first task may be 0; a task count of 0 is
    // left for schedulerShard to refuse.
    if (text != nullptr && readWholeCount(text, 0, value))
        return true;
    if (text == nullptr)
        problem = std::string(name) + " is not set";
    else
        problem = std::string(name) + " is '" + text + "', not a task number";
    return false;
}

// A variable set to an empty string counts as set, so it goes on to readVariable instead of being
// reported as missing.
bool isSet(const EnvironmentLookup& lookup, const char* name)
{
    return lookup(name) != nullptr;
}

// The Slurm array's task, from 1: an empty string or the problem.
std::string slurmTask(const std::string& option, const EnvironmentLookup& lookup, int& task)
{
    int id = 0;
    int first = 0;
    std::string problem;
    if (!readVariable(lookup, SLURM_TASK, id, problem) ||
        !readVariable(lookup, SLURM_FIRST_TASK, first, problem))
        return option + ": " + problem;
    // An id under the first task would come out as shard 0 or less.
    if (id < first)
        return option + ": " + SLURM_TASK + " " + std::to_string(id) + " is below " +
               SLURM_FIRST_TASK + " " + std::to_string(first);
    // In an array of tasks 5 to 8, task 7 becomes 7 - 5 + 1 = 3, the third of four.
    task = id - first + 1;
    return std::string();
}

// An array with steps or gaps (--array=1-9:2) numbers its tasks past its
// count, so no shard is meant for each: every task is refused, not only
// those numbered past the count; an empty string or the problem.
std::string gapProblem(const std::string& option, const EnvironmentLookup& lookup, int count)
{
    int first = 0;
    int last = 0;
    std::string problem;
    // Without the last task there is no range to compare, and only schedulerShard's own check on
    // `index` and `count` remains.
    if (!isSet(lookup, SLURM_LAST_TASK))
        return std::string();
    if (!readVariable(lookup, SLURM_FIRST_TASK, first, problem) ||
        !readVariable(lookup, SLURM_LAST_TASK, last, problem))
        return option + ": " + problem;
    // --array=1-9:2 runs tasks 1, 3, 5, 7 and 9: the range is 9 - 1 + 1 = 9 but the count is 5, so
    // even task 3, which would fit as shard 3 of 5, is refused. The wider type keeps the sum from
    // overflowing.
    if (static_cast<long long>(last) - first + 1 == count)
        return std::string();
    return option + ": tasks " + std::to_string(first) + " to " + std::to_string(last) + " (" +
           SLURM_FIRST_TASK + " to " + SLURM_LAST_TASK + ") are not " + std::to_string(count) +
           " tasks; an array with steps or gaps has no shard for each task";
}

}  // namespace

bool namesSchedulerShard(const char* text)
{
    return std::strcmp(text, "auto") == 0 || std::strncmp(text, "auto/", 5) == 0;
}

// `text` must be one that namesSchedulerShard accepts, as anything but "auto" is read from its
// sixth character on. `index` and `count` may already be written when a later check fails, so they
// hold a shard only if the returned string is empty.
std::string schedulerShard(const char* text, const EnvironmentLookup& lookup, int& index,
                           int& count)
{
    const std::string option = std::string("--shard ") + text;
    if (std::strcmp(text, "auto") == 0) {
        if (!isSet(lookup, SLURM_TASK) || !isSet(lookup, SLURM_FIRST_TASK) ||
            !isSet(lookup, SLURM_TASK_COUNT))
            return option + " needs " + SLURM_TASK + ", " + SLURM_FIRST_TASK + " and " +
                   SLURM_TASK_COUNT + ", which a Slurm job array sets, and they are not all set";
        std::string problem = slurmTask(option, lookup, index);
        if (!problem.empty())
            return problem;
        if (!readVariable(lookup, SLURM_TASK_COUNT, count, problem))
            return option + ": " + problem;
    } else {
        if (!readWholeCount(text + 5, 1, count))
            return "bad value '" + std::string(text) +
                   "' for --shard: auto/N takes N, the number of tasks, from 1 up";
        // The Kubernetes index wins when Slurm's variables are set too, and returns before any of
        // the Slurm checks below.
        if (isSet(lookup, KUBERNETES_INDEX)) {
            std::string problem;
            if (!readVariable(lookup, KUBERNETES_INDEX, index, problem))
                return option + ": " + problem;
            // Compared while the index still counts from 0: of 8 tasks, index 7 passes and becomes
            // shard 8, and index 8 is refused.
            if (index >= count)
                return option + ": " + KUBERNETES_INDEX + " " + std::to_string(index) +
                       " is not below " + std::to_string(count) + ", the number of tasks";
            ++index;
            return std::string();
        }
        if (!isSet(lookup, SLURM_TASK) || !isSet(lookup, SLURM_FIRST_TASK))
            return option + " needs " + KUBERNETES_INDEX + " (a Kubernetes indexed job) or " +
                   SLURM_TASK + " and " + SLURM_FIRST_TASK +
                   " (a Slurm job array), and neither is set";
        std::string problem = slurmTask(option, lookup, index);
        if (!problem.empty())
            return problem;
        int slurmCount = 0;
        // Slurm's own count is optional for auto/N, but when set it must agree with N, or the
        // tasks would split the film into a different number of parts than there are tasks.
        if (isSet(lookup, SLURM_TASK_COUNT)) {
            if (!readVariable(lookup, SLURM_TASK_COUNT, slurmCount, problem))
                return option + ": " + problem;
            if (slurmCount != count)
                return option + ": " + SLURM_TASK_COUNT + " is " + std::to_string(slurmCount) +
                       ", not " + std::to_string(count);
        }
    }
    // Both Slurm forms come through here, once `index` and `count` are known.
    const std::string gaps = gapProblem(option, lookup, count);
    if (!gaps.empty())
        return gaps;
    if (count < 1 || index > count)
        return option + ": task " + std::to_string(index) + " (" + SLURM_TASK + " - " +
               SLURM_FIRST_TASK + " + 1) is past " + std::to_string(count) +
               " tasks; an array with steps or gaps has no shard for each task";
    return std::string();
}
