// The files a run writes: the picture and the scene file, each a name or,
// with several frames, a pattern that numbers them; or "-", standard
// output, where the frames follow one another.
#pragma once

#include <string>

#include "batch/frame_pattern.h"
#include "batch/options.h"
#include "export/video_format.h"

// The name that stands for standard output.
const char* const STANDARD_OUTPUT = "-";

// One output and the names of its frames.
struct Output {
    bool wanted = false;
    bool standardOutput = false;
    // One video file holds every frame: its name is taken as it is.
    bool video = false;
    VideoFormat videoFormat = VideoFormat::MP4;
    FramePattern pattern;

    // The path frame `frame` is written to.
    std::string path(int frame) const;
    // Its name in a progress or failure line.
    std::string shownName(int frame) const;
};

struct FrameOutputs {
    Output picture;  // --render
    Output scene;    // --ray
    Output gltf;     // --gltf: one file for the whole run
};

// Whether `output` is a video that is there already and --no-overwrite
// keeps as it is.
bool keptAsItIs(const Output& output, const Options& options);

// Reads the output named `name` (empty: not wanted) for a run of `frames`
// frames (0: one still picture, whose name is taken as it is). False, with
// the reason in `error`, for a bad pattern or, with several frames, a
// name with no number in it. A video's name (.mp4, .webm, .gif, .apng)
// holds them all, for a picture output.
bool readOutput(const std::string& name, int frames, bool picture, Output& output,
                std::string& error);

// Every output of `options`; false with the failure's line ("NAME: reason")
// in `failure`.
bool readOutputs(const Options& options, FrameOutputs& outputs, std::string& failure);
