/*
 * Looks at the path again after a failed open and names the most specific cause it finds. The
 * caller's errno is used only when the path leads to an existing regular file.
 */
#include "export/read_reason.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "export/path_parts.h"

std::string readFailureReason(const std::string& path, int error)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        // Copied at once, because the stat of the folder below may overwrite errno.
        const int missing = errno;
        if (missing == ENOENT || missing == ENOTDIR) {
            const std::string folder = folderOf(path);
            if (stat(folder.c_str(), &status) != 0)
                return "the folder " + folder + " does not exist";
            // For "a.txt/b" with a.txt a plain file, stat gives ENOTDIR and this line names a.txt.
            if (!S_ISDIR(status.st_mode))
                return folder + " is not a folder";
            return "no such file";
        }
        if (missing == EACCES)
            return "permission denied";
        return std::strerror(missing);
    }
    if (S_ISDIR(status.st_mode))
        return "it is a folder";
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file";
    if (error == EACCES || error == EPERM)
        return "permission denied";
    return error != 0 ? std::strerror(error) : "it cannot be opened";
}
