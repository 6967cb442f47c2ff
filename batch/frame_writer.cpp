#include "batch/frame_writer.h"

#include <FL/gl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "app/modeler_application.h"
#include "batch/gltf_output.h"
#include "batch/interruption.h"
#include "batch/supersampling.h"
#include "export/bitmap_capture.h"
#include "export/ray_file.h"
#include "export/save_reason.h"
#include "robot/animation_state.h"
#include "robot/robot_view.h"
#include "viewing/draw_errors.h"

namespace {

// Cleared depth: no shape reached the sample.
const float FAR_DEPTH = 1.0f;

std::string failureLine(const Output& output, int frame, SaveResult result, int error)
{
    if (result == SAVED)
        return std::string();
    return output.shownName(frame) + ": " + saveFailureReason(output.path(frame), result, error);
}

// OpenGL's own words for a picture it has no memory for.
std::string noMemoryFor(const Picture& picture)
{
    return "not enough memory to draw a picture of " + std::to_string(picture.width) + " x " +
           std::to_string(picture.height);
}

}  // namespace

FrameWriter::FrameWriter(RobotView* view, const FrameOutputs& outputs, const Options& options,
                         Written written)
    : view(view), outputs(outputs), options(options), written(written)
{
    picture.width = options.width;
    picture.height = options.height;
    picture.channels = options.background.transparent ? 4 : 3;
}

bool FrameWriter::reserve(std::string& failure)
{
    if (!outputs.picture.wanted)
        return true;
    const size_t drawn = static_cast<size_t>(view->w()) * view->h();
    const bool averaged = options.antialias > 1 || options.background.transparent;
    try {
        if (averaged)
            samples.resize(drawn * 3);
        if (options.background.transparent)
            depths.resize(drawn);
        picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height *
                              picture.channels);
    } catch (const std::bad_alloc&) {
        failure = options.render + ": " + noMemoryFor(picture);
        return false;
    }
    return true;
}

bool FrameWriter::writes(const Output& output, int frame)
{
    if (!output.wanted)
        return false;
    if (options.noOverwrite && !output.standardOutput &&
        access(output.path(frame).c_str(), F_OK) == 0) {
        ++kept;
        return false;
    }
    return true;
}

std::string FrameWriter::write(int frame)
{
    const bool scene = writes(outputs.scene, frame);
    const bool picturing = writes(outputs.picture, frame);
    const bool recording = gltf != nullptr;
    if (!scene && !picturing && !recording)
        view->stepWithoutDrawing();
    std::string failure;
    ModelerApplication& app = *ModelerApplication::Instance();
    if (recording && (scene || picturing)) {
        const AnimationState before = saveAnimationState(*view, app);
        failure = gltf->record(frame);
        restoreAnimationState(before, *view, app);
    } else if (recording) {
        failure = gltf->record(frame);
    }
    if (failure.empty() && scene && picturing) {
        const AnimationState before = saveAnimationState(*view, app);
        failure = drawScene(frame);
        restoreAnimationState(before, *view, app);
    } else if (failure.empty() && scene) {
        failure = drawScene(frame);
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
    if (!before.empty())
        return before;
    if (!failure.empty() || interruption() != 0)
        return failure;
    if (picturing) {
        const Output& output = outputs.picture;
        // Standard output takes PNG, the format ffmpeg's image2pipe reads.
        const PictureTarget target = {
            output.path(frame), output.shownName(frame),
            output.standardOutput ? PictureFormat::PNG : pictureFormatOf(output.path(frame))};
        const int slot = (oldest + pending) % MOST_SAVES;
        savers[slot].start(picture, target);
        savingFrames[slot] = frame;
        ++pending;
    } else {
        written(frame, scene || recording);
    }
    return std::string();
}

std::string FrameWriter::finish()
{
    return settle(0);
}

int FrameWriter::capacity() const
{
    // Standard output takes one file after another, whole.
    return outputs.picture.standardOutput ? 1 : MOST_SAVES;
}

std::string FrameWriter::settle(int keep)
{
    while (pending > keep) {
        std::string failure;
        savers[oldest].wait(failure);
        const int frame = savingFrames[oldest];
        oldest = (oldest + 1) % MOST_SAVES;
        --pending;
        if (!failure.empty())
            return failure;
        if (interruption() == 0)
            written(frame, true);
    }
    return std::string();
}

// The view drawn with the scene file open, as Save Raytracer File draws
// it; the run prints the scene writer's notice once, not once a frame.
std::string FrameWriter::drawScene(int frame)
{
    const Output& output = outputs.scene;
    errno = 0;
    if (!beginRayFile(output.path(frame).c_str()))
        return failureLine(output, frame, OPEN_FAILED, errno);
    view->draw();
    if (interruption() != 0) {
        abandonRayFile();
        return std::string();
    }
    const SaveResult result = closeRayFile();
    return failureLine(output, frame, result, errno);
}

void FrameWriter::drawPicture()
{
    view->draw();
    view->markContextSetUp();
    glReadBuffer(GL_BACK);
    const int width = view->w();
    const int height = view->h();
    if (samples.empty()) {
        // Drawn at the size asked for: the pixels as they are.
        picture.pixels.resize(static_cast<size_t>(width) * height * 3);
        readFramePixels(width, height, picture.pixels.data());
        return;
    }
    readFramePixels(width, height, samples.data());
    std::vector<bool> background;
    if (!depths.empty()) {
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        background.resize(depths.size());
        for (size_t i = 0; i < depths.size(); ++i)
            background[i] = depths[i] == FAR_DEPTH;
    }
    downsample(samples.data(), background, picture.width, picture.height, options.antialias,
               picture.pixels);
}
