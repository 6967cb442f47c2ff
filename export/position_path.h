// A position file read from its path, for Open Position File and the
// command line's --pose alike.
#pragma once

#include "export/position_file.h"

class Reporter;

// False, with `file` untouched and the failure reported as
// "Error: couldn't read position file NAME" and a line of why, when the
// file cannot be opened, is too large, is no position file or its reading
// failed partway. A reading that stopped early is a success: where it
// stopped goes to standard error, since the rest of the file looks like it
// counts.
bool readPositionFileAt(const char* path, int numControls, PositionFile& file, Reporter& reporter);
