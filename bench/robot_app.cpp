/*
 * Runs the toolkit's event loop for bounded times so a benchmark can show the windows, and picks
 * qualities through the menu bar.
 */
#include "bench/robot_app.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "bench/child_process.h"
#include "viewing/modeler_view.h"

void showRobotWindows(ModelerWindows* windows)
{
    const double longestWait = 10.0;
    Fl::visual(FL_DOUBLE);
    windows->show();
    // The toolkit marks the view valid once its first frame is drawn.
    double end = monotonicSeconds() + longestWait;
    while (!windows->view()->valid() && monotonicSeconds() < end)
        Fl::wait(0.05);
    settle(0.1);
}

bool pickQuality(ModelerWindows* windows, const std::string& name)
{
    // "High" becomes "View/High Quality"; an unknown name gives null here.
    const Fl_Menu_Item* item = windows->menuBar()->find_item(("View/" + name + " Quality").c_str());
    if (!item)
        return false;
    windows->menuBar()->picked(item);
    return true;
}

void settle(double seconds)
{
    double end = monotonicSeconds() + seconds;
    // Fl::wait can return early on an event, so each pass waits only for the time left.
    for (double now = monotonicSeconds(); now < end; now = monotonicSeconds())
        Fl::wait(end - now);
}
