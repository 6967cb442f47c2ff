// Which control mirrors which: the robot's mirror table, beside its
// control table, for Mirror Pose.
#pragma once

#include "robot/pose_mirror.h"
#include "robot/control_index.h"

extern const ControlMirror CONTROL_MIRRORS[NUM_CONTROLS];
