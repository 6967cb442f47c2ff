// One run of the real application with the animation on: robot/main.cpp's
// start-up with a RobotView that timestamps every draw, its windows, its
// timer and its event loop. Half a second after the loop starts, Animate is
// switched on through its menu item; the given time later File/Exit's
// command ends the program.
//
//   animation_run [--quality NAME] [--seconds S] [--no-alloc-tuning]
//
// prints steps=N p95_ms=X max_ms=X shown_p95_ms=X frame_ms=X faults_per_step=X
// (step intervals taken where each draw begins, shown intervals where its
// swap has returned)
#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "bench/child_process.h"
#include "bench/robot_app.h"
#include "robot/robot_view.h"

namespace {

const double SETTLE_BEFORE_ANIMATING = 0.5;

// For every animated frame: when its draw began (the step's place in the
// timer's cadence), when it was on the screen, and its draw + swap time.
struct StepLog {
    std::vector<double> stepTimes;
    std::vector<double> shownTimes;
    std::vector<double> frameMs;
};

class TimedRobotView : public RobotView {
public:
    using RobotView::RobotView;

    void draw() override
    {
        if (ModelerApplication::Instance()->IsAnimating())
            log.stepTimes.push_back(monotonicSeconds());
        RobotView::draw();
    }

    void flush() override
    {
        double start = monotonicSeconds();
        RobotView::flush();
        if (ModelerApplication::Instance()->IsAnimating()) {
            double shown = monotonicSeconds();
            log.shownTimes.push_back(shown);
            log.frameMs.push_back((shown - start) * 1000.0);
        }
    }

    StepLog log;
};

ModelerView* createTimedRobotView(int x, int y, int w, int h, const char* label)
{
    return new TimedRobotView(x, y, w, h, label);
}

class AnimationRun {
public:
    AnimationRun(ModelerWindows* windows, double seconds)
        : windows(windows), log(static_cast<TimedRobotView*>(windows->view)->log), seconds(seconds)
    {
    }

    static void startCallback(void* run) { static_cast<AnimationRun*>(run)->start(); }
    static void stopCallback(void* run) { static_cast<AnimationRun*>(run)->stop(); }

    void start()
    {
        windows->menuBar->picked(animateItem);
        startTime = monotonicSeconds();
        startFaults = minorFaults();
        Fl::add_timeout(seconds, stopCallback, this);
    }

    void stop()
    {
        stopTime = monotonicSeconds();
        stopFaults = minorFaults();
        windows->exitProgram();
    }

    // Intervals between the times inside the run, the first one from the
    // click on Enable.
    std::vector<double> intervalsMs(const std::vector<double>& times) const
    {
        std::vector<double> intervals;
        double previous = startTime;
        for (double t : times) {
            if (t < startTime || t > stopTime)
                continue;
            intervals.push_back((t - previous) * 1000.0);
            previous = t;
        }
        return intervals;
    }

    void report() const
    {
        std::vector<double> steps = intervalsMs(log.stepTimes);
        std::vector<double> shown = intervalsMs(log.shownTimes);
        double longest = 0.0;
        for (double i : steps)
            longest = i > longest ? i : longest;
        std::printf("steps=%zu p95_ms=%.3f max_ms=%.3f shown_p95_ms=%.3f frame_ms=%.3f "
                    "faults_per_step=%.1f\n",
                    steps.size(), percentile(steps, 95.0), longest, percentile(shown, 95.0),
                    median(log.frameMs),
                    steps.empty() ? 0.0 : double(stopFaults - startFaults) / double(steps.size()));
    }

private:
    ModelerWindows* windows;
    const StepLog& log;
    double seconds;
    double startTime = 0.0;
    double stopTime = 0.0;
    long startFaults = 0;
    long stopFaults = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    std::string qualityItem = "View/Medium Quality";
    double seconds = 10.0;
    bool tuning = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-alloc-tuning") == 0) {
            tuning = false;
        } else if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) {
            qualityItem = std::string("View/") + argv[++i] + " Quality";
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: animation_run [--quality NAME] [--seconds S] [--no-alloc-tuning]\n");
            return 2;
        }
    }
    if (tuning)
        keepFreedMemoryInHeap();
    ModelerWindows* windows = initRobotApplication(createTimedRobotView);
    const Fl_Menu_Item* quality = windows->menuBar->find_item(qualityItem.c_str());
    if (!quality || !animateItem) {
        std::fprintf(stderr, "animation_run: menu item \"%s\" or Animate/Enable not found\n",
                     qualityItem.c_str());
        return 1;
    }
    windows->menuBar->picked(quality);

    AnimationRun run(windows, seconds);
    Fl::add_timeout(SETTLE_BEFORE_ANIMATING, AnimationRun::startCallback, &run);
    int result = ModelerApplication::Instance()->Run();
    run.report();
    delete ModelerApplication::Instance();
    return result;
}
