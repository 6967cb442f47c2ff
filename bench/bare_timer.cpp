// The animation-rate references: the modeler's timer (re-armed with
// add_timeout every 0.025 s from its own callback) in a bare toolkit
// program with a 340 x 296 OpenGL window, counting its ticks; with
// --draw-floor, each tick also redraws the window with the floor (the
// recorded robot frame) at that quality, under the modeler's allocator settings unless told
// otherwise, as a bare animation would. Counting starts half a second
// after the first tick, as the modeler's starts when Animate is switched
// on.
//
//   bare_timer [--seconds S] [--draw-floor QUALITY [--no-alloc-tuning]]
//
// prints ticks=N p95_ms=X, and with --draw-floor also frames=N
// frame_p95_ms=X (intervals between the starts of the draws), frame_ms=X
// (draw + swap) and faults_per_frame=X
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "robot/heap_tuning.h"
#include "bench/child_process.h"
#include "bench/floor_window.h"

namespace {

const double TICK_PERIOD = 0.025;
const double SETTLE_BEFORE_COUNTING = 0.5;

class TimedFloorWindow : public FloorWindow {
public:
    using FloorWindow::FloorWindow;

    void draw() override
    {
        drawTimes.push_back(monotonicSeconds());
        FloorWindow::draw();
    }

    void flush() override
    {
        double start = monotonicSeconds();
        FloorWindow::flush();
        frameMs.push_back((monotonicSeconds() - start) * 1000.0);
    }

    std::vector<double> drawTimes;
    std::vector<double> frameMs;
};

struct BareTimer {
    TimedFloorWindow* window = nullptr;
    bool drawing = false;
    std::vector<double> tickTimes;

    static void tickCallback(void* timer) { static_cast<BareTimer*>(timer)->tick(); }

    void tick()
    {
        tickTimes.push_back(monotonicSeconds());
        if (drawing)
            window->redraw();
        Fl::add_timeout(TICK_PERIOD, tickCallback, this);
    }
};

// The count and intervals of the times in (begin, end].
std::vector<double> intervalsMs(const std::vector<double>& times, double begin, double end)
{
    std::vector<double> intervals;
    double previous = begin;
    for (double t : times) {
        if (t <= begin || t > end)
            continue;
        intervals.push_back((t - previous) * 1000.0);
        previous = t;
    }
    return intervals;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 10.0;
    const char* floorQuality = nullptr;
    bool tuning = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-alloc-tuning") == 0) {
            tuning = false;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--draw-floor") == 0 && i + 1 < argc) {
            floorQuality = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: bare_timer [--seconds S] [--draw-floor QUALITY [--no-alloc-tuning]]\n");
            return 2;
        }
    }
    if (floorQuality && tuning)
        keepFreedMemoryInHeap();

    Fl_Window top(340, 296, "bare timer");
    BareTimer timer;
    timer.window = new TimedFloorWindow(0, 0, 340, 296);
    timer.drawing = floorQuality != nullptr;
    if (timer.drawing && !loadFloor(*timer.window, floorQuality, 340, 296)) {
        std::fprintf(stderr, "bare_timer: no %s recording at 340x296; run gl_record first\n",
                     floorQuality);
        return 1;
    }
    top.end();
    top.show();
    timer.window->show();
    Fl::add_timeout(0.0, BareTimer::tickCallback, &timer);
    while (timer.tickTimes.empty())
        Fl::wait();
    double begin = timer.tickTimes.front() + SETTLE_BEFORE_COUNTING;
    double end = begin + seconds;
    for (double now = monotonicSeconds(); now < begin; now = monotonicSeconds())
        Fl::wait(begin - now);
    long faultsAtBegin = minorFaults();
    for (double now = monotonicSeconds(); now < end; now = monotonicSeconds())
        Fl::wait(end - now);
    long faults = minorFaults() - faultsAtBegin;

    std::vector<double> ticks = intervalsMs(timer.tickTimes, begin, end);
    std::printf("ticks=%zu p95_ms=%.3f", ticks.size(), percentile(ticks, 95.0));
    if (timer.drawing) {
        std::vector<double> frames = intervalsMs(timer.window->drawTimes, begin, end);
        std::printf(" frames=%zu frame_p95_ms=%.3f frame_ms=%.3f faults_per_frame=%.1f",
                    frames.size(), percentile(frames, 95.0), median(timer.window->frameMs),
                    frames.empty() ? 0.0 : double(faults) / double(frames.size()));
    }
    std::printf("\n");
    return 0;
}
