// The File menu's commands: each asks for a path in a chooser of its own,
// does its work on that path, and tells the user when that failed, through
// the windows' reporter. The
// work functions also run without a dialog, for a file dropped on a
// window, the command line, the tests and the benchmarks.
#pragma once

#include <string>

#include "app/kept_chooser.h"
#include "export/save_result.h"

class Fl_File_Chooser;
class ModelerWindows;
class Reporter;

class FileCommands {
public:
    explicit FileCommands(ModelerWindows& windows);

    // The menu rows: the dialog, then the work function below.
    void saveRayFile();
    void saveBitmapFile();
    void openPositionFile();
    // True when the file was saved: not when the chooser was cancelled or
    // the save failed (which is reported).
    bool savePositionFile();
    // Runs `save` on `path` and reports a failure with its reason.
    SaveResult saveAndReport(const char* path, SaveResult (FileCommands::*save)(const char*));

    // The work on a chosen path, without a dialog. The save functions
    // leave the report to their callers. A position file saved or opened
    // is where the pose and the camera have nothing unsaved.
    SaveResult saveRayFileTo(const char* path);
    // DRAW_FAILED when OpenGL could not draw the picture, with the reason
    // in `drawFailure` when one is given.
    SaveResult saveBitmapFileTo(const char* path, std::string* drawFailure = nullptr);
    SaveResult savePositionFileTo(const char* path);
    // False when the file was rejected, which is reported to `reporter`.
    bool openPositionFileFrom(const char* path, Reporter& reporter);
    // Open Position File on a path that came without the dialog (a file
    // dropped on a window, the command line's FILE.pos): the same reading,
    // a rejection reported through the windows' reporter. False then.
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
