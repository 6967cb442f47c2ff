// The pose library: position files kept by name in a folder of the user's
// own, listed in the Pose menu above the examples that come with the
// program. No toolkit here; the menu and the name dialog are in
// pose_commands.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// $XDG_DATA_HOME/torvel-modeler/poses, or ~/.local/share/torvel-modeler/poses
// when XDG_DATA_HOME is unset, empty or not an absolute path (which the
// XDG rules say to ignore). Empty when HOME is needed and unset too.
std::string poseLibraryFolder(const char* xdgDataHome, const char* home);

// The example poses' folder: the source tree's examples/ for a program run
// from its build tree, otherwise the one the package installs.
std::string examplePosesFolder();

struct LibraryPose {
    std::string name;  // the file's name without ".pos"
    std::string path;
};

struct PoseListing {
    std::vector<LibraryPose> poses;
    bool more = false;  // the folder held more than were listed
};

// The regular .pos files of `folder` (the suffix in any case), sorted by
// name byte by byte, at most `most` of them. A missing or unreadable
// folder lists nothing.
PoseListing listPoses(const std::string& folder, std::size_t most);

// The name a typed one is saved under: as typed, less a ".pos" at its end.
std::string poseNameOf(const std::string& typed);
// Why a pose cannot be saved under `name`, or an empty string when it can.
std::string poseNameRefusal(const std::string& name);
// The file a pose of that name is kept in.
std::string posePathIn(const std::string& folder, const std::string& name);

// Makes `folder` and any folder above it that is missing (mode 0700, as
// the XDG rules ask). False when one cannot be made.
bool makeFolders(const std::string& folder);

// The text a menu shows for `name` exactly: the toolkit's label marks
// ('&' before a shortcut letter, '@' before a symbol) doubled.
std::string menuLabelOf(const std::string& name);
