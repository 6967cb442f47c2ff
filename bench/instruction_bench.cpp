// The frame counted in instructions instead of time: frame_bench's
// --count-instructions form run under callgrind with llvmpipe rasterising
// on the calling thread (LP_NUM_THREADS=0), so the figure does not depend
// on the machine's load or core count. Robot and floor frames alternate in
// one process; callgrind dumps each frame on its own.
//
//   instruction_bench [--runs N] [--smoke]
//
// --smoke runs the counting form once, for one configuration and without
// valgrind, which only shows that it works.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/qualities.h"
#include "bench/stats.h"
#include "bench/table.h"

namespace {

const double INSTRUCTION_GOAL = 1.15;  // robot frame / floor frame

const char* const SIZES[] = {"340x296", "1280x1000"};

struct Dump {
    int part = 0;         // callgrind's dump number, in the order of the frames
    std::string trigger;  // "robot" or "floor"
    double instructions = 0.0;
};

// Picks three lines out of one callgrind file by their prefixes. The trigger is filled only from a
// client request, so a dump made at the program's end has none and is turned away, as is a file
// without totals.
bool readDump(const std::string& path, Dump& dump)
{
    std::ifstream in(path);
    std::string line;
    const std::string triggerPrefix = "desc: Trigger: Client Request: ";
    bool haveTotals = false;
    while (std::getline(in, line)) {
        if (line.compare(0, 6, "part: ") == 0)
            dump.part = std::atoi(line.c_str() + 6);
        else if (line.compare(0, triggerPrefix.size(), triggerPrefix) == 0)
            dump.trigger = line.substr(triggerPrefix.size());
        else if (line.compare(0, 8, "totals: ") == 0) {
            // strtod stops after the first number, so any further totals on the line are ignored.
            dump.instructions = std::strtod(line.c_str() + 8, nullptr);
            haveTotals = true;
        }
    }
    return haveTotals && !dump.trigger.empty();
}

// Collects one configuration's usable dumps from the directory all children share. If it cannot be
// opened the list is empty, which main then finds short of pairs.
std::vector<Dump> readDumps(const std::string& dir, const std::string& prefix)
{
    std::vector<Dump> dumps;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return dumps;
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        Dump dump;
        if (name.compare(0, prefix.size(), prefix) == 0 && readDump(dir + "/" + name, dump))
            dumps.push_back(dump);
    }
    closedir(d);
    // readdir gives no set order, and main's pairing needs the dumps in the order they were made.
    std::sort(dumps.begin(), dumps.end(), [](const Dump& a, const Dump& b) { return a.part < b.part; });
    return dumps;
}

struct Config {
    const QualityCase* quality;
    std::string size;
    // The closing dot ends the size, so a longer size that begins with the same digits cannot
    // match.
    std::string prefix() const { return std::string(quality->name) + "-" + size + "."; }
};

// Puts valgrind in front unless this is a smoke run. Collection starts switched off, so the
// child's start-up goes uncounted until it toggles collection on. Valgrind replaces %p with the
// process id.
std::vector<std::string> childCommand(const Config& config, int runs, const std::string& dir, bool smoke)
{
    std::vector<std::string> command;
    if (!smoke)
        command = {"valgrind", "--tool=callgrind", "--collect-atstart=no",
                   "--callgrind-out-file=" + dir + "/" + config.prefix() + "%p", "-q"};
    std::vector<std::string> frames = {siblingPath("frame_bench"), "--count-instructions",
                                       "--quality", config.quality->name, "--size", config.size,
                                       "--runs", std::to_string(runs)};
    command.insert(command.end(), frames.begin(), frames.end());
    return command;
}

// Does not descend: a subdirectory would stay, and rmdir would then leave the directory in place.
void removeDir(const std::string& dir)
{
    DIR* d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent* entry = readdir(d))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            unlink((dir + "/" + entry->d_name).c_str());
    closedir(d);
    rmdir(dir.c_str());
}

}  // namespace

// Starts one child per configuration, then takes the results in the same order and turns each
// one's dumps into a table row. A failed or short count sets the exit status to 1 but lets the
// remaining rows go on; a ratio above the goal leaves the status alone.
int main(int argc, char** argv)
{
    int runs = 7;
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            runs = 1;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: instruction_bench [--runs N] [--smoke]\n");
            return 2;
        }
    }

    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char dirTemplate[] = "/tmp/instruction_bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("instruction_bench: mkdtemp");
        return 1;
    }
    std::string dir = dirTemplate;

    std::vector<Config> configs;
    for (const char* size : SIZES)
        for (const QualityCase& quality : QUALITY_CASES)
            configs.push_back({&quality, size});
    // One configuration shows that the counting form runs.
    if (smoke)
        configs.resize(1);

    // Each count runs on one thread of its own, so all of them run at once.
    std::vector<std::future<ChildResult>> children;
    // launch::async starts each child now; a deferred one would wait for its get() below and run
    // alone.
    for (const Config& config : configs)
        children.push_back(std::async(std::launch::async, runChild,
                                      childCommand(config, runs, dir, smoke),
                                      std::vector<std::string>{"LP_NUM_THREADS=0"}));

    int status = 0;
    std::vector<Row> rows;
    for (size_t c = 0; c < configs.size(); ++c) {
        ChildResult child = children[c].get();
        std::string figure = std::string("instructions per frame, ") + configs[c].quality->name +
                             ", " + configs[c].size;
        if (child.status != 0) {
            std::fprintf(stderr, "instruction_bench: %s failed\n", figure.c_str());
            status = 1;
            continue;
        }
        if (smoke) {
            rows.push_back({figure, "not counted (smoke)", "-", 0.0, Goal()});
            continue;
        }
        // A floor dump counts only while a robot dump is still unmatched. Robot, floor, robot,
        // floor gives two pairs; a floor dump ahead of the first robot dump is passed over.
        std::vector<double> robot, floor, pairRatio;
        for (const Dump& dump : readDumps(dir, configs[c].prefix())) {
            if (dump.trigger == "robot")
                robot.push_back(dump.instructions);
            else if (dump.trigger == "floor" && floor.size() < robot.size()) {
                floor.push_back(dump.instructions);
                pairRatio.push_back(ratio(robot.back(), dump.instructions));
            }
        }
        // With 7 runs, 6 pairs fail the configuration rather than give a median over fewer frames.
        if (pairRatio.size() != size_t(runs)) {
            std::fprintf(stderr, "instruction_bench: %s: %zu of %d frame pairs counted\n",
                         figure.c_str(), pairRatio.size(), runs);
            status = 1;
            continue;
        }
        char measured[64], reference[96];
        std::snprintf(measured, sizeof measured, "%.2f M", median(robot) / 1e6);
        std::snprintf(reference, sizeof reference, "floor %.2f M (robot %+.3f M)", median(floor) / 1e6,
                      (median(robot) - median(floor)) / 1e6);
        // The ratio is the median of the pairs' ratios, not the ratio of the two medians shown
        // beside it. Robot/floor pairs 110/100, 120/100 and 130/125 give 1.10, 1.20 and 1.04, so
        // 1.10, while the medians 120 and 100 would give 1.20.
        rows.push_back({figure, measured, reference, median(pairRatio),
                        Goal::atMost(INSTRUCTION_GOAL, "x")});
    }
    // Each get() above waited for its child to end, so none is still writing dumps here.
    removeDir(dir);
    printTable(stdout,
               "Instructions per frame, callgrind, LP_NUM_THREADS=0 (" + std::to_string(runs) +
                   " frame pairs)",
               rows);
    return status;
}
