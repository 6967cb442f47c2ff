/*
 * Turns a failed save's result and errno into the words that follow the file's name. Results that
 * explain themselves are answered first; what is left is treated as a failed open, whose cause is
 * sought in the folder and then at the path. The looking happens after the failure, so it sees the
 * file system as it is by then.
 */
#include "export/save_reason.h"

#include <sys/stat.h>

#include <cstring>

#include "export/file_save.h"
#include "export/own_descriptor.h"
#include "export/path_parts.h"

namespace {

// A pipe, a terminal or another stream may have taken part of a save that
// failed; a file saved whole or in place was not touched.
bool isStream(const std::string& path)
{
    struct stat status;
    // A path that cannot be looked at counts as a stream too, so the message does not promise that
    // nothing was written.
    return ownDescriptorNamedBy(path.c_str()) >= 0 || stat(path.c_str(), &status) != 0 ||
           !S_ISREG(status.st_mode);
}

}  // namespace

std::string saveFailureReason(const std::string& path, SaveResult result, int error)
{
    const std::string because = error != 0 ? std::strerror(error) : "unknown error";
    if (result == DRAW_FAILED)
        return "was not written: the picture could not be drawn";
    if (result == WRITTEN_IN_PART)
        return "was written only in part (" + because + ")";
    // Comes before the two general WRITE_FAILED answers, which would otherwise catch this case.
    if (result == WRITE_FAILED && error == TARGET_CHANGED)
        return "cannot be saved: another program replaced or made it during the save; nothing "
               "was written to it";
    if (result == WRITE_FAILED && isStream(path))
        return "cannot be written whole (" + because + ")";
    if (result == WRITE_FAILED)
        return "cannot be saved (" + because + "); nothing was written to it";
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
