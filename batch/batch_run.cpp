#include "batch/batch_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "batch/animation_frames.h"
#include "batch/batch_view.h"
#include "batch/film_workers.h"
#include "batch/frame_claims.h"
#include "batch/frame_outputs.h"
#include "batch/frame_writer.h"
#include "batch/gltf_output.h"
#include "batch/interruption.h"
#include "batch/progress.h"
#include "batch/video_feed.h"
#include "export/ray_file.h"
#include "export/save_temporary.h"
#include "export/reporter.h"

namespace {

const int FAILED = 1;

// The failure's line on standard error, when there is one to say.
int fail(const std::string& line)
{
    StandardErrorReporter().error(line);
    return FAILED;
}

// The run's end after `signal`: its line and status.
int stopped(int signal)
{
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
void conclude(const Options& options, bool keptVideo, int keptFiles)
{
    if (!options.quiet && keptVideo)
        std::cerr << "modeler: " << options.render
                  << " is there already and is kept as it was (--no-overwrite)" << std::endl;
    if (!options.quiet && keptFiles > 0)
        std::cerr << "modeler: " << keptFiles << (keptFiles == 1 ? " file" : " files")
                  << " there already kept as they were ("
                  << (options.noOverwrite ? "--no-overwrite" : "--claim") << ")" << std::endl;
}

void conclude(const Options& options, const FrameWriter& writer)
{
    conclude(options, writer.keptVideo(), writer.keptFiles());
}

// The output whose names the progress shows.
const Output& shownOutput(const FrameOutputs& outputs)
{
    return outputs.picture.wanted ? outputs.picture
           : outputs.scene.wanted ? outputs.scene
                                  : outputs.gltf;
}

FrameSelection selectionOf(const Options& options)
{
    return options.frames > 0 ? selectedFrames(options.range, options.frames)
                              : FrameSelection{{1, 1}};
}

// Every frame the options ask for, with the balls' animation on for its
// numbered frames, or each frame posed from the animation file and the
// turntable; the exit status. The balls' steps before each frame written
// are stepped without drawing, so its frames are those of a whole run; a
// posed frame depends on its number alone. With --claim a frame another
// run holds is passed over, as a frame not asked for. A worker writes its
// own frames of the selection and tells the run of each, which tells of
// them and of the files kept, and says what the run does before its frames.
int writeFrames(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                const WorkerPlace& place)
{
    FramePoser poser(options, batch);
    const FrameSelection selection = selectionOf(options);
    Progress progress(frameCount(selection), options.frames, options.range.given(),
                      place.isWorker() ? ProgressFormat::NONE : options.progress,
                      options.quiet || place.isWorker());
    if (frameCount(selection) == 0) {
        progress.start();
        return 0;
    }
    const Output& shown = shownOutput(outputs);
    FrameClaims claims;
    // A worker tells the run, which shows the progress in frame order.
    const auto done = [&](int frame, FrameOutcome outcome) {
        if (place.isWorker())
            place.tell("frame " + std::to_string(frame) + " " + std::to_string(int(outcome)));
        else
            progress.done(frame, shown.shownName(frame), outcome);
    };
    FrameWriter writer(batch, outputs, options, [&](int frame, bool drawn) {
        claims.release(shown.path(frame));
        done(frame, drawn ? FrameOutcome::DRAWN : FrameOutcome::KEPT);
    });
    if (place.feed >= 0)
        writer.feedRunThrough(place.feed);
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
    if (!place.isWorker())
        announce(options, outputs);
    int reached = 1;  // the first frame the balls' animation has not passed
    int nth = 0;      // of the selection, from 0
    int lastOwn = 0;  // the last of this process's frames begun
    for (const FrameRange& range : selection) {
        for (int frame = range.first; frame <= range.last && failure.empty() &&
                                      interruption() == 0 && !stopRequested(nth);
             ++frame) {
            if (!place.owns(nth++))
                continue;
            for (; options.ballFrames() && reached < frame && interruption() == 0; ++reached)
                batch.stepWithoutDrawing();
            if (interruption() != 0)
                break;
            reached = frame + 1;
            const FrameClaims::Result claim =
                options.claim ? claims.claim(shown.path(frame), failure) : FrameClaims::HELD;
            if (claim == FrameClaims::ELSEWHERE) {
                batch.stepWithoutDrawing();
                done(frame, FrameOutcome::CLAIMED);
            } else if (claim == FrameClaims::HELD) {
                poser.pose(frame);
                failure = writer.write(frame);
            }
            lastOwn = nth - 1;
            if (!failure.empty())
                place.tell(failedAtLine(lastOwn));
        }
    }
    // Every save under way ends, and each failed one is named.
    const std::string lastFailures = writer.finish();
    if (!lastFailures.empty() && failure.empty())
        place.tell(failedAtLine(lastOwn));
    if (!lastFailures.empty())
        failure = failure.empty() ? lastFailures : failure + "\n" + lastFailures;
    if (failure.empty() && interruption() == 0)
        failure = gltf.finish();
    if (!failure.empty() || interruption() != 0)
        progress.interrupted();
    if (!failure.empty() && place.isWorker()) {
        // The run says every worker's failures, in frame order.
        for (size_t start = 0; start < failure.size();) {
            const size_t end = std::min(failure.find('\n', start), failure.size());
            place.tell("failed " + failure.substr(start, end - start));
            start = end + 1;
        }
        return FAILED;
    }
    if (!failure.empty())
        return fail(failure);
    if (interruption() != 0)
        return place.isWorker() ? SIGNALLED + interruption() : stopped(interruption());
    if (place.isWorker())
        place.tell("kept " + std::to_string(writer.keptFiles()));
    else
        conclude(options, writer);
    return 0;
}

// The view prepared; a failure, the same in every worker, said by the
// first worker alone.
bool preparedOnce(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                  const WorkerPlace& place, std::string& failure)
{
    const bool silent = place.isWorker() && place.index > 0;
    const int standardError = silent ? dup(STDERR_FILENO) : -1;
    const int nowhere = silent ? open("/dev/null", O_WRONLY) : -1;
    if (nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    const bool prepared = prepareView(options, outputs, batch, failure);
    if (standardError >= 0) {
        dup2(standardError, STDERR_FILENO);
        close(standardError);
    }
    if (nowhere >= 0)
        close(nowhere);
    if (!prepared && silent)
        failure.clear();
    return prepared;
}

// The position in `order` of the frame `line` names, or past the end.
size_t frameOfLine(const std::string& line, const std::vector<int>& order,
                   const FrameOutputs& outputs)
{
    for (size_t nth = 0; nth < order.size(); ++nth)
        for (const Output* output : {&outputs.picture, &outputs.scene})
            if (output->wanted && line.rfind(output->shownName(order[nth]) + ": ", 0) == 0)
                return nth;
    return order.size();
}

// The workers' failures, a line each, in the order of the frames they name.
std::string inFrameOrder(std::vector<std::string> lines, const std::vector<int>& order,
                         const FrameOutputs& outputs)
{
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        return frameOfLine(a, order, outputs) < frameOfLine(b, order, outputs);
    });
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

// A worker a signal ended outright left the temporaries of the frames it
// was drawing and saving: the first few of its own not done.
void removeTemporariesOf(int worker, int workers, const std::vector<int>& order,
                         const std::set<int>& done, const FrameOutputs& outputs)
{
    // The frame drawn and the saves under way, with one to spare.
    const int UNDER_WAY = 4;
    int left = UNDER_WAY;
    for (size_t nth = size_t(worker); nth < order.size() && left > 0; nth += size_t(workers)) {
        if (done.count(order[nth]) != 0)
            continue;
        --left;
        for (const Output* output : {&outputs.picture, &outputs.scene})
            if (output->wanted)
                removeStaleTemporaries(output->path(order[nth]));
    }
}

// The run of several workers: what it says before the frames, each
// frame's progress in frame order as the workers finish them, the video
// their pictures make, and its end: the workers' failure or the video's,
// the signal that stopped them, or the files they kept.
int superviseWorkers(const Options& options, const FrameOutputs& outputs, FilmWorkers& workers)
{
    const FrameSelection selection = selectionOf(options);
    Progress progress(frameCount(selection), options.frames, options.range.given(),
                      options.progress, options.quiet);
    progress.start();
    announce(options, outputs);
    const Output& shown = shownOutput(outputs);
    std::vector<int> order;
    for (const FrameRange& range : selection)
        for (int frame = range.first; frame <= range.last; ++frame)
            order.push_back(frame);
    std::map<int, FrameOutcome> finished;  // told, not yet shown
    std::set<int> done;
    size_t shownFrames = 0;
    int kept = 0;
    std::vector<std::string> failures;
    VideoFromWorkers video(workers.takeFeeds(), order, outputs.picture,
                           videoShapeOf(outputs.picture, options));
    if (outputs.picture.video)
        video.start();
    const WorkersEnd end = workers.supervise([&](const std::string& line) {
        std::istringstream words(line);
        std::string kind;
        int number = 0;
        words >> kind;
        if (kind == "failed") {
            failures.push_back(line.substr(kind.size() + 1));
            return;
        }
        words >> number;
        if (kind == "kept") {
            kept += number;
            return;
        }
        done.insert(number);
        int outcome = 0;
        words >> outcome;
        finished[number] = FrameOutcome(outcome);
        for (; shownFrames < order.size() && finished.count(order[shownFrames]) != 0; ++shownFrames) {
            const int frame = order[shownFrames];
            progress.done(frame, shown.shownName(frame), finished[frame]);
            finished.erase(frame);
        }
    }, [&] { return video.failed(); });
    const std::string videoFailure = video.finish(!end.failed && end.signal == 0);
    if (!videoFailure.empty())
        failures.push_back(videoFailure);
    if (end.failed || end.signal != 0 || !videoFailure.empty())
        progress.interrupted();
    for (int killed : end.killed)
        removeTemporariesOf(killed, workers.count(), order, done, outputs);
    if (!end.failure.empty())
        failures.push_back(end.failure);
    if (end.failed || !videoFailure.empty())
        return failures.empty() ? FAILED : fail(inFrameOrder(failures, order, outputs));
    if (end.signal != 0)
        return stopped(end.signal);
    conclude(options, false, kept);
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
    WorkerPlace place;
    const int workers = filmWorkerCount(options, outputs, frameCount(selectionOf(options)));
    if (workers > 1) {
        shareRendererThreads(workers, coresAvailable());
        // Caught from the fork on, so no request finds a worker without it.
        catchStopRequest();
        FilmWorkers crew;
        if (!crew.start(workers, place, failure, outputs.picture.video))
            return fail(failure);
        if (!place.isWorker())
            return superviseWorkers(options, outputs, crew);
        sayNothingWhenStopped();
    }
    BatchView batch;
    if (!preparedOnce(options, outputs, batch, place, failure))
        return failure.empty() ? FAILED : fail(failure);
    return writeFrames(options, outputs, batch, place);
}
