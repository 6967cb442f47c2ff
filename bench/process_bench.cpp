// The figures that need a fresh process for every run, each run a child
// started through child_process and reporting on its standard output:
//
// - instructions/QUALITY/WxH: instructions per frame of frame_bench's
//   counting form under callgrind, with llvmpipe rasterising on the calling
//   thread (LP_NUM_THREADS=0) so the count does not depend on the machine;
//   robot and floor frames alternate in one process, each dumped on its
//   own. Goal: robot at most 1.15 x the floor.
// - animation/PROGRAM/CORES: animation_run (the real application, Medium or
//   High Quality, with and without the allocator settings) and its
//   references, bare_timer's ticks and a bare program redrawing the floor at
//   every tick, 10 s at 340 x 296, on 2 cores (taskset -c 0,1) and on all.
//   Goals: Medium at least 390 steps and a 95th percentile step interval of
//   at most 35 ms; High at least 195 steps.
// - startup: start to the first robot frame on the screen and peak memory
//   (max RSS) of startup_modeler against startup_bare, interleaved. Goal: at
//   most 1.3 x each.
//
// Repetitions are runs. The instruction counts run side by side, so run
// them alone (--benchmark_filter=^instructions), and the rest with
// --benchmark_enable_random_interleaving=true so that the runs of
// different programs alternate.
//
//   process_bench [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/runs.h"

namespace {

const bool smoke = smokeRun();

// --- instructions ---

std::string dumpDir;

struct Dump {
    int part = 0;         // callgrind's dump number, in the order of the frames
    std::string trigger;  // "robot" or "floor"
    double instructions = 0.0;
};

std::vector<Dump> readDumps(const std::string& prefix)
{
    std::vector<Dump> dumps;
    DIR* d = opendir(dumpDir.c_str());
    if (!d)
        return dumps;
    const std::string triggerPrefix = "desc: Trigger: Client Request: ";
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::ifstream in(dumpDir + "/" + name);
        Dump dump;
        for (std::string line; std::getline(in, line);) {
            if (line.compare(0, 6, "part: ") == 0)
                dump.part = std::atoi(line.c_str() + 6);
            else if (line.compare(0, triggerPrefix.size(), triggerPrefix) == 0)
                dump.trigger = line.substr(triggerPrefix.size());
            else if (line.compare(0, 8, "totals: ") == 0)
                dump.instructions = std::strtod(line.c_str() + 8, nullptr);
        }
        unlink((dumpDir + "/" + name).c_str());
        if (!dump.trigger.empty())
            dumps.push_back(dump);
    }
    closedir(d);
    std::sort(dumps.begin(), dumps.end(), [](const Dump& a, const Dump& b) { return a.part < b.part; });
    return dumps;
}

std::vector<std::string> countCommand(const std::string& quality, const std::string& size, int pairs)
{
    std::vector<std::string> command;
    if (!smoke)
        command = {"valgrind", "--tool=callgrind", "--collect-atstart=no",
                   "--callgrind-out-file=" + dumpDir + "/" + quality + "-" + size + ".%p", "-q"};
    for (const std::string& arg : {siblingPath("frame_bench"), std::string("--count-instructions"),
                                   quality, size, std::to_string(pairs)})
        command.push_back(arg);
    return command;
}

// The counts take minutes each under callgrind and do not depend on the
// machine's load, so the first instructions benchmark starts them all at
// once; each benchmark then waits for its own.
std::vector<std::pair<std::string, std::string>> countConfigs;
std::map<std::string, std::future<ChildResult>> counts;

void instructions(benchmark::State& state, std::string quality, std::string size)
{
    const int pairs = smoke ? 1 : RUNS;
    if (counts.empty())
        for (const auto& config : countConfigs)
            counts[config.first + "-" + config.second + "."] =
                std::async(std::launch::async, runChild, countCommand(config.first, config.second, pairs),
                           std::vector<std::string>{"LP_NUM_THREADS=0"});
    const std::string prefix = quality + "-" + size + ".";
    for (auto _ : state) {
        ChildResult child = counts[prefix].get();
        if (child.status != 0) {
            state.SkipWithError("the counting run failed");
            break;
        }
        if (smoke)
            continue;
        std::vector<double> robot, floor, pairRatio;
        for (const Dump& dump : readDumps(prefix)) {
            if (dump.trigger == "robot") {
                robot.push_back(dump.instructions);
            } else if (dump.trigger == "floor" && floor.size() < robot.size()) {
                floor.push_back(dump.instructions);
                pairRatio.push_back(robot.back() / dump.instructions);
            }
        }
        if (pairRatio.size() != size_t(pairs)) {
            state.SkipWithError("not every frame pair was counted");
            break;
        }
        state.counters["robot_M"] = median(robot) / 1e6;
        state.counters["floor_M"] = median(floor) / 1e6;
        state.counters["robot_extra_k"] = (median(robot) - median(floor)) / 1e3;
        state.counters["x_floor"] = median(pairRatio);
    }
}

// --- animation ---

struct Program {
    const char* label;
    const char* name;
    std::vector<std::string> arguments;  // after the program's path
    const char* stepsField;              // its count of steps, frames or ticks
    const char* p95Field;
};

void animation(benchmark::State& state, Program program, std::vector<std::string> cores)
{
    const std::string seconds = smoke ? "0.25" : "10";
    std::vector<std::string> command = cores;
    command.push_back(siblingPath(program.name));
    command.insert(command.end(), program.arguments.begin(), program.arguments.end());
    command.push_back("--seconds");
    command.push_back(seconds);
    for (auto _ : state) {
        ChildResult child = runChild(command);
        if (child.status != 0) {
            state.SkipWithError("the run failed");
            break;
        }
        state.SetIterationTime(child.seconds);
        state.counters["steps"] = reportField(child.output, program.stepsField);
        state.counters["p95_ms"] = reportField(child.output, program.p95Field);
        for (const char* field : {"shown_p95_ms", "max_ms", "frame_ms", "faults_per_step",
                                  "faults_per_frame"}) {
            double value = reportField(child.output, field);
            if (value >= 0)
                state.counters[field] = value;
        }
    }
}

// --- start-up ---

bool startOnce(const std::string& program, double& firstFrameMs, double& peakMb)
{
    char spawnTime[64];
    std::snprintf(spawnTime, sizeof spawnTime, "BENCH_SPAWN_TIME=%.9f", monotonicSeconds());
    ChildResult child = runChild({siblingPath(program)}, {spawnTime});
    double seconds = reportField(child.output, "first_frame_s");
    firstFrameMs = seconds * 1000.0;
    peakMb = double(child.maxRssKb) / 1024.0;
    return child.status == 0 && seconds > 0.0;
}

void startup(benchmark::State& state)
{
    double ms = 0, mb = 0, bareMs = 0, bareMb = 0;
    // One untimed start of each, so both find the libraries in the page cache.
    static bool warm = startOnce("startup_modeler", ms, mb) && startOnce("startup_bare", bareMs, bareMb);
    static int run = 0;
    for (auto _ : state) {
        bool ok = run++ % 2 == 0
                      ? startOnce("startup_modeler", ms, mb) && startOnce("startup_bare", bareMs, bareMb)
                      : startOnce("startup_bare", bareMs, bareMb) && startOnce("startup_modeler", ms, mb);
        if (!warm || !ok) {
            state.SkipWithError("a program did not report its first frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        state.counters["bare_ms"] = bareMs;
        state.counters["x_bare"] = ms / bareMs;
        state.counters["peak_MB"] = mb;
        state.counters["bare_peak_MB"] = bareMb;
        state.counters["memory_x_bare"] = mb / bareMb;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    char dirTemplate[] = "/tmp/process_bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("process_bench: mkdtemp");
        return 1;
    }
    dumpDir = dirTemplate;

    for (const char* size : {"340x296", "1280x1000"})
        for (const char* quality : {"High", "Medium", "Low", "Poor"}) {
            std::string name = std::string("instructions/") + quality + "/" + size;
            countConfigs.push_back({quality, size});
            benchmark::RegisterBenchmark(name.c_str(), instructions, quality, size)
                ->Unit(benchmark::kSecond)
                ->Iterations(1);
            if (smoke)
                break;
        }

    const std::vector<Program> programs = {
        {"bare_timer", "bare_timer", {}, "ticks", "p95_ms"},
        {"bare_floor/Medium", "bare_timer", {"--draw-floor", "Medium"}, "frames", "frame_p95_ms"},
        {"bare_floor/Medium/untuned", "bare_timer", {"--draw-floor", "Medium", "--no-alloc-tuning"},
         "frames", "frame_p95_ms"},
        {"modeler/Medium", "animation_run", {"--quality", "Medium"}, "steps", "p95_ms"},
        {"modeler/High", "animation_run", {"--quality", "High"}, "steps", "p95_ms"},
        {"modeler/Medium/untuned", "animation_run", {"--quality", "Medium", "--no-alloc-tuning"},
         "steps", "p95_ms"},
    };
    const std::string allCores = std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + "_cores";
    for (const auto& cores : {std::make_pair(std::string("2_cores"),
                                             std::vector<std::string>{"taskset", "-c", "0,1"}),
                              std::make_pair(allCores, std::vector<std::string>{})})
        for (const Program& program : programs) {
            std::string name = std::string("animation/") + program.label + "/" + cores.first;
            asRuns(benchmark::RegisterBenchmark(name.c_str(), animation, program, cores.second));
        }

    asRuns(benchmark::RegisterBenchmark("startup", startup));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rmdir(dumpDir.c_str());
    return 0;
}
