// The frames of --animation and --turntable: the animation file read before
// the checks that need its length, and each frame's pose put on the view as
// the Timeline window shows a frame.
#pragma once

#include <string>

#include "batch/options.h"

struct BatchView;

// Reads options.animation into options.keys and, unless --turntable gives
// the frames, makes its length the run's frame count; its film's size and
// rate are the picture's and the video's unless --size and --fps give them. False with the line
// that says why ("NAME: line N: why").
bool readAnimationFrames(Options& options, std::string& refusal);

// What frame 1 starts from: the animation's keys taken, or the camera's
// azimuth kept for a turntable without them.
struct FramePoser {
    FramePoser(const Options& options, BatchView& view);

    // Frame `frame`'s pose and camera on the view: the animation's frame,
    // then the turntable's azimuth, 2 pi (frame - 1) / frames further on.
    void pose(int frame);

private:
    // The keys' frame `frame` on the view: each channel a key holds, the
    // camera's through its setters and each control held within its range.
    void showKeys(int frame);

    const Options& options;
    BatchView& view;
    double stillAzimuth;
};
