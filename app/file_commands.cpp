#include "app/file_commands.h"

#include <FL/Fl_Window.H>

#include <cstdlib>
#include <istream>
#include <string>
#include <vector>

#include "app/chooser_name.h"
#include "app/file_input_buffer.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/position_file.h"
#include "app/reporter.h"
#include "export/bitmap_capture.h"
#include "export/ray_export.h"
#include "export/regular_file.h"
#include "viewing/modeler_view.h"

namespace {

const char* const POSITION_PATTERN = "*.pos";

}  // namespace

void reportSaveResult(SaveResult result, Reporter& reporter)
{
    if (const char* message = saveErrorMessage(result))
        reporter.error(message);
}

bool chooserCanOpen(Reporter& reporter)
{
    const std::string refusal = homeTooLongMessage(std::getenv("HOME"));
    if (refusal.empty())
        return true;
    reporter.error(refusal);
    return false;
}

FileCommands::FileCommands(ModelerWindows& windows)
    : windows(windows),
      rayFileChooser(windows.reporter(), "*.ray", "Save RAY File"),
      // Where the user wandered and which filter they picked are not kept
      // in this one: it starts in the working folder every time.
      bitmapFileChooser(windows.reporter(), "*.bmp", "Save BMP File",
                        KeptChooser::WORKING_FOLDER_WITHOUT_PREVIEW),
      openPositionChooser(windows.reporter(), POSITION_PATTERN, "Open .pos File"),
      savePositionChooser(windows.reporter(), POSITION_PATTERN, "Save .pos File")
{
}

void FileCommands::saveRayFile()
{
    if (!chooserCanOpen(windows.reporter()))
        return;
    if (const char* path = rayFileChooser.choose())
        reportSaveResult(saveRayFileTo(path), windows.reporter());
}

void FileCommands::saveBitmapFile()
{
    if (!chooserCanOpen(windows.reporter()))
        return;
    if (const char* path = bitmapFileChooser.choose())
        reportSaveResult(saveBitmapFileTo(path), windows.reporter());
}

void FileCommands::openPositionFile()
{
    if (!chooserCanOpen(windows.reporter()))
        return;
    if (const char* path = openPositionChooser.choose())
        openPositionFile(path);
}

bool FileCommands::savePositionFile()
{
    if (!chooserCanOpen(windows.reporter()))
        return false;
    const char* path = savePositionChooser.choose();
    if (path == nullptr)
        return false;
    const SaveResult result = savePositionFileTo(path);
    reportSaveResult(result, windows.reporter());
    return result == SAVED;
}

// The writing itself lives in export/.
SaveResult FileCommands::saveRayFileTo(const char* path)
{
    return exportRayFile(windows.view()->frameSource(), path);
}

SaveResult FileCommands::saveBitmapFileTo(const char* path)
{
    // The view's size is read after showing, since a window manager may
    // resize a window it maps.
    windows.modelWindow()->show();
    return exportBitmapFile(windows.view()->frameSource(), path);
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
    bool read = false;
    if (FILE* input = openFileForReading(path)) {
        FileInputBuffer buffer(input);
        std::istream in(&buffer);
        // A read that failed partway is no end of the file: nothing of
        // it is applied.
        read = readPositionFile(in, app->GetNumControls(), file) && !buffer.readFailed();
    }
    if (!read) {
        reporter.diagnostic(POSITION_READ_ERROR + std::string(path));
        return false;
    }

    // Each setter marks the camera changed; the elevation one also
    // normalises a negative angle.
    ModelerView* view = windows.view();
    Camera& camera = view->camera;
    camera.setElevation(file.camera.elevation);
    camera.setAzimuth(file.camera.azimuth);
    camera.setDolly(file.camera.dolly);
    camera.setTwist(file.camera.twist);
    camera.setLookAt(file.camera.lookAt);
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
