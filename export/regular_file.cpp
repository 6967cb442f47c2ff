#include "export/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

const mode_t NEW_FILE_PERMISSIONS = 0666;  // less the umask, as fopen makes them

// The devices a save may write to: they never block and keep no data.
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

bool acceptable(const struct stat& status, bool forSave)
{
    return S_ISREG(status.st_mode) || (forSave && isNullOrFullDevice(status));
}

// Opens without blocking, then decides on what was opened, so the path
// cannot be swapped for a FIFO between the check and the open. The look
// before opening only spares a device the side effects of being opened.
FILE* openChecked(const char* path, int flags, const char* mode, bool forSave)
{
    struct stat status;
    if (stat(path, &status) == 0 && !acceptable(status, forSave))
        return nullptr;

    // Without a reader a FIFO refuses a non-blocking open for writing
    // (ENXIO), and a directory refuses any open for writing (EISDIR).
    int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, NEW_FILE_PERMISSIONS);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &status) != 0 || !acceptable(status, forSave)) {
        close(fd);
        return nullptr;
    }
    // Back to ordinary blocking reads and writes on what is a plain file.
    int statusFlags = fcntl(fd, F_GETFL);
    if (statusFlags != -1)
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK);
    FILE* file = fdopen(fd, mode);
    if (file == nullptr)
        close(fd);
    return file;
}

}  // namespace

FILE* openFileForSave(const char* path, const char* mode)
{
    const int access = std::strchr(mode, '+') != nullptr ? O_RDWR : O_WRONLY;
    return openChecked(path, access | O_CREAT | O_TRUNC, mode, true);
}

FILE* openFileForReading(const char* path)
{
    return openChecked(path, O_RDONLY, "r", false);
}
