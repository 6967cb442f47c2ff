// Checks that no NaN or infinity got into a matrix.
#pragma once

#include <cmath>

#include "viewing/vec.h"

inline bool isFinite(const Mat4f& m)
{
    for (float value : m.m)
        if (!std::isfinite(value))
            return false;
    return true;
}
