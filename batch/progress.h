// Frame by frame on standard error: a bar redrawn in place on a terminal,
// with the frames per second and the time left; a line per frame
// elsewhere (a log keeps them all); or the lines a farm manager reads
// (--progress openjd or percent); nothing at all when quiet.
#pragma once

#include <chrono>
#include <string>

#include "batch/options.h"
#include "text/time_left.h"

// What became of a frame of the run.
enum class FrameOutcome {
    DRAWN,    // drawn and written
    KEPT,     // its files were there and are kept as they were
    CLAIMED,  // another run claimed it (--claim)
};

class Progress {
public:
    // For the `count` frames this run writes of the film's `frames` (0: a
    // still picture, which shows no lines or bar); `part` when they are
    // some of the film's frames, not all, so the lines name each frame's
    // number in the film too.
    Progress(int count, int frames, bool part, ProgressFormat format, bool quiet);

    // Before the first frame: a farm manager's line of 0 done, or of 100
    // for a run with no frames to write.
    void start();

    // Frame `frame` of the film is done, under `name`.
    void done(int frame, const std::string& name, FrameOutcome outcome);

    // A failure's line starts on a line of its own.
    void interrupted();

private:
    void showBar(const std::string& name);
    // "frame K of N: NAME", with the frame's number in the film for a part.
    std::string status(int frame, const std::string& name, FrameOutcome outcome) const;

    int count;
    int frames;
    bool part;
    ProgressFormat format;  // as shown: never TERMINAL_BAR on a pipe
    int doneFrames = 0;
    int drawnFrames = 0;
    std::chrono::steady_clock::time_point started;
};


// The whole percent of `done` frames of `count`, 100 for a run with none.
int percentDone(int done, int count);
