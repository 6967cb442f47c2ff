#include "app/camera_commands.h"

#include "app/modeler_windows.h"
#include "viewing/modeler_view.h"

CameraCommands::CameraCommands(ModelerWindows& windows) : windows(windows)
{
}

void CameraCommands::showPreset(ViewPreset preset)
{
    ModelerView* view = windows.view();
    applyViewPreset(view->camera, preset);
    view->redraw();
    windows.edits().endAction();
}

void CameraCommands::frameAll()
{
    ModelerView* view = windows.view();
    // The command comes outside draw(), so the view's context may not be
    // the current one; the measuring draw reads its matrices there.
    view->make_current();
    view->frameModel();
    view->redraw();
    windows.edits().endAction();
}
