#include "export/save_reason.h"

#include <sys/stat.h>

#include <cstring>

namespace {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string saveFailureReason(const std::string& path, SaveResult result, int error)
{
    const std::string because = error != 0 ? std::strerror(error) : "unknown error";
    if (result == WRITE_FAILED)
        return "cannot be written whole (" + because + ")";
    struct stat status;
    const std::string folder = folderOf(path);
    if (stat(folder.c_str(), &status) != 0)
        return "cannot be created: the folder " + folder + " does not exist";
    if (!S_ISDIR(status.st_mode))
        return "cannot be created: " + folder + " is not a folder";
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return "cannot be written: it is a folder";
        if (!S_ISREG(status.st_mode))
            return "cannot be written: it is not a regular file";
    }
    return "cannot be opened for writing (" + because + ")";
}
