// The animation-rate reference: the modeler's timer alone (re-armed with
// add_timeout every 0.025 s from its own callback) in a bare toolkit
// program with one shown window, counting its ticks for a given time.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>

#include "bench/child_process.h"

namespace {

const double TICK_PERIOD = 0.025;
int ticks = 0;

void tick(void*)
{
    ++ticks;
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
    // Counted from the first tick, as the modeler's steps are counted from
    // the first animated one.
    while (ticks == 0)
        Fl::wait();
    int first = ticks;
    double end = monotonicSeconds() + seconds;
    for (double now = monotonicSeconds(); now < end; now = monotonicSeconds())
        Fl::wait(end - now);
    std::printf("ticks=%d\n", ticks - first);
    return 0;
}
