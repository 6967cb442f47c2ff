// Everything an animation step reads and changes: the robot's parts,
// joints, balls and random source, and the pose's control values. Saved
// before a step and put back after it, the same step can be drawn twice.
#pragma once

#include "robot/robot_model.h"
#include "viewing/pose.h"

struct AnimationState {
    RobotModel robot;
    Pose pose;
};
