/*
 * Makes the application's windows and shows them as separate steps. Showing goes through
 * showAndWait, which lets the toolkit handle pending events for the model window before its view
 * gets a turn.
 */
#include "tests/support/robot_application.h"

#include <FL/Fl_Window.H>

#include "app/modeler_windows.h"
#include "app/robot_modeler.h"
#include "tests/support/gl_window.h"
#include "viewing/modeler_view.h"

ModelerWindows* initRobotApplication(ModelFactory factory)
{
    return initRobotModeler(factory);
}

void showApplication(ModelerWindows* windows)
{
    windows->show();
    showAndWait(windows->modelWindow());
    showAndWait(windows->view());
}

ModelerWindows* startRobotApplication(ModelFactory factory)
{
    ModelerWindows* windows = initRobotApplication(factory);
    showApplication(windows);
    return windows;
}
