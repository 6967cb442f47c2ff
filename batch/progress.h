// Frame by frame on standard error: a bar redrawn in place on a terminal,
// with the frames per second and the time left; a line per frame
// elsewhere (a log keeps them all); nothing at all when quiet.
#pragma once

#include <chrono>
#include <string>

#include "batch/frame_range.h"

class Progress {
public:
    // For the frames of `range` out of `frames` (0: a still picture, which
    // shows none).
    Progress(FrameRange range, int frames, bool quiet);

    // Frame `frame` of the run is done, under `name`: drawn and written, or
    // kept as it was.
    void done(int frame, const std::string& name, bool drawn);

    // A failure's line starts on a line of its own.
    void interrupted();

private:
    void showBar(int frame, const std::string& name);

    FrameRange range;
    int frames;
    bool shown;
    bool terminal;
    int drawnFrames = 0;
    std::chrono::steady_clock::time_point start;
};

// "1:05" or "2:03:10": a time left in whole seconds.
std::string timeLeftText(double seconds);
