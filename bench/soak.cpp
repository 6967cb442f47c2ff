// Soak of the ball-throwing animation: a million steps or more on the real
// robot, each one checked. After every step each ball's position and
// velocity, each body part's centre, each joint's velocity and each
// control must be finite, and each control within its range. Most steps
// are the physics alone (robot/animation.h, the controls read from and
// written to the sliders as the view's step does) on the records the
// latest draw captured; every --draw-every'th step is a real draw of the
// robot with the animation on, at Poor Quality in a small view, which
// steps the animation itself and captures the pose the physics reached.
//
//   soak [--steps N] [--draw-every K] [--smoke]
//
// Exits 1 at the first step that breaks a check, naming it.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "bench/child_process.h"
#include "bench/qualities.h"
#include "bench/robot_app.h"
#include "bench/table.h"
#include "robot/animation.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"

namespace {

const long FULL_STEPS = 1000000;
const long SMOKE_STEPS = 20000;
const long DEFAULT_DRAW_EVERY = 100;
const int VIEW_SIZE = 64;  // pixels, square

struct Tally {
    long steps = 0;
    long draws = 0;
    long thrown = 0;
    long retired = 0;
    double drawSeconds = 0.0;
    double fastestJoint = 0.0;  // largest |velocity| seen, degrees per step
};

bool finite(const Vec3d& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// The first quantity that breaks a check, or an empty string.
std::string firstFault(const RobotView& robot, ModelerApplication* app)
{
    for (int b = 0; b < NUM_BALLS; ++b) {
        const Ball& ball = robot.balls[b];
        if (!finite(ball.position) || !finite(ball.velocity) || !std::isfinite(ball.radius))
            return "ball " + std::to_string(b) + " is not finite";
    }
    for (int p = 0; p < NUM_PARTS; ++p)
        if (!finite(robot.parts[p].center))
            return "the centre of body part " + std::to_string(p) + " is not finite";
    for (int j = 0; j < NUM_JOINTS; ++j)
        if (!std::isfinite(robot.joints[j].velocity) || !std::isfinite(robot.joints[j].value))
            return "joint " + std::to_string(j) + " is not finite";
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        double value = app->GetControlValue(i);
        if (!std::isfinite(value))
            return std::string("control \"") + controls[i].name + "\" is not finite";
        if (value < controls[i].min || value > controls[i].max)
            return std::string("control \"") + controls[i].name + "\" is " + std::to_string(value) +
                   ", outside its range";
    }
    return "";
}

// The view's animation step without its drawing of the balls.
void physicsStep(RobotView& robot, ModelerApplication* app)
{
    applyPulls(robot.parts, robot.joints);
    double values[NUM_JOINTS];
    for (int i = 0; i < NUM_JOINTS; ++i)
        values[i] = app->GetControlValue(i);
    stepJoints(robot.parts, robot.joints, values);
    for (int i = 0; i < NUM_JOINTS; ++i)
        if (robot.joints[i].inUse)
            app->SetControlValue(i, values[i]);
    for (int b = 0; b < NUM_BALLS; ++b) {
        Ball& ball = robot.balls[b];
        if (ball.active) {
            moveBall(ball);
            collideBall(robot.balls, b, robot.parts, robot.joints);
        } else {
            throwBall(ball, robot.random);
        }
    }
}

// The toolkit's redraw, which runs the step inside the robot's draw.
void drawStep(RobotView& robot, Tally& tally)
{
    double start = monotonicSeconds();
    robot.redraw();
    Fl::flush();
    Fl::check();
    tally.drawSeconds += monotonicSeconds() - start;
    ++tally.draws;
}

void countStep(const bool wasActive[NUM_BALLS], const RobotView& robot, Tally& tally)
{
    for (int b = 0; b < NUM_BALLS; ++b) {
        if (!wasActive[b] && robot.balls[b].active)
            ++tally.thrown;
        if (wasActive[b] && !robot.balls[b].active)
            ++tally.retired;
    }
    for (int j = 0; j < NUM_JOINTS; ++j)
        tally.fastestJoint = std::fmax(tally.fastestJoint, std::fabs(robot.joints[j].velocity));
    ++tally.steps;
}

bool pickMenuItem(ModelerWindows* windows, const char* path)
{
    const Fl_Menu_Item* item = windows->menuBar->find_item(path);
    if (item == nullptr)
        return false;
    windows->menuBar->picked(item);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    long steps = FULL_STEPS;
    long drawEvery = DEFAULT_DRAW_EVERY;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            steps = SMOKE_STEPS;
        } else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
            steps = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--draw-every") == 0 && i + 1 < argc) {
            drawEvery = std::atol(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: soak [--steps N] [--draw-every K] [--smoke]\n");
            return 2;
        }
    }
    if (steps < 1 || drawEvery < 1) {
        std::fprintf(stderr, "soak: the step count and --draw-every must be positive\n");
        return 2;
    }

    keepFreedMemoryInHeap();
    ModelerWindows* windows = initRobotApplication(createRobotView);
    if (!pickMenuItem(windows, qualityNamed("Poor")->menuItem)) {
        std::fprintf(stderr, "soak: no menu item \"%s\"\n", qualityNamed("Poor")->menuItem);
        return 1;
    }
    windows->modelWindow->size(VIEW_SIZE, VIEW_SIZE);
    // The first frame captures the records before any step runs.
    showRobotWindows(windows);
    windows->menuBar->picked(animateItem);
    ModelerApplication* app = ModelerApplication::Instance();
    if (!app->IsAnimating()) {
        std::fprintf(stderr, "soak: Animate/Enable did not switch the animation on\n");
        return 1;
    }
    RobotView& robot = *static_cast<RobotView*>(windows->view);

    Tally tally;
    double start = monotonicSeconds();
    for (long step = 0; step < steps; ++step) {
        bool wasActive[NUM_BALLS];
        for (int b = 0; b < NUM_BALLS; ++b)
            wasActive[b] = robot.balls[b].active;
        if (step % drawEvery == 0)
            drawStep(robot, tally);
        else
            physicsStep(robot, app);
        countStep(wasActive, robot, tally);

        std::string fault = firstFault(robot, app);
        if (!fault.empty()) {
            std::fprintf(stderr, "soak: after step %ld (%s): %s\n", step + 1,
                         step % drawEvery == 0 ? "a real draw" : "physics alone", fault.c_str());
            return 1;
        }
    }
    double seconds = monotonicSeconds() - start;

    char view[32];
    std::snprintf(view, sizeof view, "%dx%d", robot.w(), robot.h());
    const std::string where = std::string("Poor Quality, ") + view + " view";
    std::vector<Row> rows = {
        {"animation steps, all checked", formatCount(double(tally.steps)), "-", 0.0, Goal()},
        {"steps per second", formatValue(tally.steps / seconds, ""), "-", 0.0, Goal()},
        {"real draws among them, " + where, formatCount(double(tally.draws)), "-", 0.0, Goal()},
        {"draw + swap + step, " + where, formatValue(tally.drawSeconds / tally.draws * 1000.0, "ms"),
         "-", 0.0, Goal()},
        {"balls thrown", formatCount(double(tally.thrown)), "-", 0.0, Goal()},
        {"balls retired", formatCount(double(tally.retired)), "-", 0.0, Goal()},
        {"fastest joint seen", formatValue(tally.fastestJoint, "degrees per step"), "-", 0.0, Goal()},
    };
    printTable(stdout,
               "Animation soak: " + formatCount(double(tally.steps)) + " steps in " +
                   formatValue(seconds, "s") + ", a real draw every " + std::to_string(drawEvery),
               rows);
    return 0;
}
