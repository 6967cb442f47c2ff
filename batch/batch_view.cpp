#include "batch/batch_view.h"

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/reporter.h"
#include "batch/camera_options.h"
#include "robot/robot_modeler.h"
#include "robot/robot_view.h"

bool prepareView(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                 std::string& failure)
{
    batch.windows = initRobotModeler(createRobotView, true);
    batch.view = static_cast<RobotView*>(batch.windows->view());
    DrawSettings::instance()->setQuality(options.quality);
    batch.view->size(options.width, options.height);

    // The scene file needs matrices only, so it takes any size.
    const bool picture = outputs.picture.wanted;
    std::string error;
    const bool opened = picture ? batch.context.open(options.width, options.height, error)
                                : batch.context.open(1, 1, error);
    if (!opened) {
        failure = (picture ? options.render : options.ray) + ": " + error;
        return false;
    }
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
