// The figures measured against other processes: each row of the table in
// main names the children a run starts, the counter that is its time and
// the ratios between counters. docs/PERFORMANCE.md has the method; run the
// instruction counts alone, the animation and start-up rows interleaved.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>

#include "bench/robot_app.h"
#include "bench/runs.h"

namespace {

const bool smoke = smokeRun();
std::string scratch;  // also the children's BENCH_DIR

// --- children, their counters and the ratios between them ---

struct Role {
    std::string prefix;  // of its counters; empty for the figure's own child
    std::vector<std::string> argv;
    bool quiet = false;  // its standard error (progress lines) thrown away
};

// name = scale x numerator / denominator; an empty numerator stands for 1.
struct Ratio {
    std::string name, numerator, denominator;
    double scale = 1.0;
};

struct Figure {
    std::string name;
    std::vector<Role> roles;
    std::string time;  // the counter, in ms, that is the row's time
    std::vector<Ratio> ratios;
    int runs = RUNS;
    bool warm = false;  // one untimed run first, so all find the page cache warm
};

// A child's report as counters under its prefix: a field "X_at" (a
// monotonic time) becomes X_ms from its spawn; its wall time and peak
// memory are added as wall_ms and peak_MB.
bool addCounters(const Role& role, std::map<std::string, double>& counters)
{
    ChildResult child = runChild(role.argv, role.quiet);
    for (const auto& [key, value] : reportFields(child.output)) {
        bool at = key.size() > 3 && key.compare(key.size() - 3, 3, "_at") == 0;
        counters[role.prefix + (at ? key.substr(0, key.size() - 3) + "_ms" : key)] =
            at ? (value - child.started) * 1000.0 : value;
    }
    counters[role.prefix + "wall_ms"] = child.seconds * 1000.0;
    counters[role.prefix + "peak_MB"] = double(child.maxRssKb) / 1024.0;
    return child.status == 0;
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
            counters[ratio.name] =
                ratio.scale * (ratio.numerator.empty() ? 1.0 : counters[ratio.numerator]) / counters[ratio.denominator];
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

    const std::string timed = siblingPath("timed_run"), modeler = siblingPath("../modeler");
    const std::string convert = access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert";
    auto modelerRun = [&](std::vector<std::string> options) {  // the real program on the example pose
        options.insert(options.begin(), {modeler, "--pose", examplePose()});
        return options;
    };
    std::vector<Figure> figures;
    // timed_run's programs, on the first two cores this process may use and
    // on all of them; "untuned" without the allocator settings, "full_stream"
    // drawing every disk, "busy" beside a busy loop on the same cores.
    const std::vector<int> allowed = allowedCores();
    const std::string firstTwo = std::to_string(allowed.at(0)) + "," + std::to_string(allowed.at(allowed.size() > 1));
    std::vector<size_t> coreSets = {2};
    if (allowed.size() != 2)
        coreSets.push_back(allowed.size());
    for (size_t cores : coreSets)
        for (const std::vector<std::string>& program : std::vector<std::vector<std::string>>{
                 {"bare_timer", "bare", "none"},        {"bare_floor/Medium", "bare", "Medium"},
                 {"bare_floor/Medium/untuned", "bare", "Medium"}, {"modeler/Medium", "modeler", "Medium"},
                 {"modeler/High", "modeler", "High"},   {"modeler/Medium/untuned", "modeler", "Medium"},
                 {"modeler/High/full_stream", "modeler", "High"}, {"modeler/Medium/full_stream", "modeler", "Medium"},
                 {"modeler/Low", "modeler", "Low"},     {"modeler/Low/full_stream", "modeler", "Low"},
                 {"modeler/Poor", "modeler", "Poor"},   {"modeler/Poor/full_stream", "modeler", "Poor"},
                 {"modeler/High/busy", "modeler", "High"}, {"modeler/High/full_stream/busy", "modeler", "High"}}) {
            auto named = [&](const char* part) { return program[0].find(part) != std::string::npos; };
            if (named("busy") && cores != 2)
                continue;
            std::vector<std::string> command = {timed, program[1], program[2], smoke ? "0.25" : "10"};
            if (named("untuned") || named("full_stream"))
                command.push_back(named("untuned") ? "--untuned" : "--full-stream");
            if (named("busy"))  // the loop ended by its process id once the run is over
                command.insert(command.begin(), {"bash", "-c", "yes >/dev/null & loop=$!; \"$@\"; s=$?; kill $loop; exit $s", "busy"});
            if (cores == 2)
                command.insert(command.begin(), {"taskset", "-c", firstTwo});
            figures.push_back({"animation/" + program[0] + "/" + std::to_string(cores) + "_cores", {{"", command}}, "wall_ms", {}});
        }
    figures.push_back({"startup",
                       {{"", {timed, "modeler", "Medium", "first-frame"}}, {"bare_", {timed, "bare", "none", "first-frame"}}},
                       "first_frame_ms",
                       {{"x_bare", "first_frame_ms", "bare_first_frame_ms"}, {"memory_x_bare", "peak_MB", "bare_peak_MB"}},
                       RUNS, true});
    for (ViewSize size : {ViewSize{1280, 1000}, ViewSize{3840, 2160}})
        figures.push_back({"writeBmp/" + sizeText(size),
                           {{"", {timed, "bmp", sizeText(size)}},
                            {"convert_", {convert, "-size", sizeText(size), "-depth", "8", "rgb:" + scratch + "/pixels.rgb",
                                          "-type", "TrueColor", "BMP3:" + scratch + "/convert.bmp"}}},
                           "write_ms", {{"x_convert", "write_ms", "convert_wall_ms"}}, RUNS, true});
    // The command line's pictures: the frames of a --frames run, the
    // off-screen frame beside the window's, the PNG beside convert's.
    const std::string frames = smoke ? "10" : "400";
    const int batchRuns = smoke ? 1 : 5;
    for (ViewSize size : {FRAME_SIZES[0], ViewSize{1920, 1080}}) {
        const auto film = modelerRun({"--quality", "high", "--size", sizeText(size), "--frames", frames, "--render",
                                      scratch + "/film-%04d.png"});
        figures.push_back({"batch/film/" + sizeText(size), {{"", film, true}}, "wall_ms",
                           {{"frames_per_s", "", "wall_ms", std::stod(frames) * 1000.0}}, batchRuns});
        figures.push_back({"batch/frame/" + sizeText(size),
                           {{"", {timed, "offscreen", sizeText(size), frames}}, {"window_", {timed, "window", sizeText(size), frames}}},
                           "frame_ms", {{"x_window", "frame_ms", "window_frame_ms"}}, batchRuns});
        figures.push_back({"batch/png/" + sizeText(size),
                           {{"", {timed, "offscreen", sizeText(size), "9"}},
                            {"convert_", {convert, scratch + "/last.bmp", scratch + "/convert.png"}}},
                           "png_ms", {{"x_convert", "png_ms", "convert_wall_ms"}}, batchRuns, true});
    }
    // Peak memory of a High picture: llvmpipe's scene memory follows the
    // triangles. The command line's preparation and one frame, against the
    // full stream, and the real program's --render beside them.
    figures.push_back({"render_memory/High/1920x1080",
                       {{"", {timed, "offscreen", "1920x1080", "1"}}, {"full_", {timed, "offscreen", "1920x1080", "1", "--full-stream"}},
                        {"modeler_", modelerRun({"--quality", "high", "--size", "1920x1080", "--render", scratch + "/render.png"})}},
                       "wall_ms", {{"memory_x_full", "peak_MB", "full_peak_MB"}}, RUNS, true});
    // A film's PNG frames beside its BMP frames: the PNG written on a
    // second thread while the next frame draws.
    const std::string filmFrames = smoke ? "4" : "40";
    auto film = [&](const std::string& size, std::vector<std::string> more) {
        more.insert(more.begin(), {"--quiet", "--size", size});
        return modelerRun(more);
    };
    figures.push_back({"batch/png_film/1920x1080",
                       {{"", film("1920x1080", {"--frames", filmFrames, "--render", scratch + "/f%03d.png"})},
                        {"bmp_", film("1920x1080", {"--frames", filmFrames, "--render", scratch + "/f%03d.bmp"})}},
                       "wall_ms", {{"x_bmp", "wall_ms", "bmp_wall_ms"}}, batchRuns});
    // The last 11 of 100 frames beside all 100: the steps before are not drawn.
    const std::string rangeFrames = smoke ? "12" : "100", rangeFirst = smoke ? "2" : "90";
    figures.push_back({"batch/range/1280x720",
                       {{"", film("1280x720", {"--frames", rangeFrames, "--first", rangeFirst, "--render",
                                               scratch + "/r%03d.png"})},
                        {"whole_", film("1280x720", {"--frames", rangeFrames, "--render", scratch + "/r%03d.png"})}},
                       "wall_ms", {{"x_whole", "wall_ms", "whole_wall_ms"}}, batchRuns});
    // P shards at once, each on a core of its own, beside one process
    // writing every frame on one core: x_ideal is the speed-up over P. A
    // film of 400 frames, so that each process's start-up weighs as little
    // as it does in a farm's share of a film.
    for (int shards : {2, 4}) {
        if (static_cast<int>(allowed.size()) < shards)
            continue;
        const std::string count = smoke ? "4" : "400";
        std::string launch;
        for (int i = 1; i <= shards; ++i)
            launch += "taskset -c " + std::to_string(allowed[i - 1]) + " \"$@\" --shard " + std::to_string(i) + "/" +
                      std::to_string(shards) + " & ";
        std::vector<std::string> each = film("1280x720", {"--frames", count, "--render", scratch + "/s%03d.png"});
        std::vector<std::string> together = {"bash", "-c", launch + "wait", "shards"};
        together.insert(together.end(), each.begin(), each.end());
        std::vector<std::string> alone = {"taskset", "-c", std::to_string(allowed[0])};
        alone.insert(alone.end(), each.begin(), each.end());
        figures.push_back({"batch/shards/" + std::to_string(shards) + "_cores", {{"", together}, {"one_", alone}},
                           "wall_ms", {{"x_ideal", "one_wall_ms", "wall_ms", 1.0 / shards}}, batchRuns});
    }
    // The command line's whole run for one picture against the window's first frame.
    figures.push_back({"batch/startup",
                       {{"", modelerRun({"--quality", "high", "--render", scratch + "/first.png"})},
                        {"window_", {timed, "modeler", "High", "first-frame"}}},
                       "wall_ms", {{"x_window", "wall_ms", "window_first_frame_ms"}}});
    for (const Figure& figure : figures)
        asRuns(benchmark::RegisterBenchmark(figure.name.c_str(), runFigure, figure))->Repetitions(smoke ? 1 : figure.runs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
