// Child processes and their reports, the clock and a scratch folder: figures
// that depend on process state are only meaningful in a fresh process.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ChildResult {
    int status = -1;       // exit code; -1 when the child did not exit normally
    std::string output;    // its standard output
    double started = 0.0;  // monotonic seconds just before the spawn
    double seconds = 0.0;  // from then to its exit
    long maxRssKb = 0;     // peak resident set size
};

// Starts argv[0] (looked up in PATH), its standard error ours or, when
// `quiet`, /dev/null, and waits for it.
ChildResult runChild(const std::vector<std::string>& argv, bool quiet = false);

// A program built into the same directory as the running one.
std::string siblingPath(const std::string& program);

double monotonicSeconds();
long minorFaults();  // this process's, so far
// BENCH_SMOKE in the environment asks for one short run that only shows
// that a program works.
bool smokeRun();

// The whitespace-separated "key=value" fields of a child's report.
std::map<std::string, double> reportFields(const std::string& output);

// The p-th percentile (0 to 100) by the nearest-rank method; 0 for none.
double percentile(std::vector<double> samples, double p);

// A fresh folder under /tmp, removed with what it holds at the end.
struct ScratchDir {
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    std::string path;  // empty when it could not be made
};
