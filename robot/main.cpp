#include "robot/broken_pipes.h"
#include "robot/heap_tuning.h"
#include "robot/robot_modeler.h"

int main(int, char**, char**)
{
    keepFreedMemoryInHeap();
    ignoreBrokenPipes();
    return runRobotModeler();
}
