#include "app/robot_modeler.h"

#include <FL/Fl.H>

#include <cstdlib>
#include <iostream>

#include "text/display_name.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "batch/batch_run.h"
#include "robot/mirror_controls.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"

ModelerWindows* initRobotModeler(ModelFactory factory, bool offScreen)
{
    fillRobotControls();
    ModelerApplication* app = ModelerApplication::Instance();
    app->Init(factory, controls, NUM_CONTROLS, offScreen);
    app->windows->poses().setMirrorTable(CONTROL_MIRRORS, NUM_CONTROLS);
    return app->windows;
}

namespace {

// At the event loop's first pass, with the windows shown, so an alert has
// them to stand over.
void openStartingPose(void* path)
{
    ModelerApplication::Instance()->windows->openFile(static_cast<const char*>(path));
}

}  // namespace

int runRobotModeler()
{
    return runRobotModeler(Options());
}

int runRobotModeler(const Options& options)
{
    // A run without a window needs no display at all.
    if (options.batch())
        return runBatch(options);
    // The toolkit opens the display while the windows are built, so the
    // name is looked at before.
    const char* display = std::getenv("DISPLAY");
    if (!displayScreenIsSafe(display)) {
        std::cerr << CANT_OPEN_DISPLAY << display << std::endl;
        return CANT_OPEN_DISPLAY_STATUS;
    }
    initRobotModeler(createRobotView);
    // FILE.anim on the command line fills `animation` instead.
    const std::string& start = options.pose.empty() ? options.animation : options.pose;
    if (!start.empty())
        Fl::add_timeout(0.0, openStartingPose, const_cast<char*>(start.c_str()));
    int result = ModelerApplication::Instance()->Run();
    Fl::remove_timeout(openStartingPose);
    delete ModelerApplication::Instance();
    return result;
}
