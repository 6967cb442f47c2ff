// The checks of the options taken together, once every one has been read.
#pragma once

#include <string>

#include "batch/options.h"

// The line that says which options do not go together, or an empty
// string. `windowless` is the first option given that only a run without
// a window takes, or null.
std::string checkOptions(const Options& options, const char* windowless);

// The part of those checks that comes before an animation file is read:
// the options that do not go with --animation or --turntable.
std::string animationProblem(const Options& options);

// The options that do not go with a video output (or --fps without one).
std::string videoProblem(const Options& options);

// What --gltf does not go with: --shard, --only and --claim, which split
// the run, or more frames than a file takes.
std::string gltfProblem(const Options& options);
