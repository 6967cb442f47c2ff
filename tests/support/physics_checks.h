// What the body and animation tests share: a close check on a vector, and
// the robot's degrees per radian (its pi is 3.14), written out here on its
// own rather than taken from the code under test.
#pragma once

#include <gtest/gtest.h>

#include "viewing/vec.h"

const double DEGREES_PER_RADIAN = 180 / 3.14;

inline void expectVec(const Vec3d& actual, double x, double y, double z)
{
    EXPECT_NEAR(actual[0], x, 1e-12);
    EXPECT_NEAR(actual[1], y, 1e-12);
    EXPECT_NEAR(actual[2], z, 1e-12);
}
