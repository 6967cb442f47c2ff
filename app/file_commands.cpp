#include "app/file_commands.h"

#include <FL/Fl_Window.H>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "app/chosen_file.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "export/bitmap_capture.h"
#include "export/position_path.h"
#include "export/ray_export.h"
#include "export/regular_file.h"
#include "export/reporter.h"
#include "export/save_reason.h"
#include "text/file_formats.h"
#include "viewing/modeler_view.h"

FileCommands::FileCommands(ModelerWindows& windows)
    : windows(windows),
      rayFileChooser(windows.reporter(), fileFormat(FileKind::SCENE).pattern, "Save RAY File"),
      // Where the user wandered and which filter they picked are not kept
      // in this one: it starts in the working folder every time.
      bitmapFileChooser(windows.reporter(), fileFormat(FileKind::BMP).pattern, "Save BMP File",
                        KeptChooser::WORKING_FOLDER_WITHOUT_PREVIEW),
      openPositionChooser(windows.reporter(), fileFormat(FileKind::POSITION).pattern, "Open .pos File"),
      savePositionChooser(windows.reporter(), fileFormat(FileKind::POSITION).pattern, "Save .pos File")
{
}

void FileCommands::saveRayFile()
{
    saveChosenFile(rayFileChooser, windows.reporter(),
                   [this](const char* path, std::string&) { return saveRayFileTo(path); });
}

void FileCommands::saveBitmapFile()
{
    // A picture OpenGL could not draw says why in OpenGL's terms.
    saveChosenFile(bitmapFileChooser, windows.reporter(),
                   [this](const char* path, std::string& why) { return saveBitmapFileTo(path, &why); });
}

void FileCommands::openPositionFile()
{
    openChosenFile(openPositionChooser, windows.reporter(),
                   [this](const char* path) { return openPositionFile(path); });
}

bool FileCommands::savePositionFile()
{
    return saveChosenFile(savePositionChooser, windows.reporter(),
                          [this](const char* path, std::string&) { return savePositionFileTo(path); });
}

SaveResult FileCommands::saveAndReport(const char* path, SaveResult (FileCommands::*save)(const char*))
{
    errno = 0;
    const SaveResult result = (this->*save)(path);
    reportSaveResult(path, result, errno, windows.reporter());
    return result;
}

// The writing itself lives in export/.
SaveResult FileCommands::saveRayFileTo(const char* path)
{
    return exportRayFile(windows.view()->frameSource(), path);
}

SaveResult FileCommands::saveBitmapFileTo(const char* path, std::string* drawFailure)
{
    // The view's size is read after showing, since a window manager may
    // resize a window it maps.
    windows.modelWindow()->show();
    return exportBitmapFile(windows.view()->frameSource(), path, drawFailure);
}

// The file format itself lives in position_file.cpp, which needs no toolkit.
SaveResult FileCommands::savePositionFileTo(const char* path)
{
    ModelerApplication* app = ModelerApplication::Instance();
    const int count = app->GetNumControls();
    std::vector<double> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = app->GetControlValue(i);
    const SaveResult result = writePositionFile(path, poseOf(windows.view()->camera), values.data(), count);
    if (result == SAVED)
        windows.unsaved().markSaved(windows.edits().currentState());
    return result;
}

bool FileCommands::openPositionFileFrom(const char* path, Reporter& reporter)
{
    ModelerApplication* app = ModelerApplication::Instance();
    PositionFile file;
    if (!readPositionFileAt(path, app->GetNumControls(), file, reporter))
        return false;
    ModelerView* view = windows.view();
    setCamera(view->camera, file.camera);
    for (int i = 0; i < app->GetNumControls(); ++i)
        if (file.named[i])
            app->SetControlValue(i, file.value[i]);
    view->redraw();
    windows.edits().endAction();
    windows.unsaved().markSaved(windows.edits().currentState());
    return true;
}

// Started from a desktop menu, the program has no terminal to show
// standard error in: the windows' reporter also shows an alert.
bool FileCommands::openPositionFile(const char* path)
{
    return openPositionFileFrom(path, windows.reporter());
}
