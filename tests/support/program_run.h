// The real program run as a user runs it from a shell, with DISPLAY unset
// so that no X server can be reached.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ProgramRun {
    int status;       // the exit status; -1 when it did not exit (a signal ended it)
    std::string out;  // what it wrote on standard output
    std::string err;  // ... and on standard error
};

// Runs $MODELER_PROGRAM with `arguments` and waits for it. With `display`
// it sees DISPLAY set to that name instead.
ProgramRun runWithoutDisplay(const std::vector<std::string>& arguments,
                             const char* display = nullptr);

// Starts it with standard output and standard error into the files named;
// its process id.
pid_t startWithoutDisplay(const std::vector<std::string>& arguments, const std::string& outPath,
                          const std::string& errPath, const char* display = nullptr);
