#include "app/modeler_application.h"
#include "robot/broken_pipes.h"
#include "robot/heap_tuning.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"

int main(int, char**, char**)
{
    keepFreedMemoryInHeap();
    ignoreBrokenPipes();
    fillRobotControls();
    ModelerApplication::Instance()->Init(createRobotView, controls, NUM_CONTROLS);
    int result = ModelerApplication::Instance()->Run();
    delete ModelerApplication::Instance();
    return result;
}
