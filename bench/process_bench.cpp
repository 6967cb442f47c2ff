// The figures measured against other processes: the rows of
// bench/figures.txt, each naming the children a run starts, the counter
// that is its time and the ratios between counters, and the instruction
// counts. docs/PERFORMANCE.md has the method; run the instruction counts
// alone, the animation and start-up rows interleaved.
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>

#include "bench/figure_rows.h"
#include "bench/robot_app.h"
#include "bench/runs.h"

namespace {

const bool smoke = smokeRun();
std::string scratch;  // also the children's BENCH_DIR

// --- children, their counters and the ratios between them ---

// A child's report as counters under its prefix: a field "X_at" (a
// monotonic time) becomes X_ms from its spawn; its wall time and peak
// memory are added as wall_ms and peak_MB.
bool addCounters(const Role& role, std::map<std::string, double>& counters)
{
    ChildResult child = runChild(role.argv);
    for (const auto& [key, value] : reportFields(child.output)) {
        bool at = key.size() > 3 && key.compare(key.size() - 3, 3, "_at") == 0;
        counters[role.prefix + (at ? key.substr(0, key.size() - 3) + "_ms" : key)] =
            at ? (value - child.started) * 1000.0 : value;
    }
    counters[role.prefix + "wall_ms"] = child.seconds * 1000.0;
    counters[role.prefix + "peak_MB"] = double(child.maxRssKb) / 1024.0;
    return child.status == 0;
}

double counterOrNumber(std::map<std::string, double>& counters, const std::string& name)
{
    char* end = nullptr;
    const double number = std::strtod(name.c_str(), &end);
    return !name.empty() && *end == '\0' ? number : counters[name];
}

// Every other run starts the children in turned order, so that a change in
// the machine's load falls on all of them.
void runFigure(benchmark::State& state, const Figure& figure)
{
    static std::map<std::string, int> runs;
    std::map<std::string, double> counters;
    for (const Role& role : figure.roles)
        if (figure.warm && runs[figure.name] == 0 && !addCounters(role, counters))
            return state.SkipWithError("a child failed");
    for (auto _ : state) {
        std::vector<Role> roles = figure.roles;
        if (runs[figure.name]++ % 2 == 1)
            std::reverse(roles.begin(), roles.end());
        counters.clear();
        for (const Role& role : roles)
            if (!addCounters(role, counters))
                return state.SkipWithError("a child failed");
        for (const Ratio& ratio : figure.ratios)
            counters[ratio.name] = counterOrNumber(counters, ratio.numerator) / counters[ratio.denominator];
        if (!(counters[figure.time] > 0.0))
            return state.SkipWithError(("no " + figure.time).c_str());
        state.SetIterationTime(counters[figure.time] / 1000.0);
        for (const auto& [name, value] : counters)
            state.counters[name] = value;
    }
}

// --- instructions: frame_bench's counting form under callgrind ---

// Callgrind's file for the floor's frames; the robot's is its first dump,
// FILE.1, and the full stream's its second, FILE.2.
std::string countFile(const std::string& quality, const std::string& size)
{
    return scratch + "/" + quality + "-" + size + ".out";
}

double countedInstructions(const std::string& file)
{
    double total = 0.0;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 8, "totals: ") == 0)
            total = std::strtod(line.c_str() + 8, nullptr);
    return total;
}

// The counts take minutes each and do not depend on the machine's load, so
// the first benchmark starts them all at once, llvmpipe rasterising on the
// calling thread so that the count does not depend on the machine either;
// each benchmark then waits for its own.
std::vector<std::pair<std::string, std::string>> countConfigs;  // quality, size
std::map<std::string, std::future<ChildResult>> counts;
const int COUNTED_FRAMES = smoke ? 1 : RUNS;

void instructions(benchmark::State& state, std::string file)
{
    for (const auto& [quality, size] : counts.empty() ? countConfigs : decltype(countConfigs)()) {
        std::vector<std::string> command = {"env", "LP_NUM_THREADS=0"};
        if (!smoke)
            command.insert(command.end(), {"valgrind", "--tool=callgrind", "--collect-atstart=no",
                                           "--callgrind-out-file=" + countFile(quality, size), "-q"});
        command.insert(command.end(), {siblingPath("frame_bench"), "--count-instructions", quality, size,
                                       std::to_string(COUNTED_FRAMES)});
        counts[countFile(quality, size)] = std::async(std::launch::async, runChild, command, false);
    }
    for (auto _ : state) {
        if (counts[file].get().status != 0)
            return state.SkipWithError("the counting run failed");
        if (smoke)
            continue;
        double robot = countedInstructions(file + ".1") / COUNTED_FRAMES;
        double full = countedInstructions(file + ".2") / COUNTED_FRAMES;
        double floor = countedInstructions(file) / COUNTED_FRAMES;
        if (robot <= 0.0 || full <= 0.0 || floor <= 0.0)
            return state.SkipWithError("no count of the frames");
        state.counters["robot_M"] = robot / 1e6;
        state.counters["full_M"] = full / 1e6;
        state.counters["x_full"] = robot / full;
        state.counters["floor_M"] = floor / 1e6;
        state.counters["robot_extra_k"] = (robot - floor) / 1e3;
        state.counters["x_floor"] = robot / floor;
    }
}

// The cores this process may use.
std::vector<int> allowedCores()
{
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    return cpus;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    ScratchDir dir("process_bench");
    if (dir.path.empty())
        return 1;
    scratch = dir.path;
    setenv("BENCH_DIR", scratch.c_str(), 1);
    for (ViewSize size : FRAME_SIZES)
        for (const QualityName& quality : QUALITIES)
            if (!smoke || countConfigs.empty()) {
                countConfigs.push_back({quality.name, sizeText(size)});
                std::string name = "instructions/" + std::string(quality.name) + "/" + sizeText(size);
                benchmark::RegisterBenchmark(name.c_str(), instructions, countFile(quality.name, sizeText(size)))
                    ->Unit(benchmark::kSecond)
                    ->Iterations(1);
            }

    const std::vector<int> allowed = allowedCores();
    const Placeholders words = {
        {"modeler", siblingPath("../modeler")},
        {"timed_run", siblingPath("timed_run")},
        {"pose", examplePose()},
        {"dir", scratch},
        {"two_cores", std::to_string(allowed.at(0)) + "," + std::to_string(allowed.at(allowed.size() > 1))},
    };
    std::vector<Figure> figures;
    std::string failure;
    if (!readFigures(std::string(MODELER_SOURCE_DIR) + "/bench/figures.txt", words, smoke, figures, failure)) {
        std::fprintf(stderr, "process_bench: %s\n", failure.c_str());
        return 1;
    }
    for (const Figure& figure : figures)
        asRuns(benchmark::RegisterBenchmark(figure.name.c_str(), runFigure, figure))->Repetitions(smoke ? 1 : figure.runs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
