#include <malloc.h>

#include "app/modeler_application.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"

namespace {

const int HEAP_SLACK = 64 * 1024 * 1024;
// glibc's upper limit for the mmap threshold on 64-bit systems.
const int LARGEST_MMAP_THRESHOLD = 32 * 1024 * 1024;

// Software OpenGL allocates and frees large buffers every frame. Left to
// itself glibc hands them back to the kernel and faults them in again each
// time, which doubles the frame time; keeping them in the heap avoids it.
void keepFreedMemoryInHeap()
{
    mallopt(M_TRIM_THRESHOLD, HEAP_SLACK);
    mallopt(M_TOP_PAD, HEAP_SLACK);
    mallopt(M_MMAP_THRESHOLD, LARGEST_MMAP_THRESHOLD);
}

}  // namespace

int main(int, char**, char**)
{
    keepFreedMemoryInHeap();
    fillRobotControls();
    ModelerApplication::Instance()->Init(createRobotView, controls, NUM_CONTROLS);
    int result = ModelerApplication::Instance()->Run();
    delete ModelerApplication::Instance();
    return result;
}
