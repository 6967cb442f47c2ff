#include <gtest/gtest.h>

#include <string>

#include "robot/pose_line.h"

namespace {

struct PoseCase {
    double values[18];
    const char* line;
};

TEST(PoseLine, PrintsEveryControlTruncatedTowardZero)
{
    const PoseCase cases[] = {
        {{}, "{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, }\n"},
        {{-0.7, -1.9, 125, 0.99, -135, 10, 179.5, -180, 90, 1, 2, 3, 4, 5, 6, 7, 8, -9.999},
         "{0, -1, 125, 0, -135, 10, 179, -180, 90, 1, 2, 3, 4, 5, 6, 7, 8, -9, }\n"},
    };
    for (const PoseCase& c : cases)
        EXPECT_EQ(formatPoseLine(c.values), c.line);
}

}  // namespace
