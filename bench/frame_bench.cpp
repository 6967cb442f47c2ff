// The robot's frame against the floor, in one process holding both: the
// real modeler windows with their RobotView, and a bare window drawing the
// floor loop. For each size and quality it times draw + swap of both,
// interleaved, counts the page faults of those frames, and times the pick
// pass (the pick render and the one-pixel read) against a normal frame.
//
//   frame_bench [--runs N] [--frames N] [--no-alloc-tuning] [--smoke]
//   frame_bench --count-instructions --quality NAME --size WxH [--runs N]
//
// The second form is what instruction_bench runs under callgrind: only the
// frames themselves are collected, one dump per frame, robot and floor in
// turn.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <GL/gl.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers the counting form still runs, uncounted.
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/modeler_windows.h"
#include "bench/child_process.h"
#include "bench/floor_window.h"
#include "bench/qualities.h"
#include "bench/robot_app.h"
#include "bench/stats.h"
#include "bench/table.h"
#include "robot/robot_view.h"
#include "viewing/picking.h"

namespace {

struct Size {
    int width;
    int height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Size SIZES[] = {{340, 296}, {1280, 1000}};

const double FRAME_GOAL = 1.15;   // robot frame / floor frame
const double FAULT_GOAL = 500.0;  // page faults per steady frame
const double PICK_GOAL = 1.1;     // pick pass / normal frame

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

// One frame as the toolkit draws it (make current, draw, swap), called
// directly: through Fl::flush a window still waiting for the expose event of
// a resize or a raise would not be drawn at all.
void drawFrame(Fl_Gl_Window* window)
{
    window->flush();
    glFinish();
}

void pickFrame(CountedRobotView* robot)
{
    robot->make_current();
    robot->pickAt(robot->w() / 2, int(robot->h() * TRUNK_HEIGHT_FRACTION));
}

// The pick asks for a redraw, which the toolkit would serve at the next
// settle; that frame is not part of the pick.
void dropPickRedraw(CountedRobotView* robot)
{
    resetPicks(pickState);
    robot->clear_damage();
}

struct Sample {
    double msPerFrame;
    double faultsPerFrame;
};

enum Pass { ROBOT, FLOOR, PICK };

void bringToFront(Scene& scene, Pass pass)
{
    Fl_Window* top = pass == FLOOR ? scene.floorTop : scene.windows->modelWindow;
    top->show();
    settle(0.02);
    drawFrame(pass == FLOOR ? static_cast<Fl_Gl_Window*>(scene.floor) : scene.robot);
}

void checkDrawn(const Scene& scene, long before, int frames)
{
    if (scene.draws() - before != frames) {
        std::fprintf(stderr, "frame_bench: %ld of %d frames were drawn\n", scene.draws() - before,
                     frames);
        std::exit(1);
    }
}

Sample timeBatch(Scene& scene, Pass pass, int frames)
{
    bringToFront(scene, pass);
    long drawsBefore = scene.draws();
    long faultsBefore = minorFaults();
    double start = monotonicSeconds();
    for (int i = 0; i < frames; ++i) {
        if (pass == ROBOT)
            drawFrame(scene.robot);
        else if (pass == FLOOR)
            drawFrame(scene.floor);
        else
            pickFrame(scene.robot);
    }
    // Swapped images may still be queued for the X server.
    XSync(fl_display, False);
    double seconds = monotonicSeconds() - start;
    long faults = minorFaults() - faultsBefore;
    checkDrawn(scene, drawsBefore, frames);
    if (pass == PICK)
        dropPickRedraw(scene.robot);
    return {seconds * 1000.0 / frames, double(faults) / frames};
}

void setSize(Scene& scene, const Size& size, int floorX)
{
    scene.windows->modelWindow->resize(0, 0, size.width, size.height);
    scene.floorTop->resize(floorX, 0, size.width, size.height);
    settle(0.2);
}

void setQuality(Scene& scene, const QualityCase& quality)
{
    DrawSettings::instance()->setQuality(quality.quality);
    scene.floor->divisions = quality.divisions;
    for (int i = 0; i < 2; ++i) {
        drawFrame(scene.robot);
        drawFrame(scene.floor);
    }
}

Scene openScene()
{
    Scene scene;
    scene.windows = initRobotApplication(createCountedRobotView);
    scene.robot = static_cast<CountedRobotView*>(scene.windows->view);
    showRobotWindows(scene.windows);
    scene.floorTop = new Fl_Window(SIZES[0].width, SIZES[0].height, "floor");
    scene.floor = new FloorWindow(0, 0, SIZES[0].width, SIZES[0].height);
    scene.floorTop->resizable(scene.floor);
    scene.floorTop->end();
    scene.floorTop->show();
    scene.floor->show();
    settle(0.3);
    return scene;
}

bool pickFindsTrunk(Scene& scene)
{
    pickFrame(scene.robot);
    bool trunk = pickState.pickedControl[0] == 0;
    dropPickRedraw(scene.robot);
    return trunk;
}

struct Options {
    int runs = 7;
    int frames = 10;
    bool smoke = false;
    bool tuning = true;
    bool countInstructions = false;
    const QualityCase* quality = &QUALITY_CASES[1];
    Size size = SIZES[0];
};

int measure(const Options& options)
{
    Scene scene = openScene();
    std::vector<Row> frameRows, faultRows, pickRows;
    for (const Size& size : SIZES) {
        setSize(scene, size, size.width < 640 ? size.width + 10 : 0);
        for (const QualityCase& quality : QUALITY_CASES) {
            setQuality(scene, quality);
            if (!pickFindsTrunk(scene)) {
                std::fprintf(stderr, "frame_bench: the pick pass at %s does not find the trunk\n",
                             size.name().c_str());
                return 1;
            }
            std::vector<double> robotMs, floorMs, pickMs, frameRatio, pickRatio;
            std::vector<double> robotFaults, floorFaults;
            for (int run = 0; run < options.runs; ++run) {
                // Alternate the order so a drift over the run favours neither.
                Sample robot, floor, pick;
                if (run % 2 == 0) {
                    robot = timeBatch(scene, ROBOT, options.frames);
                    floor = timeBatch(scene, FLOOR, options.frames);
                    pick = timeBatch(scene, PICK, options.frames);
                } else {
                    pick = timeBatch(scene, PICK, options.frames);
                    floor = timeBatch(scene, FLOOR, options.frames);
                    robot = timeBatch(scene, ROBOT, options.frames);
                }
                robotMs.push_back(robot.msPerFrame);
                floorMs.push_back(floor.msPerFrame);
                pickMs.push_back(pick.msPerFrame);
                frameRatio.push_back(ratio(robot.msPerFrame, floor.msPerFrame));
                pickRatio.push_back(ratio(pick.msPerFrame, robot.msPerFrame));
                robotFaults.push_back(robot.faultsPerFrame);
                floorFaults.push_back(floor.faultsPerFrame);
            }
            std::string what = std::string(quality.name) + ", " + size.name();
            frameRows.push_back({"robot frame, " + what, formatValue(median(robotMs), "ms"),
                                 "floor " + formatValue(median(floorMs), "ms"), median(frameRatio),
                                 Goal::atMost(FRAME_GOAL, "x")});
            faultRows.push_back({"page faults per frame, " + what, formatCount(median(robotFaults)),
                                 "floor " + formatCount(median(floorFaults)),
                                 median(robotFaults), Goal::atMost(FAULT_GOAL, "")});
            pickRows.push_back({"pick pass, " + what, formatValue(median(pickMs), "ms"),
                                "frame " + formatValue(median(robotMs), "ms"), median(pickRatio),
                                Goal::atMost(PICK_GOAL, "x")});
        }
    }
    std::string setting = std::to_string(options.runs) + " runs of " +
                          std::to_string(options.frames) + " frames" +
                          (options.tuning ? "" : ", no allocator tuning");
    printTable(stdout, "Robot frame, draw + swap, against the floor (" + setting + ")", frameRows);
    printTable(stdout, "Page faults per steady-state frame (" + setting + ")", faultRows);
    printTable(stdout, "Pick pass against a normal frame (" + setting + ")", pickRows);
    return 0;
}

// Callgrind collects only between the toggles; each dump holds one frame.
void countedFrame(Scene& scene, Fl_Gl_Window* window, const char* name)
{
    long drawsBefore = scene.draws();
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    drawFrame(window);
    XSync(fl_display, False);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
    checkDrawn(scene, drawsBefore, 1);
}

int countInstructions(const Options& options)
{
    Scene scene = openScene();
    setSize(scene, options.size, 0);
    setQuality(scene, *options.quality);
    for (int run = 0; run < options.runs; ++run) {
        countedFrame(scene, scene.robot, "robot");
        countedFrame(scene, scene.floor, "floor");
    }
    return 0;
}

bool parseSize(const char* text, Size& size)
{
    return std::sscanf(text, "%dx%d", &size.width, &size.height) == 2 && size.width > 0 &&
           size.height > 0;
}

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(arg, "--smoke") == 0) {
            options.smoke = true;
            options.runs = 1;
            options.frames = 1;
        } else if (std::strcmp(arg, "--no-alloc-tuning") == 0) {
            options.tuning = false;
        } else if (std::strcmp(arg, "--count-instructions") == 0) {
            options.countInstructions = true;
        } else if (std::strcmp(arg, "--runs") == 0 && value) {
            options.runs = std::atoi(value);
            ++i;
        } else if (std::strcmp(arg, "--frames") == 0 && value) {
            options.frames = std::atoi(value);
            ++i;
        } else if (std::strcmp(arg, "--quality") == 0 && value && qualityNamed(value)) {
            options.quality = qualityNamed(value);
            ++i;
        } else if (std::strcmp(arg, "--size") == 0 && value && parseSize(value, options.size)) {
            ++i;
        } else {
            return false;
        }
    }
    return options.runs > 0 && options.frames > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: frame_bench [--runs N] [--frames N] [--no-alloc-tuning] [--smoke]\n"
                     "       frame_bench --count-instructions --quality NAME --size WxH [--runs N]\n");
        return 2;
    }
    if (options.tuning)
        keepFreedMemoryInHeap();
    return options.countInstructions ? countInstructions(options) : measure(options);
}
