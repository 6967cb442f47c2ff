// The camera's own parameters as one value: what a position file's camera
// line holds, and what an undo step gives back to the camera.
#pragma once

#include "viewing/vec.h"

class Camera;

struct CameraPose {
    float elevation = 0.0f;
    float azimuth = 0.0f;
    float dolly = 0.0f;
    float twist = 0.0f;
    Vec3f lookAt;
};

bool operator==(const CameraPose& a, const CameraPose& b);

// The parameters `camera` holds now.
CameraPose poseOf(const Camera& camera);

// Gives `camera` the parameters of `pose` through its setters, as a
// position file's camera line is put on it: each marks the camera changed,
// and a negative elevation gets two pi added, once.
void setCamera(Camera& camera, const CameraPose& pose);

// Gives `camera` the parameters of `pose` exactly as poseOf read them: the
// elevation too, even below zero, where setElevation would add two pi.
void restoreCamera(Camera& camera, const CameraPose& pose);
