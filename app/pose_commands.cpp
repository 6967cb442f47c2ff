#include "app/pose_commands.h"

#include <FL/fl_ask.H>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/reporter.h"
#include "export/save_result.h"
#include "viewing/modeler_view.h"

namespace {

const char* const SAVE_POSE_TITLE = "Save Pose to Library";
const int MENU_LABEL_SIZE = 14;

void mirrorPoseCallback(Fl_Widget* widget, void*) { ModelerWindows::holderOf(widget)->poses().mirrorPose(); }
void saveToLibraryCallback(Fl_Widget* widget, void*) { ModelerWindows::holderOf(widget)->poses().saveToLibrary(); }
void libraryFolderCallback(Fl_Widget* widget, void*) { ModelerWindows::holderOf(widget)->poses().openLibraryFolder(); }

Fl_Menu_Item menuRow(const char* text, int shortcut, Fl_Callback* callback, void* data, int flags)
{
    return {text, shortcut, callback, data, flags, FL_NORMAL_LABEL, 0, MENU_LABEL_SIZE, 0};
}

bool exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace

PoseCommands::PoseCommands(ModelerWindows& windows)
    : windows(windows), folderChooser(windows.reporter(), "*.pos", "Open .pos File")
{
    refreshMenu();
}

void PoseCommands::setMirrorTable(const ControlMirror* table, int rows)
{
    mirrorTable = table;
    mirrorRows = rows;
}

void PoseCommands::mirrorPose()
{
    if (mirrorTable == nullptr)
        return;
    ModelState state = windows.edits().currentState();
    state.controls = mirroredValues(state.controls, mirrorTable, mirrorRows);
    windows.edits().restoreState(state);
    windows.edits().endAction();
}

std::string PoseCommands::libraryFolder() const
{
    return poseLibraryFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void PoseCommands::saveToLibrary()
{
    const std::string folder = libraryFolder();
    if (folder.empty()) {
        windows.reporter().error("The pose library has no folder: neither XDG_DATA_HOME nor HOME is set.");
        return;
    }
    fl_message_title(SAVE_POSE_TITLE);
    // Cancel and Escape give null. The text lives in the dialog's input,
    // so it is copied before the next dialog.
    const char* answer = fl_input("Name of the pose:", "");
    if (answer == nullptr)
        return;
    const std::string name = poseNameOf(answer);
    const std::string refusal = poseNameRefusal(name);
    if (!refusal.empty()) {
        windows.reporter().error(refusal + " The pose is not saved.");
        return;
    }
    const std::string path = posePathIn(folder, name);
    if (exists(path)) {
        fl_message_title(SAVE_POSE_TITLE);
        if (fl_choice("The library has a pose named \"%s\" already. Replace it?", "Cancel", "Replace",
                      nullptr, name.c_str()) != 1)
            return;
    }
    // A folder that cannot be made fails as the file's own opening would.
    const SaveResult result = makeFolders(folder) ? windows.files().savePositionFileTo(path.c_str()) : OPEN_FAILED;
    if (const char* message = saveErrorMessage(result)) {
        windows.reporter().error(message);
        return;
    }
    refreshMenu();
}

void PoseCommands::openListedPose(int entry)
{
    if (entry >= 0 && entry < int(poses.size()))
        windows.files().openPositionFile(poses[entry].path.c_str());
}

void PoseCommands::openLibraryFolder()
{
    if (const char* path = folderChooser.chooseIn(libraryFolder().c_str()))
        windows.files().openPositionFile(path);
}

void PoseCommands::refreshMenu()
{
    const PoseListing own = listPoses(libraryFolder(), MOST_LISTED_POSES);
    const PoseListing examples = listPoses(examplePosesFolder(), MOST_LISTED_EXAMPLES);
    poses = own.poses;
    poses.insert(poses.end(), examples.poses.begin(), examples.poses.end());
    // The labels first: the rows point into them, so they must not move.
    labels.clear();
    for (const LibraryPose& pose : poses)
        labels.push_back(menuLabelOf(pose.name));

    items.clear();
    items.push_back(menuRow("Mirror Pose", 'm', mirrorPoseCallback, nullptr, 0));
    items.push_back(menuRow("Save Pose to Library", FL_CTRL + 'l', saveToLibraryCallback, nullptr,
                            FL_MENU_DIVIDER));
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const bool lastOwn = i + 1 == own.poses.size() && !own.more;
        void* entry = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
        items.push_back(menuRow(labels[i].c_str(), 0, listedPoseCallback, entry, lastOwn ? FL_MENU_DIVIDER : 0));
        if (i + 1 == own.poses.size() && own.more)
            items.push_back(menuRow("More Poses...", 0, libraryFolderCallback, nullptr, FL_MENU_DIVIDER));
    }
    items.push_back(menuRow(nullptr, 0, nullptr, nullptr, 0));
}

void PoseCommands::listedPoseCallback(Fl_Widget* widget, void* entry)
{
    ModelerWindows::holderOf(widget)->poses().openListedPose(int(reinterpret_cast<std::intptr_t>(entry)));
}
