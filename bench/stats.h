// Order statistics for benchmark samples. Every figure the benchmarks
// report is a median of repeated runs, so one slow run (a page-cache miss,
// another process on the core) cannot move it.
#pragma once

#include <vector>

// The median; the mean of the two middle samples for an even count.
// An empty sample set gives 0.
double median(std::vector<double> samples);

// The p-th percentile (0 to 100) by the nearest-rank method: the smallest
// sample that at least p percent of the samples do not exceed.
double percentile(std::vector<double> samples, double p);

// measured / reference, or 0 when the reference is not positive.
double ratio(double measured, double reference);
