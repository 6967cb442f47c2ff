// Outputs that would write over an input or over each other. Files are
// compared by what they are, not by how they are spelled: an existing one
// by its device and inode (a second spelling, a symbolic link or a hard
// link is the same file), a new one by its resolved folder and its name.
// Every frame name a pattern makes is compared, before anything is
// written.
#pragma once

#include <string>

#include "batch/options.h"

// The line that names both files of the first clash, or an empty string.
// Outputs whose names do not read as patterns are left to the run, which
// says why; /dev/null and /dev/full keep nothing and clash with nothing.
std::string outputClash(const Options& options);
