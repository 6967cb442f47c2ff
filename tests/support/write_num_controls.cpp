// Writes the robot's control count into the file named by its argument,
// for the end-to-end tests: the build puts it beside the modeler, so the
// scripts never carry a count of their own.
#include <cstdio>

#include "robot/control_index.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr)
        return 1;
    bool written = std::fprintf(file, "%d\n", NUM_CONTROLS) > 0;
    return std::fclose(file) == 0 && written ? 0 : 1;
}
