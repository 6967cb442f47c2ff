// The File menu's commands: each asks for a path in a chooser of its own,
// does its work on that path, and tells the user when that failed. The
// work functions also run without a dialog, for a file dropped on a
// window, the command line, the tests and the benchmarks.
#pragma once

#include "app/kept_chooser.h"
#include "export/save_result.h"

class Fl_File_Chooser;
class ModelerWindows;

// A saved file needs no word; a failed save gets an alert.
void showSaveResult(SaveResult result);

// The toolkit's chooser overruns a buffer with a very long HOME; such an
// environment gets an alert instead of a chooser, and this is false.
bool chooserCanOpen();

class FileCommands {
public:
    explicit FileCommands(ModelerWindows& windows);

    // The menu rows: the dialog, then the work function below.
    void saveRayFile();
    void saveBitmapFile();
    void openPositionFile();
    void savePositionFile();

    // The work on a chosen path, without a dialog. The save functions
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

    // Save Bitmap File's chooser; null until the command first runs.
    Fl_File_Chooser* bitmapChooser() const { return bitmapFileChooser.chooser(); }

private:
    ModelerWindows& windows;
    KeptChooser rayFileChooser;
    KeptChooser bitmapFileChooser;
    KeptChooser openPositionChooser;
    KeptChooser savePositionChooser;
};
