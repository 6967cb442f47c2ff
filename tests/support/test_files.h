// Where the tests find the files committed beside them, and where they put
// the files they write.
#pragma once

#include <string>

// The source tree's root: $MODELER_SOURCE_DIR, which CTest sets, or else
// the folder this program was built from.
std::string sourceDir();

// A path of the current test's own in the temporary folder: `prefix`, the
// suite and test names ('/' of parameterised names made '_'), the process
// id, then `extension`. Nothing is created or removed.
std::string testFilePath(const std::string& prefix, const std::string& extension);
