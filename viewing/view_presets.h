// The Camera menu's view presets: each turns the camera to look at the
// robot from one side and keeps its distance and look-at point.
#pragma once

#include "viewing/camera.h"

enum ViewPreset { FRONT_VIEW, BACK_VIEW, LEFT_VIEW, RIGHT_VIEW, TOP_VIEW, NUM_VIEW_PRESETS };

// The preset's name on the command line: "front", "back", "left", "right"
// or "top".
const char* presetName(ViewPreset preset);
// The preset named `name`; false for any other word.
bool presetNamed(const char* name, ViewPreset& preset);

// Turns `camera` to the preset's direction, level (the top view excepted)
// and with twist 0; the distance and the look-at point stay. The eye goes
// in front of the look-at point (a negative dolly), as a new camera has it.
void applyViewPreset(Camera& camera, ViewPreset preset);
