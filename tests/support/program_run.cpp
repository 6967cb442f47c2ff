/*
 * Forks the test process, sends the child's output to two files and replaces the child with the
 * program that MODELER_PROGRAM names. The waiting variant builds on the other: it picks file paths
 * of the current test's own, collects the exit status, reads both files back and removes them.
 */
#include "tests/support/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/test_files.h"

pid_t startWithoutDisplay(const std::vector<std::string>& arguments, const std::string& outPath,
                          const std::string& errPath, const char* display)
{
    const char* program = std::getenv("MODELER_PROGRAM");
    if (program == nullptr)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (display != nullptr)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        // The files take over stdout and stderr before execv, so the new program inherits them.
        if (std::freopen(outPath.c_str(), "w", stdout) == nullptr ||
            std::freopen(errPath.c_str(), "w", stderr) == nullptr)
            _exit(126);
        execv(program, argv.data());
        // Reached only when execv failed. _exit skips the exit handlers copied from the test
        // process; a waiting caller sees status 127.
        _exit(127);
    }
    return child;
}

ProgramRun runWithoutDisplay(const std::vector<std::string>& arguments, const char* display)
{
    if (std::getenv("MODELER_PROGRAM") == nullptr)
        return {-1, "", "MODELER_PROGRAM is not set"};
    const std::string outPath = testFilePath("stdout", ".txt");
    const std::string errPath = testFilePath("stderr", ".txt");
    const pid_t child = startWithoutDisplay(arguments, outPath, errPath, display);
    int status = -1;
    waitpid(child, &status, 0);
    ProgramRun run = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentsOf(outPath),
                      contentsOf(errPath)};
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}
