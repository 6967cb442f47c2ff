// One timed run in a fresh process, of one of two programs: "modeler", the
// real application (the program's start-up, initRobotModeler, then Run),
// or "bare", a bare toolkit program with the modeler's two windows
// (395 x 326, and 340 x 296 holding an OpenGL window of that size) drawing
// the floor, the robot's frame at QUALITY compiled into a display list
// (floor_window.h) from a robot that is never shown. Both run under the
// modeler's allocator settings unless told --untuned. The bare program
// runs the modeler's timer, the same cadence code with the same period:
// from the start, each tick draws the floor while animating and then arms
// the next one for what is left of its period.
//
//   timed_run modeler|bare QUALITY first-frame
//       ends once the first frame is on the screen (after its swap,
//       glFinish and XSync) and prints first_frame_at=T, in monotonic seconds.
//   timed_run modeler|bare QUALITY SECONDS [--untuned]
//       starts animating half a second after start (the modeler through
//       Animate's menu item), ends SECONDS later (the modeler through
//       File/Exit's command) and prints steps=N p95_ms=X max_ms=X, and where
//       frames were drawn shown_p95_ms=X frame_ms=X faults_per_step=X.
//       A step interval is taken between the starts of two animated draws,
//       a shown interval between the returns of their swaps. The bare
//       program with QUALITY "none" draws nothing; its steps are the ticks.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/tick_cadence.h"
#include "bench/child_process.h"
#include "bench/floor_window.h"
#include "bench/robot_app.h"
#include "robot/robot_view.h"

namespace {

const double SETTLE_BEFORE_ANIMATING = 0.5;

struct Run {
    bool modeler = true;
    bool firstFrameOnly = false;
    bool stepsAreTicks = false;  // the bare timer drawing nothing
    double seconds = 0.0;
    bool animating = false;
    double startTime = 0.0;
    double firstFrameAt = 0.0;
    long startFaults = 0;
    long stopFaults = 0;
    std::vector<double> stepTimes;
    std::vector<double> shownTimes;
    std::vector<double> frameMs;  // draw + swap
};

Run run;
TickCadence bareCadence;

void quit(void*)
{
    if (run.modeler) {
        ModelerApplication::Instance()->windows->exitProgram();
        return;
    }
    while (Fl_Window* window = Fl::first_window())
        window->hide();
}

void stop(void*)
{
    run.animating = false;
    run.stopFaults = minorFaults();
    quit(nullptr);
}

void start(void*)
{
    if (run.modeler)
        ModelerApplication::Instance()->windows->menuBar()->picked(animateItem);
    run.animating = true;
    run.startTime = monotonicSeconds();
    run.startFaults = minorFaults();
    Fl::add_timeout(run.seconds, stop);
}

// Either program's OpenGL window, timing its frames.
template <typename View>
class Timed : public View {
public:
    using View::View;

    void draw() override
    {
        if (run.animating && !run.stepsAreTicks)
            run.stepTimes.push_back(monotonicSeconds());
        View::draw();
    }

    void flush() override
    {
        double begin = monotonicSeconds();
        View::flush();
        double end = monotonicSeconds();
        if (run.animating && !run.stepsAreTicks) {
            run.shownTimes.push_back(end);
            run.frameMs.push_back((end - begin) * 1000.0);
        }
        if (run.firstFrameAt == 0.0) {
            glFinish();
            XSync(fl_display, False);
            run.firstFrameAt = monotonicSeconds();
            // Not from inside the window's own flush.
            if (run.firstFrameOnly)
                Fl::add_timeout(0.0, quit);
        }
    }
};

ModelerView* createTimedRobotView(int x, int y, int w, int h, const char* label)
{
    return new Timed<RobotView>(x, y, w, h, label);
}

// The modeler's timerTick for the bare window: drawn within the tick, then
// armed for what is left of the period.
void tick(void* window)
{
    if (run.animating && run.stepsAreTicks) {
        run.stepTimes.push_back(monotonicSeconds());
    } else if (run.animating) {
        static_cast<Fl_Gl_Window*>(window)->redraw();
        Fl::flush();
    }
    Fl::add_timeout(delayToNextTick(bareCadence, secondsNow(), TIMER_PERIOD), tick, window);
}

// The robot's frame at `quality`, compiled into the floor's lists from the
// modeler's view, which is made but never shown.
bool compileBareFloor(FloorWindow& floor, const std::string& quality)
{
    ModelerWindows* windows = initRobotModeler(createRobotView);
    if (!pickQuality(windows, quality))
        return false;
    windows->view()->resize(0, 0, floor.w(), floor.h());
    compileFloor(floor, *windows->view());
    return true;
}

int runModeler(const std::string& quality)
{
    ModelerWindows* windows = initRobotModeler(createTimedRobotView);
    if (!animateItem || !pickQuality(windows, quality)) {
        std::fprintf(stderr, "timed_run: no %s Quality or Animate/Enable menu item\n", quality.c_str());
        return 1;
    }
    int result = ModelerApplication::Instance()->Run();
    delete ModelerApplication::Instance();
    return result;
}

int runBare(const std::string& quality)
{
    Fl_Window controls(395, 326, "bare controls");
    controls.end();
    Fl_Window model(340, 296, "bare model");
    Timed<FloorWindow>* view = new Timed<FloorWindow>(0, 0, 340, 296);
    model.resizable(view);
    model.end();
    run.stepsAreTicks = quality == "none";
    controls.show();
    model.show();
    view->show();
    if (!run.stepsAreTicks && !compileBareFloor(*view, quality)) {
        std::fprintf(stderr, "timed_run: no %s Quality menu item\n", quality.c_str());
        return 1;
    }
    bareCadence.due = secondsNow();
    Fl::add_timeout(0.0, tick, view);
    return Fl::run();
}

// The intervals between the times, the first one from the start.
std::vector<double> intervalsMs(const std::vector<double>& times)
{
    std::vector<double> intervals;
    double previous = run.startTime;
    for (double t : times) {
        intervals.push_back((t - previous) * 1000.0);
        previous = t;
    }
    return intervals;
}

void reportSteps()
{
    std::vector<double> steps = intervalsMs(run.stepTimes);
    double longest = steps.empty() ? 0.0 : *std::max_element(steps.begin(), steps.end());
    std::printf("steps=%zu p95_ms=%.3f max_ms=%.3f", steps.size(), percentile(steps, 95.0), longest);
    if (!run.stepsAreTicks)
        std::printf(" shown_p95_ms=%.3f frame_ms=%.3f faults_per_step=%.1f",
                    percentile(intervalsMs(run.shownTimes), 95.0), percentile(run.frameMs, 50.0),
                    steps.empty() ? 0.0 : double(run.stopFaults - run.startFaults) / double(steps.size()));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    bool untuned = argc == 5 && std::strcmp(argv[4], "--untuned") == 0;
    if ((argc != 4 && !untuned) || (std::strcmp(argv[1], "modeler") && std::strcmp(argv[1], "bare"))) {
        std::fprintf(stderr, "usage: timed_run modeler|bare QUALITY first-frame|SECONDS [--untuned]\n");
        return 2;
    }
    run.modeler = std::strcmp(argv[1], "modeler") == 0;
    run.firstFrameOnly = std::strcmp(argv[3], "first-frame") == 0;
    run.seconds = std::atof(argv[3]);
    if (!run.firstFrameOnly && !(run.seconds > 0.0)) {
        std::fprintf(stderr, "timed_run: \"%s\" is neither first-frame nor a time in seconds\n", argv[3]);
        return 2;
    }
    if (!untuned)
        keepFreedMemoryInHeap();
    if (!run.firstFrameOnly)
        Fl::add_timeout(SETTLE_BEFORE_ANIMATING, start);

    int result = run.modeler ? runModeler(argv[2]) : runBare(argv[2]);
    if (result != 0 || run.firstFrameAt == 0.0)
        return result != 0 ? result : 1;
    if (run.firstFrameOnly)
        std::printf("first_frame_at=%.9f\n", run.firstFrameAt);
    else
        reportSteps();
    return 0;
}
