#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "draw/draw_settings.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"
#include "tests/support/gl_window.h"
#include "tests/support/robot_application.h"

namespace {

// Four runs of this many steps from different poses, 100 000 steps in
// all; a frame costs about 2 ms of software rendering, so the runs are
// separate tests that CTest can run side by side.
const int STEPS_PER_RUN = 25000;

bool finite(const Vec3d& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

struct StartPose {
    const char* name;
    std::function<double(const ControlSpec&, int index)> value;
};

void PrintTo(const StartPose& pose, std::ostream* out)
{
    *out << pose.name;
}

const StartPose START_POSES[] = {
    {"Rest", [](const ControlSpec&, int) { return 0.0; }},
    {"AllAtMinimum", [](const ControlSpec& c, int) { return double(c.min); }},
    {"AllAtMaximum", [](const ControlSpec& c, int) { return double(c.max); }},
    {"Mixed", [](const ControlSpec& c, int i) { return i % 2 ? double(c.max) : c.min / 2.0; }},
};

class AnimationSoak : public testing::TestWithParam<StartPose> {
protected:
    static void SetUpTestSuite()
    {
        if (view != nullptr)
            return;
        initRobotApplication(createRobotView);
        app = ModelerApplication::Instance();
        // A small view of its own keeps the rasterising cheap; it is handed
        // the application's controls, which still hold the control values.
        view = new RobotView(0, 0, 48, 48, "soak");
        view->controlAccess = app->windows->view()->controlAccess;
        view->end();
        showAndWait(view);
        DrawSettings::instance()->setQuality(POOR);
    }

    static ModelerApplication* app;
    static RobotView* view;
};

ModelerApplication* AnimationSoak::app = nullptr;
RobotView* AnimationSoak::view = nullptr;

// A long animated run through real draws: the physics must stay finite and
// inside the controls' ranges, and the balls must keep coming and going.
TEST_P(AnimationSoak, StaysFiniteAndInRangeWhileBallsComeAndGo)
{
    for (int k = 0; k < NUM_JOINTS; ++k)
        view->robot.joints[k].velocity = 0;
    for (Ball& ball : view->robot.balls)
        ball = Ball{};
    view->robot.random = RandomSource();
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, GetParam().value(controls[i], i));
    // The controls that are no joints of the body (the claws') are never
    // moved by the animation; a still draw records which are joints.
    view->make_current();
    view->draw();
    std::vector<int> notJoints;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        if (!view->robot.joints[i].inUse)
            notJoints.push_back(i);
    ASSERT_FALSE(notJoints.empty());
    ASSERT_LT(notJoints.size(), size_t(NUM_CONTROLS));
    double clawStart[NUM_CONTROLS];
    for (int i : notJoints)
        clawStart[i] = app->GetControlValue(i);
    app->animating = true;

    int throws = 0, retirements = 0;
    bool wasActive[NUM_BALLS] = {};
    for (int step = 0; step < STEPS_PER_RUN; ++step) {
        view->draw();

        for (int i = 0; i < NUM_CONTROLS; ++i) {
            double value = app->GetControlValue(i);
            ASSERT_TRUE(std::isfinite(value)) << "control " << i << ", step " << step;
            ASSERT_GE(value, controls[i].min) << "control " << i << ", step " << step;
            ASSERT_LE(value, controls[i].max) << "control " << i << ", step " << step;
        }
        for (int k = 0; k < NUM_JOINTS; ++k) {
            const JointRecord& j = view->robot.joints[k];
            ASSERT_TRUE(std::isfinite(j.velocity) && std::isfinite(j.value))
                << "joint " << k << ", step " << step;
        }
        for (int b = 0; b < NUM_BALLS; ++b) {
            const Ball& ball = view->robot.balls[b];
            ASSERT_TRUE(finite(ball.position) && finite(ball.velocity))
                << "ball " << b << ", step " << step;
            throws += ball.active && !wasActive[b];
            retirements += !ball.active && wasActive[b];
            wasActive[b] = ball.active;
        }
    }
    app->animating = false;

    for (int i : notJoints)
        EXPECT_EQ(app->GetControlValue(i), clawStart[i]) << "control " << i;
    // A ball falls out of reach within about 40 steps of its throw.
    EXPECT_GT(throws, STEPS_PER_RUN / 100);
    EXPECT_GE(retirements, throws - NUM_BALLS);
    RecordProperty("throws", throws);
}

INSTANTIATE_TEST_SUITE_P(FromPose, AnimationSoak, testing::ValuesIn(START_POSES),
                         [](const testing::TestParamInfo<StartPose>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
