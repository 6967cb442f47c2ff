// One frame's pose as a value: the camera's parameters and every control
// value, in degrees, by control index. The windows hold the one they show;
// the command line and its workers each hold their own, and the robot is
// drawn from whichever it is given.
#pragma once

#include <vector>

#include "viewing/camera_pose.h"

struct Pose {
    CameraPose camera;
    std::vector<double> controls;
};

bool operator==(const Pose& a, const Pose& b);
bool operator!=(const Pose& a, const Pose& b);
