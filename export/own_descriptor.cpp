/*
 * Finds a descriptor already held, in two stages. The text of the path is tried first against the
 * names that carry a number; only when none fits is the path resolved with stat, and its device
 * and inode compared with those of the entries in /proc/self/fd. The target itself is never
 * opened.
 */
#include "export/own_descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// N at the end of `text` after `prefix`, for a descriptor number; -1 when
// `text` is not the prefix and digits alone.
int numberAfter(const std::string& text, const std::string& prefix)
{
    // Nine digits at most keep the sum below within an int: the largest is 999999999.
    if (text.compare(0, prefix.size(), prefix) != 0 || text.size() == prefix.size() ||
        text.size() - prefix.size() > 9)
        return -1;
    int number = 0;
    for (size_t i = prefix.size(); i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

int descriptorByNumber(const std::string& path)
{
    if (path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    const std::string ownProcess = "/proc/" + std::to_string(getpid()) + "/fd/";
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                      std::string("/proc/thread-self/fd/"), ownProcess}) {
        const int number = numberAfter(path, prefix);
        if (number >= 0)
            return number;
    }
    return -1;
}

bool openForWriting(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

// The lowest descriptor open for writing on the file of `status`.
int descriptorOnFile(const struct stat& status)
{
    DIR* listing = opendir("/proc/self/fd");
    if (listing == nullptr)
        return -1;
    int found = -1;
    while (dirent* entry = readdir(listing)) {
        // The empty prefix makes the whole entry name count, so "." and ".." give -1 and are
        // passed over. The listing's own descriptor is skipped because it is closed before the
        // result is used.
        const int fd = numberAfter(entry->d_name, "");
        struct stat open;
        if (fd < 0 || fd == dirfd(listing) || fstat(fd, &open) != 0)
            continue;
        // readdir promises no order, so the lowest match is kept by comparison.
        if (open.st_dev == status.st_dev && open.st_ino == status.st_ino && openForWriting(fd) &&
            (found < 0 || fd < found))
            found = fd;
    }
    closedir(listing);
    return found;
}

}  // namespace

int ownDescriptorNamedBy(const char* path)
{
    const int byNumber = descriptorByNumber(path);
    // A number is only checked for being open, not for its access mode, which the search by file
    // does check.
    if (byNumber >= 0)
        return fcntl(byNumber, F_GETFD) != -1 ? byNumber : DESCRIPTOR_NOT_OPEN;
    struct stat status;
    if (stat(path, &status) != 0)
        return -1;
    return descriptorOnFile(status);
}
