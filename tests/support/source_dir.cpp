/*
 * Takes the source root from the environment, or else from this file's compiled-in path.
 */
#include "tests/support/source_dir.h"

#include <cstdlib>

std::string sourceDir()
{
    if (const char* dir = std::getenv("MODELER_SOURCE_DIR"))
        return dir;
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/"));
}
