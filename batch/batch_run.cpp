#include "batch/batch_run.h"

#include <cstring>
#include <iostream>
#include <string>

#include "app/modeler_application.h"
#include "app/reporter.h"
#include "batch/animation_frames.h"
#include "batch/batch_view.h"
#include "batch/frame_outputs.h"
#include "batch/frame_writer.h"
#include "batch/gltf_output.h"
#include "batch/interruption.h"
#include "batch/progress.h"
#include "export/ray_file.h"
#include "robot/robot_view.h"

namespace {

const int FAILED = 1;
// A shell's status for a process a signal ended: 128 + its number.
const int SIGNALLED = 128;

// The failure's line on standard error, when there is one to say.
int fail(const std::string& line)
{
    StandardErrorReporter().error(line);
    return FAILED;
}

int stopped()
{
    const int signal = interruption();
    StandardErrorReporter().error("stopped by signal " + std::to_string(signal) + " (" +
                                  strsignal(signal) + "); the frames written are kept");
    return SIGNALLED + signal;
}

// What the run says before its frames, unless it is quiet.
void announce(const Options& options, const FrameOutputs& outputs)
{
    if (!options.quiet && outputs.scene.wanted)
        std::cerr << RAY_FILE_NOTICE << std::endl;
}

// ...and after them.
void conclude(const Options& options, const FrameWriter& writer)
{
    if (!options.quiet && writer.keptFiles() > 0)
        std::cerr << "modeler: " << writer.keptFiles()
                  << (writer.keptFiles() == 1 ? " file" : " files")
                  << " there already kept as they were (--no-overwrite)" << std::endl;
}

// Every frame the options ask for, with the balls' animation on for its
// numbered frames, or each frame posed from the animation file and the
// turntable; the exit status. The balls' steps before the first frame
// written are stepped without drawing, so its frames are those of a whole
// run; a posed frame depends on its number alone.
int writeFrames(const Options& options, const FrameOutputs& outputs, BatchView& batch)
{
    RobotView* view = batch.view;
    FramePoser poser(options, *batch.windows);
    const FrameRange range =
        options.frames > 0 ? requestedRange(options.range, options.frames) : FrameRange{1, 1};
    if (range.empty())
        return 0;
    Progress progress(range, options.frames, options.quiet);
    const Output& shown = outputs.picture.wanted ? outputs.picture
                          : outputs.scene.wanted   ? outputs.scene
                                                   : outputs.gltf;
    FrameWriter writer(view, outputs, options, [&](int frame, bool drawn) {
        progress.done(frame, shown.shownName(frame), drawn);
    });
    GltfOutput gltf(view, outputs.gltf, options);
    if (gltf.wanted())
        writer.alsoRecord(gltf);
    std::string failure;
    if (!writer.reserve(failure))
        return fail(failure);
    ModelerApplication::Instance()->animating = options.ballFrames();
    for (int frame = 1; options.ballFrames() && frame < range.first && interruption() == 0; ++frame)
        view->stepWithoutDrawing();
    announce(options, outputs);
    for (int frame = range.first; frame <= range.last && failure.empty() && interruption() == 0;
         ++frame) {
        poser.pose(frame);
        failure = writer.write(frame);
    }
    if (failure.empty())
        failure = writer.finish();
    if (failure.empty() && interruption() == 0)
        failure = gltf.finish();
    if (!failure.empty() || interruption() != 0)
        progress.interrupted();
    if (!failure.empty())
        return fail(failure);
    if (interruption() != 0)
        return stopped();
    conclude(options, writer);
    return 0;
}

}  // namespace

int runBatch(const Options& options)
{
    catchInterruptions();
    FrameOutputs outputs;
    std::string failure;
    if (!readOutputs(options, outputs, failure))
        return fail(failure);
    BatchView batch;
    if (!prepareView(options, outputs, batch, failure))
        return fail(failure);
    return writeFrames(options, outputs, batch);
}
