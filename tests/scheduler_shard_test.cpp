// Which shard --shard auto and auto/N take from the variables a scheduler
// sets, and the line that names them when they are missing or disagree.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "batch/scheduler_shard.h"

namespace {

using Environment = std::map<std::string, std::string>;

// One table drives the whole test: each row's made-up environment reaches schedulerShard through a
// lookup function, so the rows need no setenv and cannot affect one another. A row either expects
// a shard or expects a refusal, and its problem field decides which of the two is checked.
TEST(SchedulerShardTest, TakesTheTaskOrNamesTheVariablesLookedFor)
{
    // For a Slurm array the shard is ID - MIN + 1: task 12 of an array from 10 gives 12 - 10 + 1 =
    // 3, of 3. With auto/N, JOB_COMPLETION_INDEX goes first and the shard is the index + 1, so
    // index 3 gives 4 of 4 even beside Slurm variables for tasks 1 to 9, a range that auto/5
    // refuses when they stand alone.
    const struct {
        const char* text;
        // A name left out of the map counts as unset, which differs from one set to an empty
        // value: the first is reported as needed, the second as not a task number.
        Environment environment;
        // Shards count from 1. Rows that expect a refusal hold 0, 0 here, and these are not
        // compared.
        int index, count;     // the shard, when it is taken
        const char* problem;  // a part of the line; null when the shard is taken
    } cases[] = {
        // A Slurm array: --array=1-8 and --array=0-7 number their tasks from their first.
        {"auto", {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 1, 8, nullptr},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "8"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 8, 8, nullptr},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_MIN", "0"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 1, 8, nullptr},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "12"}, {"SLURM_ARRAY_TASK_MIN", "10"}, {"SLURM_ARRAY_TASK_COUNT", "3"}}, 3, 3, nullptr},
        {"auto", {}, 0, 0, "--shard auto needs SLURM_ARRAY_TASK_ID, SLURM_ARRAY_TASK_MIN and SLURM_ARRAY_TASK_COUNT"},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 0, 0, "SLURM_ARRAY_TASK_MIN and SLURM_ARRAY_TASK_COUNT, which a Slurm job array sets"},
        // An indexed job's index is no Slurm task.
        {"auto", {{"JOB_COMPLETION_INDEX", "2"}}, 0, 0, "--shard auto needs SLURM_ARRAY_TASK_ID"},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "x"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 0, 0, "SLURM_ARRAY_TASK_ID is 'x', not a task number"},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "2"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 0, 0, "SLURM_ARRAY_TASK_ID 1 is below SLURM_ARRAY_TASK_MIN 2"},
        // --array=1-9:2: tasks 1, 3, 5, 7 and 9, five of them.
        {"auto", {{"SLURM_ARRAY_TASK_ID", "9"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "5"}}, 0, 0, "task 9 (SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1) is past 5 tasks"},
        // ...and its tasks 1, 3 and 5 are refused too, where Slurm names the last task.
        {"auto", {{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "9"}, {"SLURM_ARRAY_TASK_COUNT", "5"}}, 0, 0, "tasks 1 to 9 (SLURM_ARRAY_TASK_MIN to SLURM_ARRAY_TASK_MAX) are not 5 tasks"},
        {"auto/5", {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "9"}}, 0, 0, "are not 5 tasks"},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "3"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "x"}, {"SLURM_ARRAY_TASK_COUNT", "5"}}, 0, 0, "SLURM_ARRAY_TASK_MAX is 'x', not a task number"},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "12"}, {"SLURM_ARRAY_TASK_MIN", "10"}, {"SLURM_ARRAY_TASK_MAX", "12"}, {"SLURM_ARRAY_TASK_COUNT", "3"}}, 3, 3, nullptr},
        {"auto/3", {{"SLURM_ARRAY_TASK_ID", "10"}, {"SLURM_ARRAY_TASK_MIN", "10"}, {"SLURM_ARRAY_TASK_MAX", "12"}}, 1, 3, nullptr},
        {"auto/4", {{"JOB_COMPLETION_INDEX", "3"}, {"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_MAX", "9"}}, 4, 4, nullptr},
        {"auto", {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "0"}}, 0, 0, "is past 0 tasks"},
        // A Kubernetes indexed job numbers its pods from 0.
        {"auto/4", {{"JOB_COMPLETION_INDEX", "0"}}, 1, 4, nullptr},
        {"auto/4", {{"JOB_COMPLETION_INDEX", "3"}}, 4, 4, nullptr},
        {"auto/4", {{"JOB_COMPLETION_INDEX", "3"}, {"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}}, 4, 4, nullptr},
        {"auto/4", {{"JOB_COMPLETION_INDEX", "4"}}, 0, 0, "--shard auto/4: JOB_COMPLETION_INDEX 4 is not below 4"},
        {"auto/4", {{"JOB_COMPLETION_INDEX", "-1"}}, 0, 0, "JOB_COMPLETION_INDEX is '-1', not a task number"},
        {"auto/4", {{"JOB_COMPLETION_INDEX", ""}}, 0, 0, "JOB_COMPLETION_INDEX is '', not a task number"},
        // ...else the Slurm array's task, of N.
        {"auto/4", {{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_MIN", "1"}}, 2, 4, nullptr},
        {"auto/4", {{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "4"}}, 2, 4, nullptr},
        {"auto/4", {{"SLURM_ARRAY_TASK_ID", "2"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "8"}}, 0, 0, "--shard auto/4: SLURM_ARRAY_TASK_COUNT is 8, not 4"},
        {"auto/4", {{"SLURM_ARRAY_TASK_ID", "5"}, {"SLURM_ARRAY_TASK_MIN", "1"}}, 0, 0, "task 5"},
        {"auto/4", {}, 0, 0, "--shard auto/4 needs JOB_COMPLETION_INDEX (a Kubernetes indexed job) or SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_MIN (a Slurm job array)"},
        {"auto/4", {{"SLURM_ARRAY_TASK_ID", "2"}}, 0, 0, "needs JOB_COMPLETION_INDEX"},
        {"auto/0", {{"JOB_COMPLETION_INDEX", "0"}}, 0, 0, "bad value 'auto/0' for --shard"},
        {"auto/", {{"JOB_COMPLETION_INDEX", "0"}}, 0, 0, "bad value 'auto/' for --shard"},
        {"auto/4x", {{"JOB_COMPLETION_INDEX", "0"}}, 0, 0, "bad value 'auto/4x' for --shard"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure, for instance "SLURM_ARRAY_TASK_ID=2 SLURM_ARRAY_TASK_MIN=1
        // --shard auto/4"; the map keeps the variables in name order.
        std::string set;
        for (const auto& variable : c.environment)
            set += variable.first + "=" + variable.second + " ";
        SCOPED_TRACE(set + "--shard " + c.text);
        // Malformed values such as auto/0 and auto/4x must be recognized here too, since the rows
        // expect schedulerShard to be what rejects them. A failure ends the test, and later rows
        // do not run.
        ASSERT_TRUE(namesSchedulerShard(c.text));
        // Answers as getenv does, with null for an unset name. The pointer leads into the row's
        // own string, so it stays good while the table lives.
        const EnvironmentLookup lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        // Every accepted row expects at least 1 for both, so a success that failed to write them
        // would show as 0.
        int index = 0;
        int count = 0;
        // An empty result means the shard was taken; otherwise it is the line for the user.
        const std::string problem = schedulerShard(c.text, lookup, index, count);
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(count, c.count);
        } else {
            // Only a part of the line is matched, so its other wording can change without touching
            // the row.
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            // The message has to stay on a single line, even where it quotes a variable's value.
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        }
    }
    // Beginning with auto is not enough, as autox shows, and case matters. An explicit shard such
    // as 1/8 is not a scheduler's either. These run outside the loop's trace, so each failure
    // prints its own text.
    for (const char* text : {"1/8", "Auto", "autox", ""})
        EXPECT_FALSE(namesSchedulerShard(text)) << text;
}

}  // namespace
