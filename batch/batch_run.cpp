#include "batch/batch_run.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/modeler_application.h"
#include "batch/batch_view.h"
#include "batch/frame_outputs.h"
#include "batch/frame_writer.h"
#include "batch/progress.h"

namespace {

const int FAILED = 1;

// The failure's line on standard error, when there is one to say.
int fail(const std::string& line)
{
    if (!line.empty())
        std::cerr << "modeler: " << line << std::endl;
    return FAILED;
}

// Every frame the options ask for, with the animation on when there are
// several; the exit status.
int writeFrames(const Options& options, const FrameOutputs& outputs, RobotView* view)
{
    FrameWriter writer(view, outputs);
    std::string failure;
    if (!writer.reserve(options.render, failure))
        return fail(failure);
    ModelerApplication::Instance()->animating = options.frames > 0;
    Progress progress(options.frames);
    const Output& shown = outputs.picture.wanted ? outputs.picture : outputs.scene;
    const int frames = std::max(options.frames, 1);
    for (int frame = 1; frame <= frames; ++frame) {
        failure = writer.write(frame);
        if (!failure.empty()) {
            progress.interrupted();
            return fail(failure);
        }
        progress.done(frame, frameName(shown.pattern, frame));
    }
    return 0;
}

}  // namespace

int runBatch(const Options& options)
{
    FrameOutputs outputs;
    std::string failure;
    if (!readOutputs(options, outputs, failure))
        return fail(failure);
    BatchView batch;
    if (!prepareView(options, outputs, batch, failure))
        return fail(failure);
    return writeFrames(options, outputs, batch.view);
}
