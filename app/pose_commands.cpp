/*
 * Keeps a list of saved poses in step with a fixed block of menu rows, and carries out the
 * commands that save, open and mirror a pose. A refresh reads the user's folder and the examples
 * into one list, builds the labels, then writes each row along with the list index it stands for.
 * A picked row is turned back into that index and opened through the file commands. Rows must be
 * attached before a refresh can show anything, though the list itself is rebuilt either way.
 */
#include "app/pose_commands.h"

#include <FL/Fl_Menu_.H>
#include <FL/fl_ask.H>
#include <sys/stat.h>

#include <cstdlib>

#include "app/chosen_file.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "export/reporter.h"
#include "export/save_result.h"
#include "text/file_formats.h"
#include "viewing/modeler_view.h"

namespace {

const char* const SAVE_POSE_TITLE = "Save Pose to Library";

void libraryFolderCallback(Fl_Widget* widget, void*) { ModelerWindows::holderOf(widget)->poses().openLibraryFolder(); }

// Uses lstat, so a symbolic link counts as present even when its target is gone, and saving over
// it still asks first.
bool exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace

PoseCommands::PoseCommands(ModelerWindows& windows)
    : windows(windows), folderChooser(windows.reporter(), fileFormat(FileKind::POSITION).pattern, "Open .pos File")
{
}

PoseCommands::~PoseCommands()
{
    // The rows belong to a table outside this object, so they must stop pointing into its labels
    // before those are freed.
    attachRows(nullptr);
}

void PoseCommands::attachRows(Fl_Menu_Item* newRows)
{
    // The rows this one filled list nothing once it is gone.
    for (int i = 0; rows != nullptr && i < POSE_ROWS; ++i) {
        rows[i].label(UNUSED_ROW_TEXT);
        rows[i].callback(static_cast<Fl_Callback*>(nullptr));
        rows[i].flags = FL_MENU_INVISIBLE;
    }
    rows = newRows;
    if (rows != nullptr)
        refreshMenu();
}

void PoseCommands::setMirrorTable(const ControlMirror* table, int rows)
{
    // Only the pointer is kept, so the table must outlive this object. The parameter `rows` hides
    // the member of that name; it counts mirror entries, not menu rows.
    mirrorTable = table;
    mirrorRows = rows;
}

Key PoseCommands::mirrored(const Key& key) const
{
    if (mirrorTable == nullptr)
        return key;
    return mirroredKey(key, mirrorTable, mirrorRows);
}

void PoseCommands::mirrorPose()
{
    if (mirrorTable == nullptr)
        return;
    // Only the controls are replaced in the captured state, so whatever else it holds is restored
    // as it was taken.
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
        // The toolkit uses a title for one dialog only, so it is set again for the second.
        fl_message_title(SAVE_POSE_TITLE);
        if (fl_choice("The library has a pose named \"%s\" already. Replace it?", "Cancel", "Replace",
                      nullptr, name.c_str()) != 1)
            return;
    }
    // Where the folder cannot be made, the file's own opening fails and
    // says why.
    makeFolders(folder);
    if (windows.files().saveAndReport(path.c_str(), &FileCommands::savePositionFileTo) == SAVED)
        refreshMenu();
}

void PoseCommands::openListedPose(int entry)
{
    // The -1 of a row without a pose fails this test, so nothing is opened.
    if (entry >= 0 && entry < int(poses.size()))
        windows.files().openPositionFile(poses[entry].path.c_str());
}

void PoseCommands::openLibraryFolder()
{
    openChosenFile(
        folderChooser, windows.reporter(),
        [this](const char* path) { return windows.files().openPositionFile(path); }, libraryFolder().c_str());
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
    if (rows == nullptr)
        return;

    int row = 0;
    auto fill = [&](const char* text, Fl_Callback* callback, int pose) {
        rows[row].label(text);
        rows[row].callback(callback);
        rows[row].flags = 0;
        // Row and list index part ways once "More Poses..." is shown: with 12 own poses it takes
        // row 12 with -1, and the first example, index 12, lands on row 13.
        rowPose[row] = pose;
        ++row;
    };
    for (std::size_t i = 0; i < own.poses.size(); ++i)
        fill(labels[i].c_str(), listedPoseCallback, int(i));
    if (own.more)
        fill("More Poses...", libraryFolderCallback, -1);
    // A divider between the user's poses and the examples.
    if (row > 0 && !examples.poses.empty())
        rows[row - 1].flags = FL_MENU_DIVIDER;
    for (std::size_t i = own.poses.size(); i < poses.size(); ++i)
        fill(labels[i].c_str(), listedPoseCallback, int(i));
    for (; row < POSE_ROWS; ++row) {
        rows[row].label(UNUSED_ROW_TEXT);
        rows[row].callback(static_cast<Fl_Callback*>(nullptr));
        rows[row].flags = FL_MENU_INVISIBLE;
        rowPose[row] = -1;
    }
}

void PoseCommands::listedPoseCallback(Fl_Widget* menu, void*)
{
    PoseCommands& commands = ModelerWindows::holderOf(menu)->poses();
    // The row number is a distance between pointers, which holds only while the menu shows the
    // very table the rows lie in, not a copy.
    const int row = int(static_cast<Fl_Menu_*>(menu)->mvalue() - commands.rows);
    if (commands.rows != nullptr && row >= 0 && row < POSE_ROWS)
        commands.openListedPose(commands.rowPose[row]);
}
