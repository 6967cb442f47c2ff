// In one process holding the modeler's own windows: the robot's frame
// against the full stream and against the floor (floor_window.h), after
// checking at every size and quality that the two images are equal (exit 1
// where not); the pick pass; the page faults; one animation step.
//
//   frame_bench [--no-alloc-tuning] [Google Benchmark options]
//   frame_bench --count-instructions QUALITY WxH FRAMES
//
// The second form runs under callgrind: a dump after the robot's frames,
// one after the full stream's, then the floor's.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "bench/floor_window.h"
#include "bench/robot_app.h"
#include "bench/runs.h"
#include "robot/animation.h"
#include "robot/robot_view.h"
#include "viewing/picking.h"

namespace {

// The trunk's middle, as a fraction of the view's height from the top; the
// vertical field of view is fixed, so it holds at every size.
const double TRUNK_HEIGHT_FRACTION = 0.17;

// Counting its draws, so that a frame that was not drawn cannot pass as a
// fast one.
class CountedRobotView : public RobotView {
public:
    using RobotView::RobotView;
    void draw() override
    {
        ++draws;
        RobotView::draw();
    }
    long draws = 0;
};

struct Scene {
    ModelerWindows* windows;
    CountedRobotView* robot;
    Fl_Window* floorTop;
    FloorWindow* floor;
    long draws() const { return robot->draws + floor->draws; }
};

Scene scene;
int framesPerBatch = 10;

// One frame as the toolkit draws it (make current, draw, swap), called
// directly: through Fl::flush a window still waiting for the expose event of
// a resize or a raise would not be drawn at all.
void drawFrame(Fl_Gl_Window* window)
{
    window->flush();
    glFinish();
}

void pickFrame()
{
    scene.robot->make_current();
    scene.robot->pickAt(scene.robot->w() / 2, int(scene.robot->h() * TRUNK_HEIGHT_FRACTION));
}

// The pick asks for a redraw, which the toolkit would serve at the next
// settle; that frame is not part of the pick.
void dropPickRedraw()
{
    resetPicks(pickState);
    scene.robot->clear_damage();
}

enum Pass { ROBOT, FULL, FLOOR, PICK };

struct Batch {
    double secondsPerFrame, faultsPerFrame;
};

Batch timeBatch(Pass pass, benchmark::State& state)
{
    Fl_Window* top = pass == FLOOR ? scene.floorTop : scene.windows->modelWindow();
    Fl_Gl_Window* window = pass == FLOOR ? static_cast<Fl_Gl_Window*>(scene.floor) : scene.robot;
    top->show();  // raised, so its frames are the ones on the screen
    settle(0.02);
    DrawSettings::instance()->leaveOutHiddenDisks = pass != FULL;
    drawFrame(window);
    long drawsBefore = scene.draws(), faultsBefore = minorFaults();
    double start = monotonicSeconds();
    for (int i = 0; i < framesPerBatch; ++i)
        pass == PICK ? pickFrame() : drawFrame(window);
    XSync(fl_display, False);  // swapped images may still be queued for the X server
    double seconds = monotonicSeconds() - start;
    long faults = minorFaults() - faultsBefore;
    if (scene.draws() - drawsBefore != framesPerBatch)
        state.SkipWithError("a frame was not drawn");
    if (pass == PICK)
        dropPickRedraw();
    DrawSettings::instance()->leaveOutHiddenDisks = true;
    return {seconds / framesPerBatch, double(faults) / framesPerBatch};
}

template <typename Window>  // a window whose draw is public
std::vector<unsigned char> steadyFrame(Window& window)
{
    window.make_current();
    window.draw();
    std::vector<unsigned char> pixels(size_t(window.w()) * size_t(window.h()) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, window.w(), window.h(), GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

// The robot's steady frame and the floor's, each drawn into its back
// buffer: a table row of the pixels the robot lights and those differing.
bool floorDrawsTheRobot(const std::string& where)
{
    std::vector<unsigned char> robot = steadyFrame(*scene.robot), floor = steadyFrame(*scene.floor);
    long lit = 0, differing = robot.size() == floor.size() ? 0 : long(robot.size() / 3);
    for (size_t p = 0; p + 2 < std::min(robot.size(), floor.size()); p += 3) {
        lit += robot[p] || robot[p + 1] || robot[p + 2];
        differing += std::memcmp(&robot[p], &floor[p], 3) != 0;
    }
    std::printf("| %s | %ld | %ld |\n", where.c_str(), lit, differing);
    return differing == 0;
}

void fail(const char* what, const std::string& where)
{
    std::fprintf(stderr, "frame_bench: %s at %s\n", what, where.c_str());
    std::exit(1);
}

// Compiles the floor for this size and quality; `check` compares the images.
void setUp(ViewSize size, const QualityName& quality, bool check = false)
{
    static std::string current;
    std::string wanted = sizeText(size) + " | " + quality.name;
    if (wanted == current)
        return;
    current = wanted;
    scene.windows->modelWindow()->resize(0, 0, size.width, size.height);
    scene.floorTop->resize(size.width < 640 ? size.width + 10 : 0, 0, size.width, size.height);
    XSync(fl_display, False);  // both windows at their new size before they draw
    settle(0.2);
    DrawSettings::instance()->setQuality(quality.quality);
    drawFrame(scene.robot);
    DrawSettings::instance()->leaveOutHiddenDisks = false;
    compileFloor(*scene.floor, *scene.robot);
    DrawSettings::instance()->leaveOutHiddenDisks = true;
    if (check && !floorDrawsTheRobot(wanted))
        fail("the floor's image differs from the robot's", wanted);
    scene.floor->invalidate();
    for (int i = 0; i < 2; ++i) {
        drawFrame(scene.robot);
        drawFrame(scene.floor);
    }
    pickFrame();
    bool trunk = pickState.pickedControl[0] == 0;
    dropPickRedraw();
    if (!trunk)
        fail("the pick pass does not find the trunk", wanted);
}

// One run: a batch of each pass, in turned order every other run so that a
// drift over the run favours none.
void frame(benchmark::State& state, ViewSize size, QualityName quality)
{
    setUp(size, quality);
    static int run = 0;
    for (auto _ : state) {
        Pass order[] = {ROBOT, FULL, FLOOR, PICK};
        if (run++ % 2 == 1)
            std::reverse(std::begin(order), std::end(order));
        Batch batches[4];
        for (Pass pass : order)
            batches[pass] = timeBatch(pass, state);
        const Batch &robot = batches[ROBOT], &full = batches[FULL], &floor = batches[FLOOR], &pick = batches[PICK];
        state.SetIterationTime(robot.secondsPerFrame);
        state.counters["full_ms"] = full.secondsPerFrame * 1000;
        state.counters["x_full"] = robot.secondsPerFrame / full.secondsPerFrame;
        state.counters["floor_ms"] = floor.secondsPerFrame * 1000;
        state.counters["x_floor"] = robot.secondsPerFrame / floor.secondsPerFrame;
        state.counters["pick_ms"] = pick.secondsPerFrame * 1000;
        state.counters["pick_x_frame"] = pick.secondsPerFrame / robot.secondsPerFrame;
        state.counters["faults"] = robot.faultsPerFrame;
        state.counters["floor_faults"] = floor.faultsPerFrame;
    }
}

// The animation's own step with a ball drawing that draws nothing, on the
// parts and joints of the last real draw: the physics alone on an array of
// control values, and the view's step through the sliders.
void drawNothing(const Ball&) {}

void stepPhysics(benchmark::State& state)
{
    RobotView& robot = *scene.robot;
    double values[NUM_JOINTS];
    for (int i = 0; i < NUM_JOINTS; ++i)
        values[i] = ModelerApplication::Instance()->GetControlValue(i);
    for (auto _ : state) {
        stepAnimation(robot.robot.parts, robot.robot.joints, robot.robot.balls, robot.robot.random, values, drawNothing);
        benchmark::DoNotOptimize(values);
        benchmark::ClobberMemory();
    }
}

void stepWithSliders(benchmark::State& state)
{
    for (auto _ : state) {
        scene.robot->animationStep(drawNothing);
        benchmark::ClobberMemory();
    }
}

void openScene()
{
    scene.windows = initRobotModeler([](int x, int y, int w, int h, const char* label) -> ModelerView* {
        return new CountedRobotView(x, y, w, h, label);
    });
    scene.robot = static_cast<CountedRobotView*>(scene.windows->view());
    showRobotWindows(scene.windows);
    const ViewSize first = FRAME_SIZES[0];
    scene.floorTop = new Fl_Window(first.width, first.height, "floor");
    scene.floor = new FloorWindow(0, 0, first.width, first.height);
    scene.floorTop->resizable(scene.floor);
    scene.floorTop->end();
    // The floor's lists call the robot's quadric surfaces, which live in
    // the robot's context.
    scene.floor->context(scene.robot->context(), 0);
    scene.floorTop->show();
    scene.floor->show();
    settle(0.3);
}

int countInstructions(const char* qualityName, const char* text, int frames)
{
    ViewSize size;
    const QualityName* quality = findQuality(qualityName);
    if (!quality || !readSize(text, size) || frames < 1)
        return 2;
    openScene();
    setUp(size, *quality);
    long drawsBefore = scene.draws();
    for (Pass pass : {ROBOT, FULL, FLOOR}) {
        DrawSettings::instance()->leaveOutHiddenDisks = pass != FULL;
        // One frame uncounted first: a change of pass can make llvmpipe
        // compile new code for a state, a cost of that one frame.
        for (int i = -1; i < frames; ++i) {
            if (i >= 0)
                CALLGRIND_TOGGLE_COLLECT;
            drawFrame(pass == FLOOR ? static_cast<Fl_Gl_Window*>(scene.floor) : scene.robot);
            XSync(fl_display, False);
            if (i >= 0)
                CALLGRIND_TOGGLE_COLLECT;
        }
        if (pass != FLOOR)
            CALLGRIND_DUMP_STATS;  // the robot's and the full stream's counts in files of their own
    }
    return scene.draws() - drawsBefore == 3 * (frames + 1) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--count-instructions") == 0) {
        keepFreedMemoryInHeap();
        return countInstructions(argv[2], argv[3], std::atoi(argv[4]));
    }
    benchmark::Initialize(&argc, argv);
    bool tuning = !(argc == 2 && std::strcmp(argv[1], "--no-alloc-tuning") == 0);
    if (argc > 2 || (argc == 2 && tuning)) {
        std::fprintf(stderr, "usage: frame_bench [--no-alloc-tuning] [Google Benchmark options]\n"
                             "       frame_bench --count-instructions QUALITY WxH FRAMES\n");
        return 2;
    }
    if (smokeRun())
        framesPerBatch = 1;
    if (tuning)
        keepFreedMemoryInHeap();
    openScene();
    std::printf("| size | quality | pixels lit | pixels differing |\n|---|---|---|---|\n");
    for (ViewSize size : FRAME_SIZES)
        for (const QualityName& quality : QUALITIES)
            setUp(size, quality, true);
    std::printf("\n");
    std::fflush(stdout);
    for (ViewSize size : FRAME_SIZES)
        for (const QualityName& quality : QUALITIES) {
            std::string name = std::string(tuning ? "robot_frame/" : "robot_frame_untuned/") + quality.name + "/" +
                               sizeText(size);
            asRuns(benchmark::RegisterBenchmark(name.c_str(), frame, size, quality));
        }
    if (tuning)
        for (auto* b : {benchmark::RegisterBenchmark("animation_step/physics", stepPhysics),
                        benchmark::RegisterBenchmark("animation_step/with_sliders", stepWithSliders)})
            b->Unit(benchmark::kMicrosecond)
                ->MinTime(smokeRun() ? 0.01 : 0.5)
                ->Repetitions(smokeRun() ? 1 : RUNS)
                ->ReportAggregatesOnly(!smokeRun());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
