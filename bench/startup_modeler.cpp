// Start-up of the real application: robot/main.cpp's start (allocator
// tuning, control table, Init, Run) with a RobotView that notes when its
// first frame is on the screen and then ends the program through
// File/Exit's command. Reports the time from its spawn
// (BENCH_SPAWN_TIME, monotonic seconds) to that frame.
#include <FL/Fl.H>
#include <FL/x.H>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "bench/child_process.h"
#include "bench/robot_app.h"
#include "robot/robot_view.h"

namespace {

double firstFrameAt = 0.0;

void exitProgram(void*)
{
    ModelerApplication::Instance()->windows->exitProgram();
}

class FirstFrameRobotView : public RobotView {
public:
    using RobotView::RobotView;

    void flush() override
    {
        RobotView::flush();
        if (firstFrameAt != 0.0)
            return;
        glFinish();
        XSync(fl_display, False);
        firstFrameAt = monotonicSeconds();
        // Not from inside the view's own flush.
        Fl::add_timeout(0.0, exitProgram);
    }
};

ModelerView* createFirstFrameRobotView(int x, int y, int w, int h, const char* label)
{
    return new FirstFrameRobotView(x, y, w, h, label);
}

}  // namespace

int main()
{
    const char* spawned = std::getenv("BENCH_SPAWN_TIME");
    double spawnTime = spawned ? std::strtod(spawned, nullptr) : monotonicSeconds();

    keepFreedMemoryInHeap();
    initRobotApplication(createFirstFrameRobotView);
    int result = ModelerApplication::Instance()->Run();
    delete ModelerApplication::Instance();

    std::printf("first_frame_s=%.6f\n", firstFrameAt - spawnTime);
    return firstFrameAt == 0.0 ? 1 : result;
}
