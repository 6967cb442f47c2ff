#include "app/camera_commands.h"

#include "app/modeler_windows.h"
#include "timeline/film_settings.h"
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

void CameraCommands::showFilmFrame(bool on)
{
    ModelerView* view = windows.view();
    if (on) {
        // Asked at each draw, so new film settings show at once.
        view->filmShape = [this] {
            const FilmSettings film = filmOrUnsaid(windows.keys().timeline().film);
            return FilmShape{film.width, film.height};
        };
    } else {
        view->filmShape = nullptr;
    }
    view->redraw();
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
