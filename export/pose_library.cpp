/*
 * Finds the folders of saved and example poses, lists the position files in them, and turns typed
 * names into file paths. posePathIn checks nothing itself, so a typed name needs poseNameOf and
 * then poseNameRefusal before it. listPoses and makeFolders take an empty folder string as no
 * folder.
 */
#include "export/pose_library.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "export/program_folder.h"
#include "text/file_formats.h"

namespace {

const char* const LIBRARY_UNDER_DATA = "/torvel-modeler/poses";
const char* const SUFFIX = fileFormat(FileKind::POSITION).suffix;
const std::size_t SUFFIX_LENGTH = std::strlen(SUFFIX);
// A file name may have 255 bytes, the suffix included.
const std::size_t LONGEST_NAME = 255 - SUFFIX_LENGTH;

bool hasPoseSuffix(const std::string& name)
{
    return namesFileOf(FileKind::POSITION, name);
}

bool isRegularFile(const std::string& path)
{
    struct stat status;
    // stat follows links, so a link to a regular file counts, while a folder named "x.pos" does
    // not.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string poseLibraryFolder(const char* xdgDataHome, const char* home)
{
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return std::string(xdgDataHome) + LIBRARY_UNDER_DATA;
    if (home == nullptr || home[0] == '\0')
        return std::string();
    return std::string(home) + "/.local/share" + LIBRARY_UNDER_DATA;
}

std::string examplePosesFolder()
{
    if (programFolder() == MODELER_BUILD_DIR)
        return MODELER_SOURCE_EXAMPLES;
    return MODELER_INSTALLED_EXAMPLES;
}

PoseListing listPoses(const std::string& folder, std::size_t most)
{
    PoseListing listing;
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (dir == nullptr)
        return listing;
    std::vector<LibraryPose> found;
    while (const dirent* entry = readdir(dir)) {
        const std::string file = entry->d_name;
        const std::string path = folder + "/" + file;
        if (hasPoseSuffix(file) && isRegularFile(path))
            found.push_back({file.substr(0, file.size() - SUFFIX_LENGTH), path});
    }
    closedir(dir);
    // Sorted before the cut, so what stays is the first `most` by name and not whatever readdir
    // gave first.
    std::sort(found.begin(), found.end(),
              [](const LibraryPose& a, const LibraryPose& b) { return a.name < b.name; });
    if (found.size() > most) {
        found.resize(most);
        listing.more = true;
    }
    listing.poses = found;
    return listing;
}

std::string poseNameOf(const std::string& typed)
{
    if (hasPoseSuffix(typed))
        return typed.substr(0, typed.size() - SUFFIX_LENGTH);
    return typed;
}

std::string poseNameRefusal(const std::string& name)
{
    if (name.empty())
        return "A pose needs a name.";
    if (name.find('/') != std::string::npos)
        return "A pose's name cannot hold a '/'.";
    // size() counts bytes, not characters: with the four of ".pos" a name may have 251.
    if (name.size() > LONGEST_NAME)
        return "That name is too long for a file.";
    return std::string();
}

std::string posePathIn(const std::string& folder, const std::string& name)
{
    return folder + "/" + name + SUFFIX;
}

bool makeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    // The search starts at 1 to pass the root's slash. "/a/b" gives the steps "/a" and "/a/b", the
    // last when find returns npos and substr takes the whole path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string step = folder.substr(0, slash);
        if (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST passes above for a plain file of that name too, so the end result is checked to be a
    // folder.
    struct stat status;
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string menuLabelOf(const std::string& name)
{
    std::string label;
    for (char c : name) {
        // "R&D" becomes "R&&D"; other characters are copied once.
        if (c == '&' || c == '@')
            label += c;
        label += c;
    }
    return label;
}
