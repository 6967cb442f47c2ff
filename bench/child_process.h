// Runs a benchmark in a fresh process of its own, and what such a process
// needs to report. Figures that depend on process state (start-up time,
// peak memory, glibc's heap trimming in a new process) are only meaningful
// measured this way.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ChildResult {
    int status = -1;         // exit code; -1 when the child did not exit normally
    std::string output;      // everything it wrote to standard output
    double started = 0.0;    // monotonic seconds just before the spawn
    double seconds = 0.0;    // wall clock from then to its exit
    long maxRssKb = 0;       // peak resident set size
};

// Starts argv[0] (looked up in PATH) and waits for it. Its standard error
// stays ours.
ChildResult runChild(const std::vector<std::string>& argv);

// A program built into the same directory as the running one.
std::string siblingPath(const std::string& program);

double monotonicSeconds();

// This process's minor page faults so far.
long minorFaults();

// The whitespace-separated "key=value" fields of a child's report.
std::map<std::string, double> reportFields(const std::string& output);

// The p-th percentile (0 to 100) of a child's own samples by the
// nearest-rank method; 0 for no samples.
double percentile(std::vector<double> samples, double p);
