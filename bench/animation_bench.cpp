// Animation steps the real application achieves in a fixed time, on two
// cores (taskset -c 0,1) and on all of them, beside the bare timer's ticks
// in the same conditions. Every run is a fresh process, since glibc's heap
// trimming, which the modeler's allocator tuning turns off, shows only in a
// new one; the runs of all configurations are interleaved.
//
//   animation_bench [--runs N] [--seconds S] [--smoke]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/stats.h"
#include "bench/table.h"

namespace {

const double TIMER_TICKS_PER_SECOND = 40.0;
const double MEDIUM_STEP_GOAL = 390.0 / 400.0;  // of the timer's ticks
const double HIGH_STEP_GOAL = 195.0 / 400.0;
const double INTERVAL_GOAL_MS = 35.0;

struct Config {
    std::string name;
    std::vector<std::string> arguments;  // after the program
    bool reference;                      // the bare timer
    double stepGoal;                     // share of the nominal ticks; 0 for none
    bool intervalGoal;
};

struct Samples {
    std::vector<double> steps, p95, maxInterval, frameMs, faults;
};

std::vector<Config> configsFor(const std::string& seconds)
{
    return {
        {"bare timer", {siblingPath("bare_timer"), seconds}, true, 0.0, false},
        {"Medium", {siblingPath("animation_run"), "--quality", "Medium", "--seconds", seconds},
         false, MEDIUM_STEP_GOAL, true},
        {"High", {siblingPath("animation_run"), "--quality", "High", "--seconds", seconds}, false,
         HIGH_STEP_GOAL, false},
        {"Medium, no allocator tuning",
         {siblingPath("animation_run"), "--quality", "Medium", "--seconds", seconds,
          "--no-alloc-tuning"},
         false, 0.0, false},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    double seconds = 10.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            runs = 1;
            seconds = 1.0;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: animation_bench [--runs N] [--seconds S] [--smoke]\n");
            return 2;
        }
    }
    const double nominalTicks = seconds * TIMER_TICKS_PER_SECOND;
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%g", seconds);
    const std::vector<Config> configs = configsFor(secondsText);

    struct Cores {
        std::string name;
        std::vector<std::string> prefix;
    };
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    const std::vector<Cores> coreSets = {{"2 cores", {"taskset", "-c", "0,1"}},
                                         {std::to_string(cpus) + " cores", {}}};

    int status = 0;
    for (const Cores& cores : coreSets) {
        std::vector<Samples> samples(configs.size());
        for (int run = 0; run < runs; ++run) {
            // Rotate the order so no configuration always runs first.
            for (size_t k = 0; k < configs.size(); ++k) {
                size_t c = (k + size_t(run)) % configs.size();
                std::vector<std::string> command = cores.prefix;
                command.insert(command.end(), configs[c].arguments.begin(), configs[c].arguments.end());
                ChildResult child = runChild(command);
                if (child.status != 0) {
                    std::fprintf(stderr, "animation_bench: %s on %s failed\n",
                                 configs[c].name.c_str(), cores.name.c_str());
                    status = 1;
                    continue;
                }
                Samples& s = samples[c];
                s.steps.push_back(reportField(child.output, configs[c].reference ? "ticks" : "steps"));
                s.p95.push_back(reportField(child.output, "p95_ms"));
                s.maxInterval.push_back(reportField(child.output, "max_ms", 0.0));
                s.frameMs.push_back(reportField(child.output, "frame_ms", 0.0));
                s.faults.push_back(reportField(child.output, "faults_per_step", 0.0));
            }
        }

        const Samples& timer = samples[0];
        const std::string timerSteps = "timer " + formatValue(median(timer.steps), "ticks");
        const std::string timerP95 = "timer " + formatValue(median(timer.p95), "ms");
        std::vector<Row> rows;
        for (size_t c = 1; c < configs.size(); ++c) {
            const Config& config = configs[c];
            const Samples& s = samples[c];
            std::string what = config.name + ", 340x296, " + cores.name;
            Row steps = {"steps in " + std::string(secondsText) + " s, " + what,
                         formatValue(median(s.steps), ""), timerSteps, median(s.steps), Goal()};
            if (config.stepGoal > 0.0)
                steps.goal = Goal::atLeast(config.stepGoal * nominalTicks, "");
            rows.push_back(steps);
            Row interval = {"95th percentile step interval, " + what, formatValue(median(s.p95), "ms"),
                            timerP95, median(s.p95), Goal()};
            if (config.intervalGoal)
                interval.goal = Goal::atMost(INTERVAL_GOAL_MS, "ms");
            rows.push_back(interval);
            rows.push_back({"longest step interval, " + what, formatValue(median(s.maxInterval), "ms"),
                            "-", 0.0, Goal()});
            rows.push_back({"draw + swap per step, " + what, formatValue(median(s.frameMs), "ms"),
                            "-", 0.0, Goal()});
            rows.push_back({"page faults per step, " + what, formatValue(median(s.faults), ""), "-",
                            0.0, Goal()});
        }
        printTable(stdout,
                   "Animation in the real application, " + cores.name + " (" + std::to_string(runs) +
                       " runs of " + secondsText + " s)",
                   rows);
    }
    return status;
}
