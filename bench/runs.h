// How the Google Benchmark programs repeat: every repetition is one run of
// one iteration, so the medians reported are medians of runs, and the
// ratios in the counters medians of each run's ratio.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/child_process.h"

const int RUNS = 7;

// A figure timed by the benchmark itself (SetIterationTime), in milliseconds.
inline benchmark::internal::Benchmark* asRuns(benchmark::internal::Benchmark* b)
{
    return b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(smokeRun() ? 1 : RUNS)
        ->ReportAggregatesOnly(!smokeRun());
}
