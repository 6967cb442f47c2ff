// The robot's view made ready to draw without a window: the windows built
// hidden, an off-screen context of the picture's size current, the pose
// read, the quality and the draw mode set.
#pragma once

#include <string>

#include "batch/frame_outputs.h"
#include "batch/options.h"
#include "viewing/offscreen_context.h"

class ModelerWindows;
class RobotView;

// Ends the application it prepared when it goes.
struct BatchView {
    BatchView() = default;
    ~BatchView();

    ModelerWindows* windows = nullptr;
    RobotView* view = nullptr;
    OffscreenContext context;
};

// Prepares `batch` for what `options` and `outputs` ask. False on a
// failure, with its line ("NAME: reason") in `failure`, or an empty one
// when the position file's reader has already said which file.
bool prepareView(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                 std::string& failure);
