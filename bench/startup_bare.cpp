// The start-up reference: a bare toolkit program with the modeler's two
// windows (395 x 326, and 340 x 296 holding an OpenGL window of the same
// size) that draws one frame of the floor (the recorded robot frame) at
// Medium Quality and exits.
// Reports the time from its spawn (BENCH_SPAWN_TIME, monotonic seconds) to
// that frame on the screen.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "bench/child_process.h"
#include "bench/floor_window.h"

namespace {

double firstFrameAt = 0.0;

class FirstFrameWindow : public FloorWindow {
public:
    using FloorWindow::FloorWindow;
    void flush() override
    {
        FloorWindow::flush();
        glFinish();
        XSync(fl_display, False);
        if (firstFrameAt == 0.0)
            firstFrameAt = monotonicSeconds();
    }
};

}  // namespace

int main()
{
    const char* spawned = std::getenv("BENCH_SPAWN_TIME");
    double spawnTime = spawned ? std::strtod(spawned, nullptr) : monotonicSeconds();

    Fl_Window controls(395, 326, "bare controls");
    controls.end();
    Fl_Window model(340, 296, "bare model");
    FirstFrameWindow* view = new FirstFrameWindow(0, 0, 340, 296);
    if (!loadFloor(*view, "Medium", 340, 296))
        return 1;
    model.resizable(view);
    model.end();
    controls.show();
    model.show();
    view->show();
    // Fl::wait draws before it blocks, so it needs a time limit to return
    // after the frame.
    while (firstFrameAt == 0.0 && Fl::first_window())
        Fl::wait(0.05);

    std::printf("first_frame_s=%.6f\n", firstFrameAt - spawnTime);
    return firstFrameAt == 0.0 ? 1 : 0;
}
