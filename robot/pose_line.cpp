/*
 * Joins the control values into one line of whole numbers.
 */
#include "robot/pose_line.h"

#include <cstdio>

std::string formatPoseLine(const double values[NUM_CONTROLS])
{
    std::string line = "{";
    char number[16];
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        // The cast truncates toward zero: -1.9 prints as -1.
        std::snprintf(number, sizeof number, "%i, ", static_cast<int>(values[i]));
        line += number;
    }
    // The last number keeps its separator, so the line ends in ", }".
    line += "}\n";
    return line;
}
