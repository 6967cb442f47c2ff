// One timed run in a fresh process, started by process_bench, reporting
// one line of key=value (docs/PERFORMANCE.md has the method):
//
//   timed_run modeler|bare QUALITY first-frame|SECONDS [--untuned]
//   timed_run window|offscreen WxH FRAMES
//
// A last --full-stream draws every disk, the hidden ones too. "bare" is a
// toolkit program calling the floor (floor_window.h), or with QUALITY
// "none" drawing nothing, at the modeler's own cadence.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdlib>

#include "app/file_commands.h"
#include "app/modeler_application.h"
#include "export/reporter.h"
#include "timeline/tick_cadence.h"
#include "batch/batch_view.h"
#include "bench/floor_window.h"
#include "bench/robot_app.h"
#include "export/bitmap_capture.h"
#include "export/picture_file.h"
#include "robot/robot_view.h"

namespace {

const double SETTLE_BEFORE_ANIMATING = 0.5;

struct Run {
    bool modeler = true;
    bool firstFrameOnly = false;
    bool stepsAreTicks = false;  // the bare timer drawing nothing
    double seconds = 0.0;
    bool animating = false;
    double startTime = 0.0, firstFrameAt = 0.0;
    long startFaults = 0, stopFaults = 0;
    std::vector<double> stepTimes, shownTimes, frameMs;
};

Run run;
TickCadence bareCadence;

// Either program ends when its windows are hidden, as Exit ends the
// modeler; Exit itself would first ask about the pose the animation moved.
void quit(void*)
{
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

// Either program's OpenGL window, timing its frames: a step from the start
// of a draw, a shown frame from the return of its swap.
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
            if (run.firstFrameOnly)
                Fl::add_timeout(0.0, quit);  // not from inside the window's own flush
        }
    }
};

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

int noMenuItem(const std::string& quality)
{
    std::fprintf(stderr, "timed_run: no %s Quality or Animate/Enable menu item\n", quality.c_str());
    return 1;
}

int runModeler(const std::string& quality)
{
    ModelerWindows* windows = initRobotModeler([](int x, int y, int w, int h, const char* label) -> ModelerView* {
        return new Timed<RobotView>(x, y, w, h, label);
    });
    if (!animateItem || !pickQuality(windows, quality))
        return noMenuItem(quality);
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
    if (!run.stepsAreTicks) {
        // Compiled from the modeler's view, which is made but never shown.
        ModelerWindows* windows = initRobotModeler(createRobotView);
        if (!pickQuality(windows, quality))
            return noMenuItem(quality);
        windows->view()->resize(0, 0, view->w(), view->h());
        compileFloor(*view, *windows->view());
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

int animatedRun(const std::string& program, const std::string& quality, const std::string& length, bool tuned)
{
    run.modeler = program == "modeler";
    run.firstFrameOnly = length == "first-frame";
    run.seconds = std::atof(length.c_str());
    if (!run.firstFrameOnly && !(run.seconds > 0.0))
        return 2;
    if (tuned)
        keepFreedMemoryInHeap();
    if (!run.firstFrameOnly)
        Fl::add_timeout(SETTLE_BEFORE_ANIMATING, start);
    int result = run.modeler ? runModeler(quality) : runBare(quality);
    if (result != 0 || run.firstFrameAt == 0.0)
        return result != 0 ? result : 1;
    if (run.firstFrameOnly) {
        std::printf("first_frame_at=%.9f\n", run.firstFrameAt);
        return 0;
    }
    std::vector<double> steps = intervalsMs(run.stepTimes);
    double longest = steps.empty() ? 0.0 : *std::max_element(steps.begin(), steps.end());
    std::printf("steps=%zu p95_ms=%.3f max_ms=%.3f", steps.size(), percentile(steps, 95.0), longest);
    if (!run.stepsAreTicks)
        std::printf(" shown_p95_ms=%.3f frame_ms=%.3f faults_per_step=%.1f",
                    percentile(intervalsMs(run.shownTimes), 95.0), percentile(run.frameMs, 50.0),
                    steps.empty() ? 0.0 : double(run.stopFaults - run.startFaults) / double(steps.size()));
    std::printf("\n");
    return 0;
}

// --- the window's frames against the command line's, and the files ---

std::string benchDir()
{
    const char* dir = std::getenv("BENCH_DIR");
    return dir ? dir : "/tmp";
}

int windowFrames(ViewSize size, int frames)
{
    ModelerWindows* windows = initRobotModeler(createRobotView);
    windows->modelWindow()->size(size.width, size.height);
    showRobotWindows(windows);
    StandardErrorReporter standardError;  // a rejected pose is named on standard error
    if (!windows->files().openPositionFileFrom(examplePose().c_str(), standardError))
        return 1;
    windows->setHighQuality();
    ModelerView* view = windows->view();
    view->redraw();
    Fl::flush();
    settle(0.2);
    if (view->w() != size.width || view->h() != size.height) {
        std::fprintf(stderr, "timed_run: the window is %dx%d, not %s\n", view->w(), view->h(), sizeText(size).c_str());
        return 1;
    }
    ModelerApplication::Instance()->animating = true;
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        view->redraw();
        const double start = monotonicSeconds();
        Fl::flush();  // the draw and the swap
        glFinish();
        ms.push_back((monotonicSeconds() - start) * 1000.0);
        Fl::check();
    }
    std::printf("frame_ms=%.3f\n", percentile(ms, 50));
    return 0;
}

// Prepared and drawn as the command line does; the PNG timed apart.
int offscreenFrames(ViewSize size, int frames)
{
    const std::string folder = benchDir();
    Options options;
    options.pose = examplePose();
    options.quality = HIGH;
    options.width = size.width;
    options.height = size.height;
    options.render = folder + "/frame.png";
    FrameOutputs outputs;
    BatchView batch;
    std::string failure;
    if (!readOutputs(options, outputs, failure) || !prepareView(options, outputs, batch, failure)) {
        std::fprintf(stderr, "timed_run: %s\n", failure.c_str());
        return 1;
    }
    batch.draw();
    batch.markContextSetUp();
    batch.animating = true;
    std::vector<unsigned char> pixels(size_t(size.width) * size.height * 3);
    std::vector<double> frameMs, pngMs;
    for (int i = 0; i < frames; ++i) {
        const double start = monotonicSeconds();
        batch.draw();
        glReadBuffer(GL_BACK);
        readFramePixels(size.width, size.height, pixels.data());
        const double drawn = monotonicSeconds();
        if (writePictureFile(options.render, size.width, size.height, pixels.data()) != SAVED)
            return 1;
        frameMs.push_back((drawn - start) * 1000.0);
        pngMs.push_back((monotonicSeconds() - drawn) * 1000.0);
    }
    std::printf("frame_ms=%.3f png_ms=%.3f\n", percentile(frameMs, 50), percentile(pngMs, 50));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.back() == "--full-stream") {
        args.pop_back();
        DrawSettings::instance()->leaveOutHiddenDisks = false;
    }
    ViewSize size;
    if (args.size() == 3 && (args[0] == "window" || args[0] == "offscreen") && readSize(argv[2], size)) {
        keepFreedMemoryInHeap();
        return (args[0] == "window" ? windowFrames : offscreenFrames)(size, std::atoi(argv[3]));
    }
    bool untuned = args.size() == 4 && args[3] == "--untuned";
    if ((args.size() == 3 || untuned) && (args[0] == "modeler" || args[0] == "bare"))
        if (int result = animatedRun(args[0], args[1], args[2], !untuned); result != 2)
            return result;
    std::fprintf(stderr, "usage: timed_run modeler|bare QUALITY first-frame|SECONDS [--untuned]\n"
                         "       timed_run window|offscreen WxH FRAMES\n");
    return 2;
}
