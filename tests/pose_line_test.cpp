#include <gtest/gtest.h>

#include <string>

#include "robot/pose_line.h"

namespace {

// Every control in index order, truncated toward zero, each followed by a
// comma and a blank, then the closing brace.
TEST(PoseLine, PrintsEveryControlTruncatedTowardZero)
{
    double zeros[NUM_CONTROLS] = {};
    std::string zeroLine = "{";
    for (int k = 0; k < NUM_CONTROLS; ++k)
        zeroLine += "0, ";
    EXPECT_EQ(formatPoseLine(zeros), zeroLine + "}\n");

    // Each value its own, so that a swap shows; odd ones negative: -1.9
    // prints as -1, not -2, and -0.9 as 0.
    double values[NUM_CONTROLS];
    std::string line = "{";
    for (int k = 0; k < NUM_CONTROLS; ++k) {
        const int sign = k % 2 == 1 ? -1 : 1;
        values[k] = sign * (k + 0.9);
        line += std::to_string(sign * k) + ", ";
    }
    values[0] = -0.7;
    EXPECT_EQ(formatPoseLine(values), line + "}\n");
}

}  // namespace
