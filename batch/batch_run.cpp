#include "batch/batch_run.h"

#include <string>

#include "app/modeler_application.h"
#include "app/reporter.h"
#include "batch/batch_view.h"
#include "batch/frame_outputs.h"
#include "batch/frame_writer.h"
#include "batch/progress.h"
#include "robot/robot_view.h"

namespace {

const int FAILED = 1;

// The failure's line on standard error, when there is one to say.
int fail(const std::string& line)
{
    StandardErrorReporter().error(line);
    return FAILED;
}

// Every frame the options ask for, with the animation on for numbered
// frames; the exit status. The steps before the first frame written are
// stepped without drawing, so its frames are those of a whole run.
int writeFrames(const Options& options, const FrameOutputs& outputs, RobotView* view)
{
    const FrameRange range =
        options.frames > 0 ? requestedRange(options.range, options.frames) : FrameRange{1, 1};
    if (range.empty())
        return 0;
    FrameWriter writer(view, outputs);
    std::string failure;
    if (!writer.reserve(options.render, failure))
        return fail(failure);
    ModelerApplication::Instance()->animating = options.frames > 0;
    for (int frame = 1; frame < range.first; ++frame)
        view->stepWithoutDrawing();
    Progress progress(range, options.frames);
    const Output& shown = outputs.picture.wanted ? outputs.picture : outputs.scene;
    for (int frame = range.first; frame <= range.last; ++frame) {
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
