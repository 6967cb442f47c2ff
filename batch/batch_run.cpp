#include "batch/batch_run.h"

#include <cstring>
#include <iostream>
#include <string>

#include "batch/animation_frames.h"
#include "batch/batch_view.h"
#include "batch/frame_claims.h"
#include "batch/frame_outputs.h"
#include "batch/frame_writer.h"
#include "batch/gltf_output.h"
#include "batch/interruption.h"
#include "batch/progress.h"
#include "export/ray_file.h"
#include "export/reporter.h"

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
    endingOnItsOwn();
    StandardErrorReporter().error(stoppedLine(signal));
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
    if (!options.quiet && writer.keptVideo())
        std::cerr << "modeler: " << options.render
                  << " is there already and is kept as it was (--no-overwrite)" << std::endl;
    if (!options.quiet && writer.keptFiles() > 0)
        std::cerr << "modeler: " << writer.keptFiles()
                  << (writer.keptFiles() == 1 ? " file" : " files") << " there already kept as they were ("
                  << (options.noOverwrite ? "--no-overwrite" : "--claim") << ")" << std::endl;
}

// Every frame the options ask for, with the balls' animation on for its
// numbered frames, or each frame posed from the animation file and the
// turntable; the exit status. The balls' steps before each frame written
// are stepped without drawing, so its frames are those of a whole run; a
// posed frame depends on its number alone. With --claim a frame another
// run holds is passed over, as a frame not asked for.
int writeFrames(const Options& options, const FrameOutputs& outputs, BatchView& batch)
{
    FramePoser poser(options, batch);
    const FrameSelection selection =
        options.frames > 0 ? selectedFrames(options.range, options.frames) : FrameSelection{{1, 1}};
    Progress progress(frameCount(selection), options.frames, options.range.given(),
                      options.progress, options.quiet);
    if (frameCount(selection) == 0) {
        progress.start();
        return 0;
    }
    const Output& shown = outputs.picture.wanted ? outputs.picture
                          : outputs.scene.wanted   ? outputs.scene
                                                   : outputs.gltf;
    FrameClaims claims;
    FrameWriter writer(batch, outputs, options, [&](int frame, bool drawn) {
        claims.release(shown.path(frame));
        progress.done(frame, shown.shownName(frame), drawn ? FrameOutcome::DRAWN : FrameOutcome::KEPT);
    });
    GltfOutput gltf(batch, outputs.gltf, options);
    if (gltf.wanted())
        writer.alsoRecord(gltf);
    std::string failure;
    if (!writer.reserve(failure))
        return fail(failure);
    if (writer.keptVideo() && !outputs.scene.wanted) {
        conclude(options, writer);
        return 0;
    }
    progress.start();
    batch.animating = options.ballFrames();
    announce(options, outputs);
    int reached = 1;  // the first frame the balls' animation has not passed
    for (const FrameRange& range : selection) {
        for (int frame = range.first; frame <= range.last && failure.empty() && interruption() == 0;
             ++frame) {
            for (; options.ballFrames() && reached < frame && interruption() == 0; ++reached)
                batch.stepWithoutDrawing();
            if (interruption() != 0)
                break;
            reached = frame + 1;
            const FrameClaims::Result claim =
                options.claim ? claims.claim(shown.path(frame), failure) : FrameClaims::HELD;
            if (claim == FrameClaims::ELSEWHERE) {
                batch.stepWithoutDrawing();
                progress.done(frame, shown.shownName(frame), FrameOutcome::CLAIMED);
            } else if (claim == FrameClaims::HELD) {
                poser.pose(frame);
                failure = writer.write(frame);
            }
        }
    }
    // Every save under way ends, and each failed one is named.
    const std::string lastFailures = writer.finish();
    if (!lastFailures.empty())
        failure = failure.empty() ? lastFailures : failure + "\n" + lastFailures;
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
    if (outputs.picture.video)
        endStoppedLineWith("; no video is written");
    BatchView batch;
    if (!prepareView(options, outputs, batch, failure))
        return fail(failure);
    return writeFrames(options, outputs, batch);
}
