/*
 * Turns the output options into records of where the frames go, and those records into a name for
 * each frame. readOutputs passes the names through readOutput, which settles whether each is
 * unwanted, standard output, one whole file or a numbered pattern, and it stops at the first that
 * cannot be used. The naming methods and keptAsItIs then work from what was stored.
 */
#include "batch/frame_outputs.h"

#include <unistd.h>

#include <utility>

std::string Output::path(int frame) const
{
    // Written through the descriptor, one file after another.
    return standardOutput ? "/dev/stdout" : frameName(pattern, frame);
}

std::string Output::shownName(int frame) const
{
    return standardOutput ? "standard output" : frameName(pattern, frame);
}

bool readOutput(const std::string& name, int frames, bool picture, Output& output,
                std::string& error)
{
    output = Output();
    output.wanted = !name.empty();
    output.standardOutput = name == STANDARD_OUTPUT;
    if (output.standardOutput && isatty(STDOUT_FILENO) == 1) {
        error = "it is a terminal; send it to a file or a pipe";
        return false;
    }
    if (!output.wanted || output.standardOutput)
        return true;
    output.video = picture && videoFormatOf(name, output.videoFormat);
    if (frames == 0 || output.video) {
        // Stored unparsed with `number` left empty, so frameName gives it back whole for every
        // frame and a '%' in it stays as typed.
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
    for (const auto& output : {std::make_pair(&options.render, &outputs.picture),
                               std::make_pair(&options.ray, &outputs.scene)}) {
        std::string error;
        const bool picture = output.second == &outputs.picture;
        if (!readOutput(*output.first, options.frames, picture, *output.second, error)) {
            const std::string& name = *output.first;
            failure = (name == STANDARD_OUTPUT ? "standard output" : name) + ": " + error;
            return false;
        }
    }
    std::string error;
    // A count of 0 takes the name as it is, with no pattern read.
    if (!readOutput(options.gltf, 0, false, outputs.gltf, error)) {
        failure = options.gltf + ": " + error;
        return false;
    }
    return true;
}

bool keptAsItIs(const Output& output, const Options& options)
{
    // Any frame number would do here, since a video's pattern has no number to fill in.
    return output.video && options.noOverwrite && access(output.path(1).c_str(), F_OK) == 0;
}
