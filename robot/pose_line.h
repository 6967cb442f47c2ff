// The pose line printed on every mouse release: "{", "%i, " per control
// (truncated toward zero), "}\n".
#pragma once

#include <string>

std::string formatPoseLine(const double values[18]);
