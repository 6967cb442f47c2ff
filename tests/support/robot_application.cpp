#include "tests/support/robot_application.h"

#include <FL/Fl.H>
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

ModelerView* startDrawnRobotApplication(ModelFactory factory)
{
    ModelerView* view = startRobotApplication(factory)->view;
    for (int i = 0; i < 2000 && !view->valid(); ++i)
        Fl::wait(0.01);
    return view;
}

void restRobotControls()
{
    ModelerApplication* app = ModelerApplication::Instance();
    app->animating = false;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, 0);
}
