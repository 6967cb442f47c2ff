#include "app/file_drop_window.h"

#include <FL/Fl.H>

#include <optional>
#include <string_view>

#include "app/drag_offer.h"
#include "text/dropped_path.h"
#include "app/modeler_windows.h"

FileDropWindow::FileDropWindow(int w, int h, const char* title) : Fl_Window(w, h, title)
{
}

FileDropWindow::~FileDropWindow()
{
    Fl::remove_timeout(openDropCallback, this);
}

int FileDropWindow::handle(int event)
{
    switch (event) {
    case FL_DND_ENTER:
        // A new drag: what it offers is asked again.
        dragOffersOpenable.reset();
        [[fallthrough]];
    case FL_DND_DRAG:
        // While a dialog waits for an answer the windows take no drop, as
        // they take no click: the toolkit shows no alert while another
        // dialog is up, and the dialog's answer would then act on a pose
        // that changed behind it.
        if (Fl::modal() != nullptr)
            return 0;
        // A file that cannot be opened is refused before it is dropped;
        // the file manager shows the drop as refused.
        if (event == FL_DND_DRAG && !dragOpens())
            return 0;
        // The widgets go first, and one that takes drops of its own keeps
        // the drop: the toolkit sends the release and the dropped text to
        // the widget below the mouse. Anywhere else the window takes it,
        // and becomes that widget itself: a group below the mouse (the
        // browser, the scroll) declines the drop but would stay there.
        if (!Fl_Window::handle(event))
            Fl::belowmouse(this);
        return 1;
    case FL_DND_RELEASE:
        return 1;
    case FL_PASTE: {
        // The dropped text, which the toolkit delivers to whoever took the
        // release. The file is opened from the event loop: an alert shown
        // from here would hold the file manager's drag until it closed.
        const std::optional<std::string> path =
            droppedFilePath(std::string_view(Fl::event_text(), Fl::event_length()));
        if (path) {
            droppedPath = *path;
            Fl::remove_timeout(openDropCallback, this);
            Fl::add_timeout(0.0, openDropCallback, this);
        }
        return 1;
    }
    case FL_KEYBOARD:
        // Home, End, Left and Right that the widget with the focus left
        // unused step the frames here, on their way up from it. As
        // shortcuts they would go first to the widgets below the pointer,
        // where the other window's scrollbar takes Home and End.
        if (Fl::modal() == nullptr && user_data() != nullptr &&
            static_cast<ModelerWindows*>(user_data())->frameStepKey())
            return 1;
        return Fl_Window::handle(event);
    default:
        return Fl_Window::handle(event);
    }
}

bool FileDropWindow::dragOpens()
{
    if (!dragOffersOpenable) {
        const std::optional<std::string> offered = offeredUriList(this);
        // A source that hands nothing over during the drag is given the
        // drop: opening the file then says what is wrong with it.
        const std::optional<std::string> path =
            offered ? droppedFilePath(*offered) : std::nullopt;
        dragOffersOpenable = !offered || (path && opensWhenDropped(*path));
    }
    return *dragOffersOpenable;
}

void FileDropWindow::openDropCallback(void* window)
{
    static_cast<FileDropWindow*>(window)->openDrop();
}

void FileDropWindow::openDrop()
{
    // A copy: another drop may come while an alert about this one shows.
    const std::string path = droppedPath;
    static_cast<ModelerWindows*>(user_data())->openFile(path.c_str());
}
