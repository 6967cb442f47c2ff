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
    // view's size (the film's while its frame is shown); the balls are
    // left out.
    void frameAll();
    // Camera > Show Film Frame, as its check mark now says: the film of
    // the keys outlined in the view, or not; no undo step.
    void showFilmFrame(bool on);

private:
    ModelerWindows& windows;
};
