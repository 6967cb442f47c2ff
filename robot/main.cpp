/*
 * Parses the command line and, unless that already settles the exit code, prepares the process
 * before handing the options to the modeler.
 */
#include <iostream>

#include "app/command_line.h"
#include "robot/broken_pipes.h"
#include "robot/heap_tuning.h"
#include "robot/robot_modeler.h"

int main(int argc, char** argv, char**)
{
    Options options;
    const ParseOutcome parsed = parseCommandLine(argc, argv, options, std::cout, std::cerr);
    if (parsed.exit)
        return parsed.exitCode;
    keepFreedMemoryInHeap();
    ignoreBrokenPipes();
    return runRobotModeler(options);
}
