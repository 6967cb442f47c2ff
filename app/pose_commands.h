// The Pose menu: Mirror Pose, Save Pose to Library and the library's poses,
// which the menu lists anew each time the menu bar opens a menu. The
// folder, its listing and the names are in pose_library.h.
#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Menu_Item.H>

#include "app/kept_chooser.h"
#include "app/pose_library.h"
#include "app/pose_mirror.h"

class Fl_Widget;
class ModelerWindows;

// The most poses of the user's own the menu lists; past them an entry
// opens the folder in a chooser.
const std::size_t MOST_LISTED_POSES = 20;
// The same for the examples below them.
const std::size_t MOST_LISTED_EXAMPLES = 10;

class PoseCommands {
public:
    explicit PoseCommands(ModelerWindows& windows);

    // Which control mirrors which (robot/mirror_controls.h); until it is
    // given, Mirror Pose changes nothing.
    void setMirrorTable(const ControlMirror* table, int rows);

    // The pose reflected across the model's middle plane; the camera stays.
    void mirrorPose();
    // Asks for a name and saves the pose and the camera in the library.
    void saveToLibrary();
    // The pose of the menu's entry `entry`, opened as Open Position File
    // opens a file.
    void openListedPose(int entry);
    // The library's folder in Open Position File's chooser.
    void openLibraryFolder();

    // The library's folder, from the environment; empty when there is none.
    std::string libraryFolder() const;
    // Reads the library and the examples again and makes the menu's rows:
    // the commands, a divider, the user's poses, then the examples.
    void refreshMenu();
    // The Pose menu's rows, for the menu table's pointer to them.
    Fl_Menu_Item* menuItems() { return items.data(); }
    // The names the menu lists now, the user's first, then the examples'.
    const std::vector<LibraryPose>& listed() const { return poses; }

    static void listedPoseCallback(Fl_Widget* widget, void* entry);

private:
    ModelerWindows& windows;
    const ControlMirror* mirrorTable = nullptr;
    int mirrorRows = 0;
    std::vector<LibraryPose> poses;
    std::vector<std::string> labels;
    std::vector<Fl_Menu_Item> items;
    KeptChooser folderChooser;
};
