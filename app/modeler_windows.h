// The two top-level windows and their widgets: the controls window (menu
// bar, control browser, scroll of label and slider rows) and the model
// window with the OpenGL view. Menu commands reach this holder through the
// user data of the controls window.
#pragma once

#include "app/edit_history.h"
#include "export/save_result.h"

class Fl_Browser;
class Fl_File_Chooser;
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

    void show();

    // File menu: each runs its dialog (file_dialogs.cpp), then the work
    // function below it.
    void saveRayFile();
    void saveBitmapFile();
    void openPositionFile();
    void savePositionFile();
    void exitProgram();

    // The work of the file commands on a chosen path, without a dialog
    // (export_commands.cpp, position_commands.cpp). The save functions
    // leave the alert to their callers.
    SaveResult saveRayFileTo(const char* path);
    SaveResult saveBitmapFileTo(const char* path);
    SaveResult savePositionFileTo(const char* path);
    // False when the file was rejected (the error is on standard error).
    bool openPositionFileFrom(const char* path);
    // Open Position File on a path that came without the dialog (a file
    // dropped on a window, the command line): the same reading, and an
    // alert as well when the file is rejected. False then.
    bool openPositionFile(const char* path);

    // View and Animate menus.
    void setNormal();
    void setFlatShaded();
    void setWireframe();
    void setHighQuality();
    void setMediumQuality();
    void setLowQuality();
    void setPoorQuality();
    void toggleAnimate();

    // Edit menu and the undo history (edit_commands.cpp). Undo during an
    // animation run stops the run first; redo is off while one runs.
    void undo();
    void redo();
    void resetPose();
    void resetCamera();
    // The value input of a double-click on a control's name
    // (typed_value_command.cpp).
    void typeControlValue(int control);

    // Every control value and every camera parameter, as they are now.
    ModelState currentState();
    // Puts them all back exactly and redraws the view.
    void restoreState(const ModelState& state);
    // Called once the controls and the view exist: the state now is where
    // the history starts and what Reset Pose goes back to.
    void startHistory();
    // A user action has ended: what it changed becomes one undo step.
    // While the animation runs, everything up to its stop is one step.
    void endAction();
    // Greys Undo and Redo while there is nothing to undo or redo.
    void updateEditMenu();
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in either window; a handler of the
    // toolkit's, so it sees the keys that no widget took.
    static int editShortcut(int event);

    void browserChanged();
    // Both windows close together, and only on the close event: the
    // toolkit also calls a window's callback for Escape.
    void windowEvent(int event);

    static void browserCallback(Fl_Widget* widget, void* data);
    static void windowCallback(Fl_Widget* widget, void* data);

    Fl_Window* controlsWindow;
    Fl_File_Chooser* bitmapChooser;
    Fl_Menu_Bar* menuBar;
    Fl_Browser* browser;
    Fl_Scroll* scroll;
    Fl_Pack* pack;
    Fl_Window* modelWindow;
    ModelerView* view;

    EditHistory history;
    ModelState startState;
};

// Row 17 of the menu table, "Enable" in the Animate menu.
extern Fl_Menu_Item* animateItem;
// Rows 20 and 21, "Undo" and "Redo" in the Edit menu.
extern Fl_Menu_Item* undoItem;
extern Fl_Menu_Item* redoItem;

// The menu table handed to the menu bar (26 rows).
extern Fl_Menu_Item modelerMenu[];
