#include "batch/frame_writer.h"

#include <FL/gl.h>

#include <cerrno>
#include <new>

#include "app/modeler_application.h"
#include "batch/batch_view.h"
#include "export/bitmap_capture.h"
#include "viewing/draw_errors.h"
#include "export/picture_file.h"
#include "export/ray_file.h"
#include "export/save_reason.h"
#include "robot/animation_state.h"
#include "robot/robot_view.h"

FrameWriter::FrameWriter(RobotView* view, const FrameOutputs& outputs)
    : view(view), outputs(outputs)
{
}

bool FrameWriter::reserve(const std::string& name, std::string& failure)
{
    if (!outputs.picture.wanted)
        return true;
    try {
        pixels.resize(static_cast<size_t>(view->w()) * view->h() * 3);
    } catch (const std::bad_alloc&) {
        failure = name + ": not enough memory to draw a picture of " + std::to_string(view->w()) +
                  " x " + std::to_string(view->h());
        return false;
    }
    return true;
}

std::string FrameWriter::write(int frame)
{
    std::string failure;
    if (outputs.scene.wanted && outputs.picture.wanted) {
        ModelerApplication& app = *ModelerApplication::Instance();
        const AnimationState before = saveAnimationState(*view, app);
        failure = writeScene(frameName(outputs.scene.pattern, frame));
        restoreAnimationState(before, *view, app);
    } else if (outputs.scene.wanted) {
        failure = writeScene(frameName(outputs.scene.pattern, frame));
    }
    if (failure.empty() && outputs.picture.wanted)
        failure = writePicture(frameName(outputs.picture.pattern, frame));
    return failure;
}

// The view drawn with the scene file open, as Save Raytracer File draws it.
std::string FrameWriter::writeScene(const std::string& name)
{
    SaveResult result = OPEN_FAILED;
    errno = 0;
    if (openRayFile(name.c_str())) {
        view->draw();
        result = closeRayFile();
    }
    if (result == SAVED)
        return std::string();
    return name + ": " + saveFailureReason(name, result, errno);
}

std::string FrameWriter::writePicture(const std::string& name)
{
    forgetOpenGlErrors();
    view->draw();
    markDrawn(view);
    glReadBuffer(GL_BACK);
    readFramePixels(view->w(), view->h(), pixels.data());
    const std::string drawFailure = pictureDrawFailure(view->w(), view->h());
    if (!drawFailure.empty())
        return name + ": " + drawFailure;
    errno = 0;
    const SaveResult result = writePictureFile(name, view->w(), view->h(), pixels.data());
    if (result == SAVED)
        return std::string();
    return name + ": " + saveFailureReason(name, result, errno);
}
