// A pose as a key holds it and back: the camera's parameters as the
// camera line's seven numbers, in double, and the control values.
#pragma once

#include "timeline/keys.h"
#include "viewing/pose.h"

KeyPose keyPoseOf(const Pose& pose);

// The camera's numbers narrowed to the camera's floats.
Pose poseOfKey(const KeyPose& key);
