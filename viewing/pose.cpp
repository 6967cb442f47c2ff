/*
 * Compares poses by camera and controls, the control values exactly, without tolerance.
 */
#include "viewing/pose.h"

bool operator==(const Pose& a, const Pose& b)
{
    return a.camera == b.camera && a.controls == b.controls;
}

bool operator!=(const Pose& a, const Pose& b)
{
    return !(a == b);
}
