// The robot's 18 joint controls, indexed by control index.
#pragma once

#include "app/control_record.h"

const int NUM_CONTROLS = 18;

// Filled by fillRobotControls(); lives for the whole process because the
// control labels point into it.
extern ControlSpec controls[NUM_CONTROLS];

void fillRobotControls();
