// The program's arguments, in the usual GNU form, read into Options: each
// option by its row of the option table, then the checks of them together.
#pragma once

#include <ostream>

#include "batch/options.h"
#include "batch/usage.h"

struct ParseOutcome {
    bool exit;     // true: the program ends now with exitCode
    int exitCode;  // 0 after --help or --version, USAGE_ERROR after a bad argument
};

// Reads argv into `options`. --help writes the usage to `out` and
// --version the version line; a bad option or value writes one line to
// `err` that names it and tells where the usage is.
ParseOutcome parseCommandLine(int argc, char** argv, Options& options, std::ostream& out,
                              std::ostream& err);
