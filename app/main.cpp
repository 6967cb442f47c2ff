/*
 * Parses the command line, which can end the run at once with its own exit code; otherwise makes
 * four set-up calls and then starts the modeler, whose result becomes the exit code.
 */
#include <iostream>

#include "app/robot_modeler.h"
#include "batch/broken_pipes.h"
#include "batch/command_line.h"
#include "batch/heap_tuning.h"
#include "export/file_size_limit.h"
#include "viewing/renderer_threads.h"

int main(int argc, char** argv, char**)
{
    Options options;
    const ParseOutcome parsed = parseCommandLine(argc, argv, options, std::cout, std::cerr);
    if (parsed.exit) {
        // --help into a closed or full output has not done its job.
        if (parsed.exitCode == 0 && !std::cout.flush()) {
            // Turns a parse code of 0 into 1.
            std::cerr << "modeler: cannot write to standard output" << std::endl;
            return 1;
        }
        return parsed.exitCode;
    }
    keepFreedMemoryInHeap();
    fitRendererThreadsToMemoryLimit();
    ignoreBrokenPipes();
    failWritesPastFileSizeLimit();
    return runRobotModeler(options);
}
