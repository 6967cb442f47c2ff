// The robot's joint controls, indexed by control index.
#pragma once

#include "robot/control_record.h"
#include "robot/control_index.h"

// Filled by fillRobotControls(); lives for the whole process because the
// control labels point into it.
extern ControlSpec controls[NUM_CONTROLS];

void fillRobotControls();

// `value` held within control `control`'s range, as its slider holds it.
double withinControlRange(int control, double value);
