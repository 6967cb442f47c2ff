#include "batch/batch_view.h"

#include <FL/gl.h>

#include <climits>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/reporter.h"
#include "batch/camera_options.h"
#include "robot/robot_modeler.h"
#include "robot/robot_view.h"

namespace {

// `size` times the antialiasing factor, held at INT_MAX as a size too
// long for an int is, so the renderer refuses it with its limit.
int drawnSize(int size, int factor)
{
    const long long drawn = static_cast<long long>(size) * factor;
    return drawn < INT_MAX ? static_cast<int>(drawn) : INT_MAX;
}

}  // namespace

bool prepareView(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                 std::string& failure)
{
    batch.windows = initRobotModeler(createRobotView, true);
    batch.view = static_cast<RobotView*>(batch.windows->view());
    DrawSettings::instance()->setQuality(options.quality);
    // An antialiased picture is drawn at its factor times the size.
    const int width = drawnSize(options.width, options.antialias);
    const int height = drawnSize(options.height, options.antialias);
    batch.view->size(width, height);

    // The scene file needs matrices only, so it takes any size.
    const bool picture = outputs.picture.wanted;
    std::string error;
    const bool opened =
        picture ? batch.context.open(width, height, error) : batch.context.open(1, 1, error);
    if (!opened) {
        failure = (picture ? options.render : options.ray) + ": " + error;
        if (options.antialias > 1)
            failure += " (--antialias " + std::to_string(options.antialias) + " draws " +
                       std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    // Cleared to the background; a transparent one is told by the depth
    // buffer, over black.
    const Background& background = options.background;
    glClearColor(background.red / 255.0f, background.green / 255.0f, background.blue / 255.0f,
                 1.0f);
    StandardErrorReporter standardError;
    if (!options.pose.empty() && !batch.windows->files().openPositionFileFrom(options.pose.c_str(), standardError)) {
        failure.clear();
        return false;
    }
    if (!applyCameraOptions(options, *batch.view)) {
        failure = "--fit: the robot drew nothing to frame";
        return false;
    }

    // The window draws its first frame in the normal mode, before a user can
    // choose another, and the material that frame leaves in its context is
    // what the flat and wireframe modes draw with; a first draw here leaves
    // the same.
    if (picture && options.mode != NORMAL) {
        batch.view->draw();
        batch.view->markContextSetUp();
    }
    DrawSettings::instance()->setDrawMode(options.mode);
    return true;
}

BatchView::~BatchView()
{
    if (windows != nullptr)
        delete ModelerApplication::Instance();
}
