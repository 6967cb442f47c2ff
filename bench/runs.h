// How the benchmarks repeat: every repetition is one run of one iteration,
// so the medians Google Benchmark reports are medians of runs, and the
// ratios in the counters medians of each run's ratio. BENCH_SMOKE in the
// environment makes one short run, which only shows that a program works.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

const int RUNS = 7;

inline bool smokeRun()
{
    return std::getenv("BENCH_SMOKE") != nullptr;
}

// A figure timed by the benchmark itself (SetIterationTime), in milliseconds.
inline void asRuns(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(smokeRun() ? 1 : RUNS)
        ->ReportAggregatesOnly(!smokeRun());
}
