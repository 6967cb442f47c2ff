// The two top-level windows and their widgets: the controls window (menu
// bar, control browser, scroll of label and slider rows) and the model
// window with the OpenGL view. Menu commands reach this holder through the
// user data of the controls window; the File, Edit and Keys commands are
// objects of their own that it holds (file_commands.h, edit_commands.h,
// keys_commands.h).
#pragma once

#include "app/alert_reporter.h"
#include "app/camera_commands.h"
#include "robot/control_record.h"
#include "app/edit_commands.h"
#include "app/file_commands.h"
#include "app/pose_commands.h"
#include "timeline/unsaved_changes.h"
#include "app/keys_commands.h"

class Fl_Browser;
class Fl_Menu_Bar;
class Fl_Pack;
class Fl_Scroll;
class Fl_Widget;
class Fl_Window;
struct Fl_Menu_Item;
class ModelerView;

class ModelerWindows {
public:
    ModelerWindows();
    // Each window takes its widgets, the view among them.
    ~ModelerWindows();
    ModelerWindows(const ModelerWindows&) = delete;
    ModelerWindows& operator=(const ModelerWindows&) = delete;

    void show();

    // Replaces the placeholder view by the one `factory` makes, filling the
    // model window.
    void installView(ModelFactory factory);

    // What the commands tell the user goes here: an alert, and the same
    // text on standard error.
    Reporter& reporter() { return alerts; }
    FileCommands& files() { return fileCommands; }
    EditCommands& edits() { return editCommands; }
    CameraCommands& camera() { return cameraCommands; }
    PoseCommands& poses() { return poseCommands; }
    // What Exit asks about; other parts add their own sources to it.
    UnsavedChanges& unsaved() { return unsavedChanges; }
    KeysCommands& keys() { return keyCommands; }
    // A file that came without a chooser (a drop, a file manager, the
    // command line's FILE), opened as its name says: an animation file by
    // the Keys menu's opening, any other as a position file.
    void openFile(const char* path);

    // The holder of the menu bar or the browser `widget`: the user data of
    // the controls window they sit in.
    static ModelerWindows* holderOf(Fl_Widget* widget);
    // Reads the pose library again for the Pose menu.
    void refreshPoseMenu();

    // File menu's last row, and the View and Animate menus. While the pose
    // or the camera has unsaved changes, Exit first asks whether to save
    // them; Cancel, or a cancelled or failed save, keeps the program going.
    void exitProgram();
    // True when nothing would be lost, or the user chose to save (and it
    // was saved) or to discard.
    bool mayLeave();
    // Home, End, Left or Right in the Model or Timeline window: the frame
    // steps. True when the key was one of those.
    bool frameStepKey();
    void setNormal();
    void setFlatShaded();
    void setWireframe();
    void setHighQuality();
    void setMediumQuality();
    void setLowQuality();
    void setPoorQuality();
    void toggleAnimate();

    void browserChanged();
    // Both windows close together, and only on the close event: the
    // toolkit also calls a window's callback for Escape.
    void windowEvent(int event);

    static void browserCallback(Fl_Widget* widget, void* data);
    static void windowCallback(Fl_Widget* widget, void* data);
    // The menu's shortcuts (Ctrl+O, Ctrl+S, Ctrl+Q...) from either window,
    // as a toolkit event handler: the menu bar takes them by itself only
    // while its own window has the focus.
    static int menuShortcut(int event);

    Fl_Window* controlsWindow() const { return widgets.controlsWindow; }
    Fl_Menu_Bar* menuBar() const { return widgets.menuBar; }
    Fl_Browser* browser() const { return widgets.browser; }
    Fl_Scroll* scroll() const { return widgets.scroll; }
    // The column that the application fills with label and slider rows.
    Fl_Pack* pack() const { return widgets.pack; }
    Fl_Window* modelWindow() const { return widgets.modelWindow; }
    ModelerView* view() const { return widgets.view; }

private:
    struct Widgets {
        Fl_Window* controlsWindow;
        Fl_Menu_Bar* menuBar;
        Fl_Browser* browser;
        Fl_Scroll* scroll;
        Fl_Pack* pack;
        Fl_Window* modelWindow;
        ModelerView* view;
    };

    Widgets widgets;
    // Made before the commands, which keep a reference to it.
    AlertReporter alerts;
    FileCommands fileCommands;
    EditCommands editCommands;
    CameraCommands cameraCommands;
    PoseCommands poseCommands;
    UnsavedChanges unsavedChanges;
    KeysCommands keyCommands;
};

// Row 17 of the menu table, "Enable" in the Animate menu.
extern Fl_Menu_Item* animateItem;
// Rows 20 and 21, "Undo" and "Redo" in the Edit menu.
extern Fl_Menu_Item* undoItem;
extern Fl_Menu_Item* redoItem;

// The Pose menu's rows for the library's poses, POSE_ROWS of them after
// Save Pose to Library; the pose commands fill them as the menu opens.
extern Fl_Menu_Item* poseRows;

// The menu table handed to the menu bar (tests/menu_rows.txt lists its rows).
extern Fl_Menu_Item modelerMenu[];
