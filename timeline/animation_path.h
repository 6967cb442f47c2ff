// An animation file read from its path, for the Keys menu and the command
// line alike: only a regular file is opened (export/regular_file.h), and a
// read that fails partway refuses the file as a bad line does.
#pragma once

#include <string>

#include "timeline/keys.h"

// False, with `timeline` untouched and `refusal` the one line that says why
// ("NAME: line N: why", "NAME: No such file or directory"), when the file
// cannot be read or is not wholly an animation file.
bool readAnimationAt(const char* path, int numControls, Timeline& timeline, std::string& refusal);
