#include "export/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

FILE* openFileForReading(const char* path)
{
    // The look before opening only spares a device the side effects of
    // being opened; the check after it decides, so the path cannot be
    // swapped for a FIFO between the look and the open.
    struct stat status;
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode))
        return nullptr;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    // Back to ordinary blocking reads on what is a plain file.
    const int statusFlags = fcntl(fd, F_GETFL);
    if (statusFlags != -1)
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "r");
    if (file == nullptr)
        close(fd);
    return file;
}

bool isNullOrFullDevice(const struct stat& status)
{
    if (!S_ISCHR(status.st_mode))
        return false;
    const char* const devices[] = {"/dev/null", "/dev/full"};
    for (const char* device : devices) {
        struct stat known;
        if (stat(device, &known) == 0 && S_ISCHR(known.st_mode) && known.st_rdev == status.st_rdev)
            return true;
    }
    return false;
}
