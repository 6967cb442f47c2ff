// Start to the first robot frame, and peak memory, of the real
// application against a bare toolkit program with the same two windows
// drawing one frame; each run a fresh process, the two interleaved.
//
//   startup_bench [--runs N] [--smoke]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/run_count.h"
#include "bench/stats.h"
#include "bench/table.h"

namespace {

const double STARTUP_GOAL = 1.3;  // modeler / bare program, time and memory

struct Start {
    double firstFrameMs;
    double peakMb;
};

bool startOnce(const std::string& program, Start& start)
{
    char spawnTime[64];
    std::snprintf(spawnTime, sizeof spawnTime, "BENCH_SPAWN_TIME=%.9f", monotonicSeconds());
    ChildResult child = runChild({siblingPath(program)}, {spawnTime});
    double seconds = reportField(child.output, "first_frame_s");
    if (child.status != 0 || seconds <= 0.0) {
        std::fprintf(stderr, "startup_bench: %s did not report its first frame\n", program.c_str());
        return false;
    }
    start = {seconds * 1000.0, double(child.maxRssKb) / 1024.0};
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs;
    if (!parseRunCount(argc, argv, runs)) {
        std::fprintf(stderr, "usage: startup_bench [--runs N] [--smoke]\n");
        return 2;
    }
    // One untimed start of each, so both find the libraries in the page cache.
    Start modeler, bare;
    if (!startOnce("startup_modeler", modeler) || !startOnce("startup_bare", bare))
        return 1;

    std::vector<double> modelerMs, bareMs, modelerMb, bareMb, timeRatio, memoryRatio;
    for (int run = 0; run < runs; ++run) {
        bool ok = run % 2 == 0 ? startOnce("startup_modeler", modeler) && startOnce("startup_bare", bare)
                               : startOnce("startup_bare", bare) && startOnce("startup_modeler", modeler);
        if (!ok)
            return 1;
        modelerMs.push_back(modeler.firstFrameMs);
        bareMs.push_back(bare.firstFrameMs);
        modelerMb.push_back(modeler.peakMb);
        bareMb.push_back(bare.peakMb);
        timeRatio.push_back(ratio(modeler.firstFrameMs, bare.firstFrameMs));
        memoryRatio.push_back(ratio(modeler.peakMb, bare.peakMb));
    }
    std::vector<Row> rows = {
        {"start to first robot frame", formatValue(median(modelerMs), "ms"),
         "bare " + formatValue(median(bareMs), "ms"), median(timeRatio), Goal::atMost(STARTUP_GOAL, "x")},
        {"peak memory (max RSS)", formatValue(median(modelerMb), "MB"),
         "bare " + formatValue(median(bareMb), "MB"), median(memoryRatio), Goal::atMost(STARTUP_GOAL, "x")},
    };
    printTable(stdout, "Start-up against a bare program (" + std::to_string(runs) + " runs)", rows);
    return 0;
}
