// Frame by frame on standard error: a bar redrawn in place on a terminal,
// a line per frame elsewhere (a log keeps them all).
#pragma once

#include <string>

class Progress {
public:
    explicit Progress(int frames);

    // Frame `frame` of the run is written, under `name`.
    void done(int frame, const std::string& name);

    // A failure's line starts on a line of its own.
    void interrupted();

private:
    int frames;
    bool terminal;
};
