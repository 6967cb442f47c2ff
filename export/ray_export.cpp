#include "export/ray_export.h"

#include "export/ray_file.h"
#include "viewing/modeler_view.h"

SaveResult exportRayFile(ModelerView* view, const char* path)
{
    if (!openRayFile(path))
        return OPEN_FAILED;
    // A direct draw, not redraw(): the file must be closed before the
    // command returns to the event loop.
    view->make_current();
    view->draw();
    return closeRayFile();
}
