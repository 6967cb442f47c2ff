#include "tests/support/screen_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <cstdlib>
#include <string>

void waitForTheScreen()
{
    // One lock file per display, in the temporary folder every test
    // program shares. The descriptor stays open, and the lock with it,
    // until the process ends.
    const char* display = getenv("DISPLAY");
    std::string lock = testing::TempDir() + "modeler_screen" + (display != nullptr ? display : "");
    int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd >= 0)
        flock(fd, LOCK_EX);
}
