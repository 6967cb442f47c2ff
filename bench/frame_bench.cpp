// The robot's frame against the floor, in one process holding both: the
// real modeler windows with their RobotView, and a bare window calling the
// robot's frame compiled into a display list (floor_window.h), in the
// robot's context. Before the runs it checks, for each size and quality,
// that the floor's image equals the robot's pixel for pixel, prints the
// check as a table and exits non-zero where they differ. For each size and quality one
// benchmark times batches of draw + swap of the robot, the floor and the
// pick pass (the pick render and the one-pixel read), interleaved, and
// counts the page faults of the robot's and the floor's frames. The
// reported time is the robot's frame; the counters hold the references and
// the ratios.
//
//   frame_bench [--no-alloc-tuning] [Google Benchmark options]
//   frame_bench --count-instructions QUALITY WxH FRAMES
//
// The second form is what process_bench runs under callgrind: it draws
// FRAMES robot frames and then FRAMES floor frames, and only the frames
// themselves are collected.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers the counting form still runs, uncounted.
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string>

#include "app/modeler_windows.h"
#include "bench/child_process.h"
#include "bench/floor_window.h"
#include "bench/robot_app.h"
#include "bench/runs.h"
#include "robot/robot_view.h"
#include "viewing/picking.h"

namespace {

struct Size {
    int width;
    int height;
};

const Size SIZES[] = {{340, 296}, {1280, 1000}};

// The trunk's middle, as a fraction of the view's height from the top; the
// vertical field of view is fixed, so it holds at every size.
const double TRUNK_HEIGHT_FRACTION = 0.17;

// The modeler's RobotView, counting its draws so that a frame that was not
// drawn cannot pass as a fast one.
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

ModelerView* createCountedRobotView(int x, int y, int w, int h, const char* label)
{
    return new CountedRobotView(x, y, w, h, label);
}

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

enum Pass { ROBOT, FLOOR, PICK };

struct Batch {
    double secondsPerFrame;
    double faultsPerFrame;
};

Batch timeBatch(Pass pass, benchmark::State& state)
{
    Fl_Window* top = pass == FLOOR ? scene.floorTop : scene.windows->modelWindow();
    Fl_Gl_Window* window = pass == FLOOR ? static_cast<Fl_Gl_Window*>(scene.floor) : scene.robot;
    top->show();  // raised, so its frames are the ones on the screen
    settle(0.02);
    drawFrame(window);
    long drawsBefore = scene.draws();
    long faultsBefore = minorFaults();
    double start = monotonicSeconds();
    for (int i = 0; i < framesPerBatch; ++i)
        pass == PICK ? pickFrame() : drawFrame(window);
    // Swapped images may still be queued for the X server.
    XSync(fl_display, False);
    double seconds = monotonicSeconds() - start;
    long faults = minorFaults() - faultsBefore;
    if (scene.draws() - drawsBefore != framesPerBatch)
        state.SkipWithError("a frame was not drawn");
    if (pass == PICK)
        dropPickRedraw();
    return {seconds / framesPerBatch, double(faults) / framesPerBatch};
}

// Compiles the floor for this size and quality; `check` compares its image
// with the robot's and prints the check as a table row.
void setUp(const Size& size, Quality quality, const char* qualityName, bool check = false)
{
    static std::string current;
    std::string wanted = std::string(qualityName) + std::to_string(size.width) + "x" +
                         std::to_string(size.height);
    if (wanted == current)
        return;
    current = wanted;
    scene.windows->modelWindow()->resize(0, 0, size.width, size.height);
    scene.floorTop->resize(size.width < 640 ? size.width + 10 : 0, 0, size.width, size.height);
    // The X server has both windows at their new size before they draw.
    XSync(fl_display, False);
    settle(0.2);
    DrawSettings::instance()->setQuality(quality);
    drawFrame(scene.robot);
    compileFloor(*scene.floor, *scene.robot);
    if (check) {
        FloorCheck result = checkFloor(*scene.floor, *scene.robot);
        std::printf("| %dx%d | %s | %ld | %ld |\n", size.width, size.height, qualityName,
                    result.lit, result.differing);
        if (result.differing != 0) {
            std::fprintf(stderr, "frame_bench: the floor's image differs from the robot's at %s\n",
                         wanted.c_str());
            std::exit(1);
        }
    }
    scene.floor->invalidate();
    for (int i = 0; i < 2; ++i) {
        drawFrame(scene.robot);
        drawFrame(scene.floor);
    }
    pickFrame();
    bool trunk = pickState.pickedControl[0] == 0;
    dropPickRedraw();
    if (!trunk) {
        std::fprintf(stderr, "frame_bench: the pick pass at %s does not find the trunk\n",
                     wanted.c_str());
        std::exit(1);
    }
}

// One run: a batch of each pass.
void frame(benchmark::State& state, Size size, QualityName quality)
{
    setUp(size, quality.quality, quality.name);
    static int run = 0;
    for (auto _ : state) {
        // Alternate the order so a drift over the run favours neither.
        Pass order[] = {ROBOT, FLOOR, PICK};
        if (run++ % 2 == 1)
            std::swap(order[0], order[2]);
        Batch batches[3];
        for (Pass pass : order)
            batches[pass] = timeBatch(pass, state);
        const Batch& robot = batches[ROBOT];
        const Batch& floor = batches[FLOOR];
        const Batch& pick = batches[PICK];
        state.SetIterationTime(robot.secondsPerFrame);
        state.counters["floor_ms"] = floor.secondsPerFrame * 1000;
        state.counters["x_floor"] = robot.secondsPerFrame / floor.secondsPerFrame;
        state.counters["pick_ms"] = pick.secondsPerFrame * 1000;
        state.counters["pick_x_frame"] = pick.secondsPerFrame / robot.secondsPerFrame;
        state.counters["faults"] = robot.faultsPerFrame;
        state.counters["floor_faults"] = floor.faultsPerFrame;
    }
}

void openScene()
{
    scene.windows = initRobotModeler(createCountedRobotView);
    scene.robot = static_cast<CountedRobotView*>(scene.windows->view());
    showRobotWindows(scene.windows);
    scene.floorTop = new Fl_Window(SIZES[0].width, SIZES[0].height, "floor");
    scene.floor = new FloorWindow(0, 0, SIZES[0].width, SIZES[0].height);
    scene.floorTop->resizable(scene.floor);
    scene.floorTop->end();
    // The floor's lists call the robot's quadric surfaces, which live in
    // the robot's context.
    scene.floor->context(scene.robot->context(), 0);
    scene.floorTop->show();
    scene.floor->show();
    settle(0.3);
}

// Draws `frames` frames of the robot, then as many of the floor; callgrind
// collects only around each frame, and the dump between them leaves the
// robot's count in a file of its own.
int countInstructions(const char* qualityName, const char* sizeText, int frames)
{
    Size size;
    const QualityName* quality = nullptr;
    for (const QualityName& q : QUALITIES)
        if (std::strcmp(q.name, qualityName) == 0)
            quality = &q;
    if (!quality || std::sscanf(sizeText, "%dx%d", &size.width, &size.height) != 2 || frames < 1)
        return 2;
    openScene();
    setUp(size, quality->quality, quality->name);
    long drawsBefore = scene.draws();
    for (Fl_Gl_Window* window : {static_cast<Fl_Gl_Window*>(scene.robot), static_cast<Fl_Gl_Window*>(scene.floor)}) {
        for (int i = 0; i < frames; ++i) {
            CALLGRIND_TOGGLE_COLLECT;
            drawFrame(window);
            XSync(fl_display, False);
            CALLGRIND_TOGGLE_COLLECT;
        }
        if (window == scene.robot)
            CALLGRIND_DUMP_STATS;
    }
    return scene.draws() - drawsBefore == 2 * frames ? 0 : 1;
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
    for (const Size& size : SIZES)
        for (const QualityName& quality : QUALITIES)
            setUp(size, quality.quality, quality.name, true);
    std::printf("\n");
    std::fflush(stdout);
    for (const Size& size : SIZES)
        for (const QualityName& quality : QUALITIES) {
            std::string name = std::string(tuning ? "robot_frame/" : "robot_frame_untuned/") +
                               quality.name + "/" + std::to_string(size.width) + "x" +
                               std::to_string(size.height);
            asRuns(benchmark::RegisterBenchmark(name.c_str(), frame, size, quality));
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
