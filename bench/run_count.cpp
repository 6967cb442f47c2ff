/*
 * Reads the arguments left to right, so the last option given decides; `runs` may already be
 * changed when false is returned.
 */
#include "bench/run_count.h"

#include <cstdlib>
#include <cstring>

bool parseRunCount(int argc, char** argv, int& runs)
{
    runs = DEFAULT_RUNS;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            runs = 1;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            return false;
    }
    return true;
}
