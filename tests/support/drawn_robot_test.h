// A fixture on the real application with the robot's table, both windows
// shown and the view drawn once, as the program starts it but without
// entering the event loop. The application is made once per test program;
// each test starts with the animation off and every control at 0.
#pragma once

#include <gtest/gtest.h>

#include "app/modeler_application.h"
#include "robot/robot_view.h"

class DrawnRobotTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    static ModelerApplication* app;
    static RobotView* view;
};
