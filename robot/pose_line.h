// The pose line printed on every mouse release: "{", "%i, " per control
// (truncated toward zero), "}\n".
#pragma once

#include <string>

#include "robot/control_index.h"

std::string formatPoseLine(const double values[NUM_CONTROLS]);
