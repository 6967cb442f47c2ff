// The two top-level windows and their widgets: the controls window (menu
// bar, control browser, scroll of label and slider rows) and the model
// window with the OpenGL view. Menu commands reach this holder through the
// user data of the controls window.
#pragma once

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

    // View and Animate menus.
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

    Fl_Window* controlsWindow;
    Fl_File_Chooser* bitmapChooser;
    Fl_Menu_Bar* menuBar;
    Fl_Browser* browser;
    Fl_Scroll* scroll;
    Fl_Pack* pack;
    Fl_Window* modelWindow;
    ModelerView* view;
};

// Row 17 of the menu table, "Enable" in the Animate menu.
extern Fl_Menu_Item* animateItem;

// The menu table handed to the menu bar (20 rows).
extern Fl_Menu_Item modelerMenu[];
