#include "batch/frame_outputs.h"

bool readOutput(const std::string& name, int frames, Output& output, std::string& error)
{
    output.wanted = !name.empty();
    if (!output.wanted)
        return true;
    if (frames == 0) {
        output.pattern = FramePattern();
        output.pattern.before = name;
        return true;
    }
    if (!readFramePattern(name, output.pattern, error))
        return false;
    if (frames > 1 && output.pattern.number.empty()) {
        error = "the name holds no %d for the frame number, which " + std::to_string(frames) +
                " frames need";
        return false;
    }
    return true;
}

bool readOutputs(const Options& options, FrameOutputs& outputs, std::string& failure)
{
    std::string error;
    if (!readOutput(options.render, options.frames, outputs.picture, error)) {
        failure = options.render + ": " + error;
        return false;
    }
    if (!readOutput(options.ray, options.frames, outputs.scene, error)) {
        failure = options.ray + ": " + error;
        return false;
    }
    return true;
}
