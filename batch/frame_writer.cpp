#include "batch/frame_writer.h"

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "batch/batch_view.h"
#include "batch/gltf_output.h"
#include "batch/interruption.h"
#include "batch/supersampling.h"
#include "batch/tile_averaging.h"
#include "batch/video_feed.h"
#include "export/bitmap_capture.h"
#include "export/picture_file.h"
#include "export/ray_file.h"
#include "export/reporter.h"
#include "export/save_reason.h"
#include "viewing/draw_errors.h"

namespace {

std::string failureLine(const Output& output, int frame, SaveResult result, int error)
{
    if (result == SAVED)
        return std::string();
    return output.shownName(frame) + ": " + saveFailureReason(output.path(frame), result, error);
}

// `first` and then `second`, a line each, leaving out an empty one.
std::string joinedLines(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return first + second;
    return first + "\n" + second;
}

// OpenGL's own words for a picture it has no memory for.
std::string noMemoryFor(const Picture& picture)
{
    return "not enough memory to draw a picture of " + std::to_string(picture.width) + " x " +
           std::to_string(picture.height);
}

}  // namespace

FrameWriter::FrameWriter(BatchView& view, const FrameOutputs& outputs, const Options& options,
                         Written written)
    : view(view), outputs(outputs), options(options), written(written),
      video([] { return interruption() != 0; })
{
    picture.width = options.width;
    picture.height = options.height;
    picture.channels = options.background.transparent ? 4 : 3;
}

bool FrameWriter::reserve(std::string& failure)
{
    const Output& output = outputs.picture;
    if (!output.wanted)
        return true;
    if (feed < 0 && keptAsItIs(output, options)) {
        videoKept = true;
        return true;
    }
    // A tiled frame's samples are a tile's.
    const size_t drawn = static_cast<size_t>(view.tileWidth) * view.tileHeight;
    try {
        if (averaged())
            picture.samples.resize(drawn * 3);
        if (options.background.transparent)
            picture.depths.resize(drawn);
        picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height *
                              picture.channels);
    } catch (const std::bad_alloc&) {
        failure = options.render + ": " + noMemoryFor(picture);
        return false;
    }
    if (output.video && feed < 0) {
        std::string reason;
        if (!video.begin(output.path(1), videoShapeOf(output, options), reason)) {
            failure = output.shownName(1) + ": " + reason;
            return false;
        }
    }
    return true;
}

bool FrameWriter::writes(const Output& output, int frame)
{
    if (!output.wanted || (output.video && videoKept))
        return false;
    if (output.video)
        return true;
    if (!(options.noOverwrite || options.claim) || output.standardOutput)
        return true;
    // Only a whole file of the kind this run writes is kept (a claimed
    // frame's was written by a run before); anything else in its place is
    // written again, and the save refuses what is no regular file.
    const std::string path = output.path(frame);
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 && errno == ENOENT)
        return true;
    const bool whole = &output == &outputs.scene ? isWholeRayFile(path)
                                                 : isWholePictureFile(path, pictureFormatOf(path));
    if (whole) {
        ++kept;
        return false;
    }
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        StandardErrorReporter().error(output.shownName(frame) + ": " +
                                      (&output == &outputs.scene ? "not a whole scene file"
                                                                 : "not a whole picture") +
                                      (options.claim ? " (--claim)" : " (--no-overwrite)") +
                                      "; written again");
    return true;
}

std::string FrameWriter::write(int frame)
{
    const bool scene = writes(outputs.scene, frame);
    const bool picturing = writes(outputs.picture, frame);
    const bool recording = gltf != nullptr;
    if (!scene && !picturing && !recording)
        view.stepWithoutDrawing();
    // Each output of several draws the same step from the same state.
    const bool several = int(recording) + int(scene) + int(picturing) > 1;
    const AnimationState start = several ? view.state() : AnimationState{};
    std::string failure;
    if (recording) {
        failure = gltf->record(frame);
        if (scene || picturing)
            view.restore(start);
    }
    if (failure.empty() && scene) {
        failure = drawScene(frame);
        if (picturing)
            view.restore(start);
    }
    if (failure.empty() && picturing && interruption() == 0) {
        try {
            forgetOpenGlErrors();
            drawPicture();
            const std::string drawFailure = pictureDrawFailure(picture.width, picture.height);
            if (!drawFailure.empty())
                failure = outputs.picture.shownName(frame) + ": " + drawFailure;
        } catch (const std::bad_alloc&) {
            failure = outputs.picture.shownName(frame) + ": " + noMemoryFor(picture);
        }
    }
    // The frames before are saved by now, most often, while this one drew;
    // a picture keeps room for its own save.
    const std::string before = settle(picturing ? capacity() - 1 : 0);
    if (!before.empty() || !failure.empty() || interruption() != 0) {
        failed = failed || !before.empty() || !failure.empty();
        return joinedLines(before, failure);
    }
    if (!picturing) {
        written(frame, scene || recording);
        return std::string();
    }
    const int slot = (oldest + pending) % MOST_SAVES;
    if (outputs.picture.video) {
        savers[slot].start(picture, [this, frame](Picture& averaged) {
            return handToVideo(frame, averaged);
        });
    } else {
        const Output& output = outputs.picture;
        // Standard output takes PNG, the format ffmpeg's image2pipe reads.
        const PictureTarget target = {
            output.path(frame), output.shownName(frame),
            output.standardOutput ? PictureFormat::PNG : pictureFormatOf(output.path(frame))};
        savers[slot].start(picture, target);
    }
    savingFrames[slot] = frame;
    ++pending;
    return std::string();
}

std::string FrameWriter::handToVideo(int frame, Picture& averaged)
{
    std::string reason;
    const bool handed = feed >= 0 ? sendFrame(feed, frame, averaged.pixels, reason)
                                  : video.add(averaged.pixels, reason);
    // An encoder that gave up for a signal that came meanwhile: the run is
    // stopped, not failed.
    if (handed || interruption() != 0)
        return std::string();
    return outputs.picture.shownName(frame) + ": " + reason;
}

std::string FrameWriter::finish()
{
    const std::string pictures = settle(0);
    if (!outputs.picture.video || videoKept || feed >= 0)
        return pictures;
    std::string reason;
    // A video with a frame missing is no film.
    if (interruption() != 0 || failed || !pictures.empty()) {
        video.abandon();
        return pictures;
    }
    if (!video.finish(reason) && interruption() == 0)
        return outputs.picture.shownName(1) + ": " + reason;
    return std::string();
}

int FrameWriter::capacity() const
{
    // Standard output takes one file after another, whole, and a video
    // one frame after another.
    return outputs.picture.standardOutput || outputs.picture.video ? 1 : MOST_SAVES;
}

std::string FrameWriter::settle(int keep)
{
    std::string failures;
    while (pending > keep) {
        std::string failure;
        savers[oldest].wait(failure);
        const int frame = savingFrames[oldest];
        oldest = (oldest + 1) % MOST_SAVES;
        --pending;
        failures = joinedLines(failures, failure);
        if (failure.empty() && interruption() == 0)
            written(frame, true);
    }
    return failures;
}

// The view drawn with the scene file open, as Save Raytracer File draws
// it; the run prints the scene writer's notice once, not once a frame.
std::string FrameWriter::drawScene(int frame)
{
    const Output& output = outputs.scene;
    errno = 0;
    if (!beginRayFile(output.path(frame).c_str()))
        return failureLine(output, frame, OPEN_FAILED, errno);
    view.draw();
    if (interruption() != 0) {
        abandonRayFile();
        return std::string();
    }
    const SaveResult result = closeRayFile();
    return failureLine(output, frame, result, errno);
}

void FrameWriter::drawPicture()
{
    if (view.tiled()) {
        drawTiles();
        return;
    }
    view.draw();
    view.markContextSetUp();
    glReadBuffer(GL_BACK);
    const int width = view.width;
    const int height = view.height;
    if (!averaged()) {
        // Drawn at the size asked for: the pixels as they are.
        picture.pixels.resize(static_cast<size_t>(width) * height * 3);
        readFramePixels(width, height, picture.pixels.data());
        return;
    }
    // Averaged where the picture is saved, while the next frame draws.
    readSamples(width, height);
    picture.factor = options.antialias;
}

void FrameWriter::readSamples(int width, int height)
{
    // The buffers came back from a save, or are new.
    const size_t count = static_cast<size_t>(width) * height;
    picture.samples.resize(count * 3);
    readFramePixels(width, height, picture.samples.data());
    if (!options.background.transparent)
        return;
    picture.depths.resize(count);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, picture.depths.data());
}

// Each tile draws the same step from the same state, so the last leaves
// the frame's step taken once; each tile's samples are averaged into their
// place while the next one draws.
void FrameWriter::drawTiles()
{
    const AnimationState before = view.state();
    // The last picture's pixels went to its save.
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * picture.channels);
    TileAveraging averaging(picture, options.antialias);
    for (int bottom = 0; bottom < view.height && interruption() == 0; bottom += view.tileHeight) {
        for (int left = 0; left < view.width && interruption() == 0; left += view.tileWidth) {
            view.restore(before);
            view.tileLeft = left;
            view.tileBottom = bottom;
            view.draw();
            view.markContextSetUp();
            glReadBuffer(GL_BACK);
            const int width = std::min(view.tileWidth, view.width - left);
            const int height = std::min(view.tileHeight, view.height - bottom);
            readSamples(width, height);
            averaging.add(picture.samples, picture.depths, left, bottom, width, height);
        }
    }
    averaging.wait();
    view.tileLeft = 0;
    view.tileBottom = 0;
}

VideoShape videoShapeOf(const Output& output, const Options& options)
{
    return VideoShape{output.videoFormat, options.width, options.height, options.fps,
                      options.background.transparent ? 4 : 3};
}
