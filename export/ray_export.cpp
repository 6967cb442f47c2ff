// The File menu's "Save Raytracer File": one direct draw of the view with
// the scene file open, so each primitive writes its block instead.
#include <FL/fl_ask.H>
#include <FL/Fl_File_Chooser.H>

#include "app/modeler_windows.h"
#include "export/ray_file.h"
#include "viewing/modeler_view.h"

SaveResult ModelerWindows::saveRayFileTo(const char* path)
{
    if (!openRayFile(path))
        return OPEN_FAILED;
    // A direct draw, not redraw(): the file must be closed before the
    // callback returns to the event loop.
    view->make_current();
    view->draw();
    return closeRayFile();
}

void ModelerWindows::saveRayFile()
{
    const char* path = fl_file_chooser("Save RAY File", "*.ray", NULL, 0);
    if (path == nullptr)
        return;
    const char* message = saveErrorMessage(saveRayFileTo(path));
    if (message != nullptr)
        fl_alert("%s", message);
}
