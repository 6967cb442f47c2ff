// The robot's joint controls, indexed by control index.
#pragma once

#include "app/control_record.h"
#include "robot/control_index.h"

// Filled by fillRobotControls(); lives for the whole process because the
// control labels point into it.
extern ControlSpec controls[NUM_CONTROLS];

void fillRobotControls();
