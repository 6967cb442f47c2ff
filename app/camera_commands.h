// The Camera menu: the view presets and Frame All on the model view's
// camera, each one undo step.
#pragma once

#include "viewing/view_presets.h"

class ModelerWindows;

class CameraCommands {
public:
    explicit CameraCommands(ModelerWindows& windows);

    void showPreset(ViewPreset preset);
    // Keeps the direction and frames the robot as it stands now, for the
    // view's size; the balls are left out.
    void frameAll();

private:
    ModelerWindows& windows;
};
