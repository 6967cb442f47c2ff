#include "export/ray_export.h"

#include "export/ray_file.h"

SaveResult exportRayFile(const FrameSource& frame, const char* path)
{
    if (!openRayFile(path))
        return OPEN_FAILED;
    // A direct draw, not a redraw request: the file must be closed before
    // the command returns to the event loop.
    frame.drawNow();
    return closeRayFile();
}
