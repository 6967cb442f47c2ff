#include "tests/support/robot_application.h"

#include <FL/Fl_Window.H>

#include "app/modeler_windows.h"
#include "robot/robot_controls.h"
#include "tests/support/gl_window.h"
#include "viewing/modeler_view.h"

ModelerWindows* initRobotApplication(ModelFactory factory)
{
    fillRobotControls();
    ModelerApplication* app = ModelerApplication::Instance();
    app->Init(factory, controls, NUM_CONTROLS);
    return app->windows;
}

void showApplication(ModelerWindows* windows)
{
    windows->show();
    showAndWait(windows->modelWindow);
    showAndWait(windows->view);
}

ModelerWindows* startRobotApplication(ModelFactory factory)
{
    ModelerWindows* windows = initRobotApplication(factory);
    showApplication(windows);
    return windows;
}
