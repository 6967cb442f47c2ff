#include "batch/frame_writer.h"

#include <FL/gl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "app/modeler_application.h"
#include "batch/interruption.h"
#include "export/bitmap_capture.h"
#include "export/file_save.h"
#include "export/picture_file.h"
#include "export/ray_file.h"
#include "export/save_reason.h"
#include "robot/animation_state.h"
#include "robot/robot_view.h"

namespace {

// The failure's line for a save that did not succeed; empty for one that did.
std::string failureLine(const Output& output, int frame, SaveResult result, int error)
{
    if (result == SAVED)
        return std::string();
    return output.shownName(frame) + ": " + saveFailureReason(output.path(frame), result, error);
}

}  // namespace

FrameWriter::FrameWriter(RobotView* view, const FrameOutputs& outputs, bool keepExisting)
    : view(view), outputs(outputs), keepExisting(keepExisting)
{
}

bool FrameWriter::reserve(const std::string& name, std::string& failure)
{
    if (!outputs.picture.wanted)
        return true;
    try {
        pixels.resize(static_cast<size_t>(view->w()) * view->h() * 3);
    } catch (const std::bad_alloc&) {
        failure = name + ": not enough memory for a picture of this size";
        return false;
    }
    return true;
}

bool FrameWriter::writes(const Output& output, int frame)
{
    if (!output.wanted)
        return false;
    if (keepExisting && !output.standardOutput && access(output.path(frame).c_str(), F_OK) == 0) {
        ++kept;
        return false;
    }
    return true;
}

std::string FrameWriter::write(int frame)
{
    const bool scene = writes(outputs.scene, frame);
    const bool picture = writes(outputs.picture, frame);
    drew = scene || picture;
    if (!drew) {
        view->stepWithoutDrawing();
        return std::string();
    }
    std::string failure;
    if (scene && picture) {
        ModelerApplication& app = *ModelerApplication::Instance();
        const AnimationState before = saveAnimationState(*view, app);
        failure = drawScene(outputs.scene, frame);
        restoreAnimationState(before, *view, app);
    } else if (scene) {
        failure = drawScene(outputs.scene, frame);
    }
    if (failure.empty() && picture && interruption() == 0)
        failure = drawPicture(outputs.picture, frame);
    return failure;
}

// The view drawn with the scene file open, as Save Raytracer File draws
// it; the run prints the scene writer's notice once, not once a frame.
std::string FrameWriter::drawScene(const Output& output, int frame)
{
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

std::string FrameWriter::drawPicture(const Output& output, int frame)
{
    view->draw();
    view->markContextSetUp();
    glReadBuffer(GL_BACK);
    readFramePixels(view->w(), view->h(), pixels.data());
    return savePicture(output, frame);
}

std::string FrameWriter::savePicture(const Output& output, int frame)
{
    const std::string path = output.path(frame);
    errno = 0;
    FileSave save = beginFileSave(path.c_str(), "wb");
    if (save.file == nullptr)
        return failureLine(output, frame, OPEN_FAILED, errno);
    // Standard output takes PNG, the format ffmpeg's image2pipe reads.
    const PictureFormat format =
        output.standardOutput ? PictureFormat::PNG : pictureFormatOf(path);
    const bool written = writePicture(save.file, format, view->w(), view->h(), pixels.data());
    if (interruption() != 0) {
        abandonFileSave(save);
        return std::string();
    }
    if (!written) {
        const int error = errno;
        abandonFileSave(save);
        return failureLine(output, frame, WRITE_FAILED, error);
    }
    const SaveResult result = finishFileSave(save);
    return failureLine(output, frame, result, errno);
}
