// The program run without a window: the robot posed from the command line,
// drawn off-screen, and its picture, its scene file or its animation's
// frames written. Needs no display.
#pragma once

#include "batch/command_line.h"

// Writes what `options` asks for; the exit status: 0 when everything was
// written, 1 when a file could not be read or written (one line on
// standard error says which and why).
int runBatch(const Options& options);
