// The animation-rate reference: the modeler's timer alone (re-armed with
// add_timeout every 0.025 s from its own callback) in a bare toolkit
// program with one shown window, counting its ticks for a given time.
//
//   bare_timer [SECONDS]      prints ticks=N p95_ms=X
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/child_process.h"
#include "bench/stats.h"

namespace {

const double TICK_PERIOD = 0.025;
std::vector<double> tickTimes;

void tick(void*)
{
    tickTimes.push_back(monotonicSeconds());
    Fl::add_timeout(TICK_PERIOD, tick);
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    Fl_Window window(340, 296, "bare timer");
    window.end();
    window.show();
    Fl::add_timeout(0.0, tick);
    // Counted from the first tick on, as the modeler's steps are counted
    // from the moment the animation is switched on.
    while (tickTimes.empty())
        Fl::wait();
    double start = tickTimes.front();
    double end = start + seconds;
    for (double now = monotonicSeconds(); now < end; now = monotonicSeconds())
        Fl::wait(end - now);

    std::vector<double> intervals;
    int ticks = 0;
    for (size_t i = 1; i < tickTimes.size() && tickTimes[i] <= end; ++i) {
        ++ticks;
        intervals.push_back((tickTimes[i] - tickTimes[i - 1]) * 1000.0);
    }
    std::printf("ticks=%d p95_ms=%.3f\n", ticks, percentile(intervals, 95.0));
    return 0;
}
