// The --gltf file of a run: each frame's pose recorded from a draw of the
// view into the glTF target, and the file written once the frames are done.
#pragma once

#include <string>

#include "batch/frame_outputs.h"
#include "batch/options.h"
#include "export/gltf_target.h"

struct BatchView;

class GltfOutput {
public:
    GltfOutput(BatchView& view, const Output& output, const Options& options);

    // Whether the run writes one.
    bool wanted() const { return output.wanted; }

    // Frame `frame` drawn into the recording: an empty string, or the
    // failure's line.
    std::string record(int frame);

    // The file written: an empty string, or the failure's line.
    std::string finish();

private:
    BatchView& view;
    const Output& output;
    const Options& options;
    GltfRecording recording;
    GltfTarget target;
};
