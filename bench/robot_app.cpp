#include "bench/robot_app.h"

#include <FL/Fl.H>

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
    while (!windows->view->valid() && monotonicSeconds() < end)
        Fl::wait(0.05);
    settle(0.1);
}

void settle(double seconds)
{
    double end = monotonicSeconds() + seconds;
    for (double now = monotonicSeconds(); now < end; now = monotonicSeconds())
        Fl::wait(end - now);
}
