// The File menu's dialogs: each command asks for a path, hands it to its
// work function (export_commands.cpp, position_commands.cpp) and tells the
// user when a save failed.
#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include "app/modeler_windows.h"

namespace {

const char* const POSITION_PATTERN = "*.pos";
// The chooser's last argument asks for a relative name when non-zero.
const int ABSOLUTE_PATH = 0;

// A saved file needs no word; a failed save gets an alert.
void showSaveResult(SaveResult result)
{
    const char* message = saveErrorMessage(result);
    if (message != nullptr)
        fl_alert("%s", message);
}

}  // namespace

void ModelerWindows::saveRayFile()
{
    const char* path = fl_file_chooser("Save RAY File", "*.ray", nullptr, ABSOLUTE_PATH);
    if (path == nullptr)
        return;
    showSaveResult(saveRayFileTo(path));
}

void ModelerWindows::saveBitmapFile()
{
    // Made on first use and kept; the file name typed last stays in it, but
    // where the user wandered and which filter they picked do not.
    if (bitmapChooser == nullptr)
        bitmapChooser = new Fl_File_Chooser(".", "*.bmp", Fl_File_Chooser::CREATE, "Save BMP File");
    bitmapChooser->directory(".");
    bitmapChooser->filter("*.bmp");
    bitmapChooser->preview(0);
    bitmapChooser->show();
    // Switched off again on every pass: the user can tick the dialog's
    // preview box while it waits.
    while (bitmapChooser->visible()) {
        bitmapChooser->preview(0);
        Fl::wait();
    }

    const char* path = bitmapChooser->value(1);
    if (path == nullptr)
        return;
    showSaveResult(saveBitmapFileTo(path));
}

void ModelerWindows::openPositionFile()
{
    const char* path = fl_file_chooser("Open .pos File", POSITION_PATTERN, nullptr, ABSOLUTE_PATH);
    if (path == nullptr)
        return;
    openPositionFile(path);
}

void ModelerWindows::savePositionFile()
{
    const char* path = fl_file_chooser("Save .pos File", POSITION_PATTERN, nullptr, ABSOLUTE_PATH);
    if (path == nullptr)
        return;
    showSaveResult(savePositionFileTo(path));
}
