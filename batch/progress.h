// Frame by frame on standard error: a bar redrawn in place on a terminal,
// a line per frame elsewhere (a log keeps them all).
#pragma once

#include <string>

#include "batch/frame_range.h"

class Progress {
public:
    // For the frames of `range` out of `frames` (0: a still picture, which
    // shows none).
    Progress(FrameRange range, int frames);

    // Frame `frame` of the run is written, under `name`.
    void done(int frame, const std::string& name);

    // A failure's line starts on a line of its own.
    void interrupted();

private:
    FrameRange range;
    int frames;
    bool terminal;
};
