// Writes the robot's control table for the end-to-end tests, which the
// build puts beside the modeler so that the scripts never carry a count or
// a range of their own: FILE gets one line per control, in index order,
// "MIN MAX NAME".
#include <cstdio>

#include "robot/robot_controls.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr)
        return 1;
    fillRobotControls();
    bool written = true;
    for (const ControlSpec& control : controls)
        written = std::fprintf(file, "%g %g %s\n", control.min, control.max, control.name) > 0 && written;
    return std::fclose(file) == 0 && written ? 0 : 1;
}
