// Animation steps the real application achieves in a fixed time at
// 340 x 296, on two cores (taskset -c 0,1) and on all of them, beside the
// bare timer's ticks and a bare program that redraws the floor frame at
// every tick, in the same conditions. Every run is a fresh process, since
// glibc's heap trimming, which the modeler's allocator tuning turns off,
// shows only in a new one; the runs of all configurations are interleaved.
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

// One tick every 0.025 s, the period bare_timer re-arms its timer with. The step goals are scaled
// from this figure, so the two must agree.
const double TIMER_TICKS_PER_SECOND = 40.0;
// Written out of 400 because that is the number of ticks in the default 10 s; as a share it also
// fits other durations.
const double MEDIUM_STEP_GOAL = 395.0 / 400.0;  // share of the timer's ticks
const double HIGH_STEP_GOAL = 380.0 / 400.0;
const double MEDIUM_INTERVAL_GOAL_MS = 35.0;
const double HIGH_INTERVAL_GOAL_MS = 30.0;

// What one run reports, under the names its program prints.
struct Fields {
    const char* steps;
    const char* p95;
    const char* faults;
};
// The bare timer prints no fault count, so "-" stands where the field's name would be.
const Fields TIMER_FIELDS = {"ticks", "p95_ms", "-"};
const Fields FLOOR_FIELDS = {"frames", "frame_p95_ms", "faults_per_frame"};
const Fields MODELER_FIELDS = {"steps", "p95_ms", "faults_per_step"};

// One program to run, with the names to look for in its output and the goals its medians are held
// to.
struct Config {
    std::string name;
    std::vector<std::string> arguments;
    Fields fields;
    double stepGoal;        // share of the nominal ticks; 0 for none
    double intervalGoalMs;  // 95th percentile step interval; 0 for none
};

// One entry per successful run in each vector, so the medians are taken over runs. A failed run
// adds nothing.
struct Samples {
    std::vector<double> steps, p95, shownP95, longest, frameMs, faults;
};

// Indices into the list configsFor() returns, so both must keep the same order. The modeler's own
// configurations must also stay last, since the detail table recognises them by c >= MEDIUM.
enum { TIMER, BARE_FLOOR, BARE_FLOOR_UNTUNED, MEDIUM, HIGH, MEDIUM_UNTUNED };

std::vector<Config> configsFor(const std::string& seconds)
{
    const std::string bare = siblingPath("bare_timer"), modeler = siblingPath("animation_run");
    return {
        {"bare timer", {bare, "--seconds", seconds}, TIMER_FIELDS, 0.0, 0.0},
        {"bare floor, Medium", {bare, "--seconds", seconds, "--draw-floor", "Medium"}, FLOOR_FIELDS,
         0.0, 0.0},
        {"bare floor, Medium, no allocator tuning",
         {bare, "--seconds", seconds, "--draw-floor", "Medium", "--no-alloc-tuning"}, FLOOR_FIELDS,
         0.0, 0.0},
        {"Medium", {modeler, "--quality", "Medium", "--seconds", seconds}, MODELER_FIELDS,
         MEDIUM_STEP_GOAL, MEDIUM_INTERVAL_GOAL_MS},
        {"High", {modeler, "--quality", "High", "--seconds", seconds}, MODELER_FIELDS, HIGH_STEP_GOAL,
         HIGH_INTERVAL_GOAL_MS},
        {"Medium, no allocator tuning",
         {modeler, "--quality", "Medium", "--seconds", seconds, "--no-alloc-tuning"}, MODELER_FIELDS,
         0.0, 0.0},
    };
}

struct Cores {
    std::string name;
    // Words put in front of the program's command line; when empty, the program runs without a
    // core restriction.
    std::vector<std::string> prefix;
};

}  // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    double seconds = 10.0;
    // Options apply from left to right, so --seconds after --smoke overrides its 0.25 s. An option
    // that lacks its value falls through to the usage message.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            runs = 1;
            seconds = 0.25;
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
    // The same text goes to the child programs and into the table titles, so 10.0 reads "10" in
    // both.
    std::snprintf(secondsText, sizeof secondsText, "%g", seconds);
    const std::vector<Config> configs = configsFor(secondsText);
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    const std::vector<Cores> coreSets = {{"2 cores", {"taskset", "-c", "0,1"}},
                                         {std::to_string(cpus) + " cores", {}}};

    // Becomes 1 when a child fails, while the remaining runs go on and the tables are still
    // printed. A missed goal does not change it.
    int status = 0;
    for (const Cores& cores : coreSets) {
        std::vector<Samples> samples(configs.size());
        for (int run = 0; run < runs; ++run) {
            // Rotate the order so no configuration always runs first.
            for (size_t k = 0; k < configs.size(); ++k) {
                // With six configurations, run 2 takes them in the order 2, 3, 4, 5, 0, 1.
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
                s.steps.push_back(reportField(child.output, configs[c].fields.steps));
                s.p95.push_back(reportField(child.output, configs[c].fields.p95));
                // From here on a default of 0.0 is given, because the bare programs do not print
                // all of these fields.
                s.shownP95.push_back(reportField(child.output, "shown_p95_ms", 0.0));
                s.longest.push_back(reportField(child.output, "max_ms", 0.0));
                s.frameMs.push_back(reportField(child.output, "frame_ms", 0.0));
                s.faults.push_back(reportField(child.output, configs[c].fields.faults, 0.0));
            }
        }

        // The references come from the same core set and the same interleaved runs as the
        // modeler's figures, so they met the same conditions.
        const std::string timerSteps = "timer " + formatCount(median(samples[TIMER].steps)) + " ticks";
        const std::string timerP95 = "timer " + formatValue(median(samples[TIMER].p95), "ms");
        const std::string floorSteps =
            ", bare Medium floor " + formatCount(median(samples[BARE_FLOOR].steps)) + " frames";
        const std::string floorP95 =
            ", bare Medium floor " + formatValue(median(samples[BARE_FLOOR].p95), "ms");
        std::vector<Row> rows;
        for (int c : {MEDIUM, HIGH, MEDIUM_UNTUNED}) {
            const Config& config = configs[c];
            const Samples& s = samples[c];
            const std::string what = config.name + ", " + cores.name;
            // The untuned configuration also draws at Medium, so the Medium floor is a
            // like-for-like reference for it. High has no floor run at its own quality and is set
            // beside the timer alone.
            const bool medium = c != HIGH;
            Row steps = {"steps in " + std::string(secondsText) + " s, " + what,
                         formatCount(median(s.steps)), timerSteps + (medium ? floorSteps : ""),
                         median(s.steps), Goal()};
            // For 10 s, Medium needs 395 / 400 * 400 = 395 steps; for the smoke run's 0.25 s it
            // needs 9.875. A zero goal leaves the default Goal() in place.
            if (config.stepGoal > 0.0)
                steps.goal = Goal::atLeast(config.stepGoal * nominalTicks, "");
            // This is the median of each run's own 95th percentile, not a percentile over all
            // runs' intervals pooled, so one bad run cannot dominate it.
            Row interval = {"95th percentile step interval, " + what, formatValue(median(s.p95), "ms"),
                            timerP95 + (medium ? floorP95 : ""), median(s.p95), Goal()};
            if (config.intervalGoalMs > 0.0)
                interval.goal = Goal::atMost(config.intervalGoalMs, "ms");
            rows.push_back(steps);
            rows.push_back(interval);
        }
        const std::string setting = cores.name + " (" + std::to_string(runs) + " runs of " +
                                    secondsText + " s, medians)";
        printTable(stdout, "Animation in the real application, 340x296, " + setting, rows);

        std::vector<std::vector<std::string>> details = {
            {"program", "steps, frames or ticks", "p95 interval", "p95 interval on screen",
             "longest interval", "draw + swap", "page faults per step"}};
        for (size_t c = 0; c < configs.size(); ++c) {
            const Samples& s = samples[c];
            // These flags put "-" in columns a program does not measure, where the 0.0 defaults
            // would otherwise look like real results.
            bool drawing = c != TIMER, modeler = c >= MEDIUM;
            details.push_back({configs[c].name, formatCount(median(s.steps)),
                               formatValue(median(s.p95), "ms"),
                               modeler ? formatValue(median(s.shownP95), "ms") : "-",
                               modeler ? formatValue(median(s.longest), "ms") : "-",
                               drawing ? formatValue(median(s.frameMs), "ms") : "-",
                               drawing ? formatCount(median(s.faults)) : "-"});
        }
        printGrid(stdout, "Animation runs in detail, " + setting, details);
    }
    return status;
}
