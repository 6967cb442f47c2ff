/*
 * Sorts its own copy of the samples, so the caller's order is kept, and gives 0 for input that has
 * no answer.
 */
#include "bench/stats.h"

#include <algorithm>
#include <cmath>

double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    size_t mid = samples.size() / 2;
    if (samples.size() % 2 == 1)
        return samples[mid];
    return (samples[mid - 1] + samples[mid]) / 2.0;
}

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    // With 7 samples, p = 95 gives ceil(6.65) = 7, so index 6, the largest.
    double rank = std::ceil(p / 100.0 * double(samples.size()));
    size_t index = rank < 1.0 ? 0 : size_t(rank) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

double ratio(double measured, double reference)
{
    return reference > 0.0 ? measured / reference : 0.0;
}
