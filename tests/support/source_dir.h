// Where the tests find the files committed beside them.
#pragma once

#include <string>

// The source tree's root: $MODELER_SOURCE_DIR, which CTest sets, or else
// the folder this program was built from.
std::string sourceDir();
