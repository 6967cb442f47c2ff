// The Pose menu: Mirror Pose, Save Pose to Library and the library's poses,
// which the menu lists anew each time the menu bar opens a menu. The
// folder, its listing and the names are in pose_library.h.
#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Menu_Item.H>

#include "app/kept_chooser.h"
#include "export/pose_library.h"
#include "robot/pose_mirror.h"

class Fl_Widget;
class ModelerWindows;

// The most poses of the user's own the menu lists; past them an entry
// opens the folder in a chooser.
const std::size_t MOST_LISTED_POSES = 12;
// The same for the examples below them.
const std::size_t MOST_LISTED_EXAMPLES = 3;
// The menu's rows for them: the poses, the entry, the examples.
const int POSE_ROWS = int(MOST_LISTED_POSES + 1 + MOST_LISTED_EXAMPLES);

class PoseCommands {
public:
    explicit PoseCommands(ModelerWindows& windows);
    // Leaves the rows it filled unused again.
    ~PoseCommands();
    PoseCommands(const PoseCommands&) = delete;
    PoseCommands& operator=(const PoseCommands&) = delete;

    // The text of a row that lists nothing (and is hidden).
    static constexpr const char* UNUSED_ROW_TEXT = "Library Pose";
    // The POSE_ROWS rows of the menu table that list the poses.
    void attachRows(Fl_Menu_Item* rows);

    // Which control mirrors which (robot/mirror_controls.h); until it is
    // given, Mirror Pose changes nothing.
    void setMirrorTable(const ControlMirror* table, int rows);

    // The pose reflected across the model's middle plane; the camera stays.
    void mirrorPose();
    // `key` through the same mirror table; unchanged until it is given.
    Key mirrored(const Key& key) const;
    // Asks for a name and saves the pose and the camera in the library.
    void saveToLibrary();
    // The pose of the menu's entry `entry`, opened as Open Position File
    // opens a file.
    void openListedPose(int entry);
    // The library's folder in Open Position File's chooser.
    void openLibraryFolder();

    // The library's folder, from the environment; empty when there is none.
    std::string libraryFolder() const;
    // Reads the library and the examples again and fills the rows: the
    // user's poses, then the examples, a divider between; the rows left
    // over are hidden.
    void refreshMenu();
    // The poses the rows list now, the user's first, then the examples.
    const std::vector<LibraryPose>& listed() const { return poses; }

    // Each row's callback: the row picked says which pose.
    static void listedPoseCallback(Fl_Widget* menu, void*);

private:
    ModelerWindows& windows;
    const ControlMirror* mirrorTable = nullptr;
    int mirrorRows = 0;
    std::vector<LibraryPose> poses;
    // The rows point into these.
    std::vector<std::string> labels;
    Fl_Menu_Item* rows = nullptr;
    // The pose each row lists, or -1 for the entry that opens the folder.
    int rowPose[POSE_ROWS] = {};
    KeptChooser folderChooser;
};
