// The File menu's dialogs: each command asks for a path in a chooser of its
// own, hands it to its work function (export_commands.cpp,
// position_commands.cpp) and tells the user when a save failed.
#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cstdlib>

#include "app/chooser_name.h"
#include "app/modeler_windows.h"

namespace {

const char* const POSITION_PATTERN = "*.pos";

// A saved file needs no word; a failed save gets an alert.
void showSaveResult(SaveResult result)
{
    const char* message = saveErrorMessage(result);
    if (message != nullptr)
        fl_alert("%s", message);
}

// The toolkit's chooser overruns a buffer with a very long HOME; such an
// environment gets an alert instead of a chooser.
bool chooserCanOpen()
{
    const std::string refusal = homeTooLongMessage(std::getenv("HOME"));
    if (refusal.empty())
        return true;
    fl_alert("%s", refusal.c_str());
    return false;
}

// Made on first use in the working folder and kept: the name typed last
// stays in it, and so does the folder it was left in.
Fl_File_Chooser* keptChooser(Fl_File_Chooser*& chooser, ChooserNameField& nameField, const char* pattern,
                             const char* title)
{
    if (chooser == nullptr) {
        chooser = new Fl_File_Chooser(".", pattern, Fl_File_Chooser::CREATE, title);
        nameField.attach(chooser);
    }
    chooser->filter(pattern);
    return chooser;
}

// Shows the chooser and waits until it closes: the path chosen, or null
// when it was cancelled.
const char* chosenPath(Fl_File_Chooser* chooser, ChooserNameField& nameField)
{
    chooser->show();
    nameField.shown();
    while (chooser->visible())
        Fl::wait();
    return chooser->value(1);
}

}  // namespace

void ModelerWindows::saveRayFile()
{
    if (!chooserCanOpen())
        return;
    const char* path = chosenPath(keptChooser(rayChooser, rayNameField, "*.ray", "Save RAY File"), rayNameField);
    if (path == nullptr)
        return;
    showSaveResult(saveRayFileTo(path));
}

void ModelerWindows::saveBitmapFile()
{
    if (!chooserCanOpen())
        return;
    // Where the user wandered and which filter they picked are not kept
    // in this one: it starts in the working folder every time.
    if (bitmapChooser == nullptr) {
        bitmapChooser = new Fl_File_Chooser(".", "*.bmp", Fl_File_Chooser::CREATE, "Save BMP File");
        bitmapNameField.attach(bitmapChooser);
    }
    bitmapChooser->directory(".");
    bitmapChooser->filter("*.bmp");
    bitmapChooser->preview(0);
    bitmapChooser->show();
    bitmapNameField.shown();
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
    if (!chooserCanOpen())
        return;
    const char* path = chosenPath(
        keptChooser(openPositionChooser, openPositionNameField, POSITION_PATTERN, "Open .pos File"),
        openPositionNameField);
    if (path == nullptr)
        return;
    openPositionFile(path);
}

void ModelerWindows::savePositionFile()
{
    if (!chooserCanOpen())
        return;
    const char* path = chosenPath(
        keptChooser(savePositionChooser, savePositionNameField, POSITION_PATTERN, "Save .pos File"),
        savePositionNameField);
    if (path == nullptr)
        return;
    showSaveResult(savePositionFileTo(path));
}
