// The "[--runs N] [--smoke]" options of the benchmarks that take only those.
#pragma once

const int DEFAULT_RUNS = 7;

// Sets `runs` (DEFAULT_RUNS, N, or 1 for --smoke); false on anything else.
bool parseRunCount(int argc, char** argv, int& runs);
