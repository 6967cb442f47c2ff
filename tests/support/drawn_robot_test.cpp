#include "tests/support/drawn_robot_test.h"

#include <FL/Fl.H>

#include "app/modeler_windows.h"
#include "robot/robot_controls.h"
#include "tests/support/robot_application.h"

ModelerApplication* DrawnRobotTest::app = nullptr;
RobotView* DrawnRobotTest::view = nullptr;

void DrawnRobotTest::SetUpTestSuite()
{
    if (view != nullptr)
        return;
    app = ModelerApplication::Instance();
    view = static_cast<RobotView*>(startRobotApplication(createRobotView)->view());
    // Until the toolkit has drawn the view once, every frame set-up turns
    // lighting back on, picking render included; a loaded X server can take
    // a while to expose the window.
    for (int i = 0; i < 2000 && !view->valid(); ++i)
        Fl::wait(0.01);
}

void DrawnRobotTest::SetUp()
{
    ASSERT_TRUE(view->valid()) << "the toolkit never drew the view";
    app->animating = false;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, 0);
}
