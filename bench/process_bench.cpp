// The figures that need a fresh process for every run, each run a child
// started through child_process and reporting on its standard output:
//
// - instructions/QUALITY/WxH: instructions per frame of frame_bench's
//   counting form under callgrind, with llvmpipe rasterising on the calling
//   thread (LP_NUM_THREADS=0) so the count does not depend on the machine:
//   the robot's frames, then the floor's, in one process, only the frames
//   collected. Goal: robot at most 1.15 x the floor.
// - animation/PROGRAM/CORES: timed_run's modeler (Medium or High Quality,
//   Medium also without the allocator settings) and its references, the
//   bare program's timer alone and redrawing the floor at every tick, 10 s
//   at 340 x 296, on the first 2 cores this process may use (taskset) and
//   on all it may use. Goals, on 2
//   cores: High at least 380 steps and a 95th percentile step interval of
//   at most 30 ms; Medium at least 395 steps and at most 35 ms.
// - startup: start to the first robot frame on the screen and peak memory
//   (max RSS) of timed_run's modeler against its bare program, in turn.
//   Goal: at most 1.3 x each.
//
// Repetitions are runs. The instruction counts run side by side, so run
// them alone (--benchmark_filter=^instructions), and the rest with
// --benchmark_enable_random_interleaving=true so that the runs of
// different programs alternate.
//
//   process_bench [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// Callgrind's file for the floor's frames; the robot's is its dump, FILE.1.
std::string countFile(const std::string& quality, const std::string& size)
{
    return dumpDir + "/" + quality + "-" + size + ".out";
}

std::vector<std::string> countCommand(const std::string& quality, const std::string& size, int frames)
{
    std::vector<std::string> command = {"env", "LP_NUM_THREADS=0"};
    if (!smoke)
        command.insert(command.end(), {"valgrind", "--tool=callgrind", "--collect-atstart=no",
                                       "--callgrind-out-file=" + countFile(quality, size), "-q"});
    command.insert(command.end(), {siblingPath("frame_bench"), "--count-instructions", quality, size,
                                   std::to_string(frames)});
    return command;
}

// Callgrind's total of the collected frames, read and removed.
double countedInstructions(const std::string& file)
{
    double total = 0.0;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 8, "totals: ") == 0)
            total = std::strtod(line.c_str() + 8, nullptr);
    unlink(file.c_str());
    return total;
}

// The counts take minutes each under callgrind and do not depend on the
// machine's load, so the first instructions benchmark starts them all at
// once; each benchmark then waits for its own.
std::vector<std::pair<std::string, std::string>> countConfigs;  // quality, size
std::map<std::string, std::future<ChildResult>> counts;

void instructions(benchmark::State& state, std::string quality, std::string size)
{
    const int frames = smoke ? 1 : RUNS;
    if (counts.empty())
        for (const auto& [q, s] : countConfigs)
            counts[countFile(q, s)] = std::async(std::launch::async, runChild, countCommand(q, s, frames));
    const std::string file = countFile(quality, size);
    for (auto _ : state) {
        if (counts[file].get().status != 0) {
            state.SkipWithError("the counting run failed");
            break;
        }
        if (smoke)
            continue;
        double robot = countedInstructions(file + ".1") / frames;
        double floor = countedInstructions(file) / frames;
        if (robot <= 0.0 || floor <= 0.0) {
            state.SkipWithError("no count of the frames");
            break;
        }
        state.counters["robot_M"] = robot / 1e6;
        state.counters["floor_M"] = floor / 1e6;
        state.counters["robot_extra_k"] = (robot - floor) / 1e3;
        state.counters["x_floor"] = robot / floor;
    }
}

// --- animation ---

// One animation run per iteration; every figure the child reports is a counter.
void animation(benchmark::State& state, std::vector<std::string> command)
{
    for (auto _ : state) {
        ChildResult child = runChild(command);
        if (child.status != 0) {
            state.SkipWithError("the run failed");
            break;
        }
        state.SetIterationTime(child.seconds);
        for (const auto& [name, value] : reportFields(child.output))
            state.counters[name] = value;
    }
}

// --- start-up ---

// The bare program's first frame draws nothing: its floor would have to
// start the modeler to be compiled.
bool startOnce(const char* program, double& firstFrameMs, double& peakMb)
{
    const char* quality = std::string(program) == "bare" ? "none" : "Medium";
    ChildResult child = runChild({siblingPath("timed_run"), program, quality, "first-frame"});
    double shown = reportFields(child.output)["first_frame_at"];
    firstFrameMs = (shown - child.started) * 1000.0;
    peakMb = double(child.maxRssKb) / 1024.0;
    return child.status == 0 && shown > 0.0;
}

void startup(benchmark::State& state)
{
    double ms = 0, mb = 0, bareMs = 0, bareMb = 0;
    // One untimed start of each, so both find the libraries in the page cache.
    static bool warm = startOnce("modeler", ms, mb) && startOnce("bare", bareMs, bareMb);
    static int run = 0;
    for (auto _ : state) {
        bool ok = run++ % 2 == 0 ? startOnce("modeler", ms, mb) && startOnce("bare", bareMs, bareMb)
                                 : startOnce("bare", bareMs, bareMb) && startOnce("modeler", ms, mb);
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
            if (smoke && !countConfigs.empty())
                break;
            countConfigs.push_back({quality, size});
            std::string name = std::string("instructions/") + quality + "/" + size;
            benchmark::RegisterBenchmark(name.c_str(), instructions, quality, size)
                ->Unit(benchmark::kSecond)
                ->Iterations(1);
        }

    // Name, then timed_run's program and quality; "untuned" runs without
    // the allocator settings.
    const std::vector<std::vector<std::string>> programs = {
        {"bare_timer", "bare", "none"},
        {"bare_floor/Medium", "bare", "Medium"},
        {"bare_floor/Medium/untuned", "bare", "Medium"},
        {"modeler/Medium", "modeler", "Medium"},
        {"modeler/High", "modeler", "High"},
        {"modeler/Medium/untuned", "modeler", "Medium"},
    };
    // The cores this process may run on: all of them, and its first two.
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    const std::string firstTwo = std::to_string(cpus.at(0)) + "," + std::to_string(cpus.at(cpus.size() > 1 ? 1 : 0));
    const std::string allCores = std::to_string(cpus.size()) + "_cores";
    std::vector<std::string> coreSets = {"2_cores"};
    if (allCores != coreSets[0])
        coreSets.push_back(allCores);
    for (const std::string& cores : coreSets)
        for (const std::vector<std::string>& program : programs) {
            std::vector<std::string> command;
            if (cores == "2_cores")
                command = {"taskset", "-c", firstTwo};
            command.insert(command.end(), {siblingPath("timed_run"), program[1], program[2],
                                           smoke ? "0.25" : "10"});
            if (program[0].find("untuned") != std::string::npos)
                command.push_back("--untuned");
            std::string name = "animation/" + program[0] + "/" + cores;
            asRuns(benchmark::RegisterBenchmark(name.c_str(), animation, command));
        }

    asRuns(benchmark::RegisterBenchmark("startup", startup));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rmdir(dumpDir.c_str());
    return 0;
}
