// The File menu's two exports on a chosen path: the model view as a
// ray-tracer scene and as a bitmap. The writing itself lives in export/.
#include <FL/Fl_Window.H>

#include "app/modeler_windows.h"
#include "export/bitmap_capture.h"
#include "export/ray_export.h"
#include "viewing/modeler_view.h"

SaveResult ModelerWindows::saveRayFileTo(const char* path)
{
    return exportRayFile(view, path);
}

SaveResult ModelerWindows::saveBitmapFileTo(const char* path)
{
    // The view's size is read after showing, since a window manager may
    // resize a window it maps.
    modelWindow->show();
    return exportBitmapFile(view, path);
}
