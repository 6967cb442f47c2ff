#include "app/drag_offer.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <poll.h>

#include <chrono>

namespace {

// A file manager answers at once; one that does not is given the drop
// unseen rather than hold the drag.
const std::chrono::milliseconds ANSWER_TIME(500);

struct Request {
    Window requestor;
    Atom selection;
};

// The answer to our own request, refused or not: the toolkit's requests
// for the drop come only after the drag.
Bool isAnswer(Display*, XEvent* event, XPointer request)
{
    const Request* ours = reinterpret_cast<const Request*>(request);
    return event->type == SelectionNotify && event->xselection.requestor == ours->requestor &&
           event->xselection.selection == ours->selection;
}

bool waitForAnswer(Display* display, const Request& request, XEvent& answer)
{
    const auto deadline = std::chrono::steady_clock::now() + ANSWER_TIME;
    while (!XCheckIfEvent(display, &answer, isAnswer, reinterpret_cast<XPointer>(const_cast<Request*>(&request)))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    return true;
}

}  // namespace

std::optional<std::string> offeredUriList(Fl_Window* window)
{
    Display* display = fl_display;
    const Window xid = fl_xid(window);
    if (display == nullptr || xid == 0)
        return std::nullopt;
    const Request request = {xid, XInternAtom(display, "XdndSelection", False)};
    const Atom uriList = XInternAtom(display, "text/uri-list", False);
    const Atom property = XInternAtom(display, "TORVEL_DRAG_OFFER", False);
    // The time of the drag's last position, as the protocol asks.
    XConvertSelection(display, request.selection, uriList, property, xid, fl_event_time);
    XFlush(display);
    XEvent answer;
    if (!waitForAnswer(display, request, answer) || answer.xselection.property == None)
        return std::nullopt;

    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const long longest = 64 * 1024;  // in 32-bit units
    if (XGetWindowProperty(display, xid, property, 0, longest, True, AnyPropertyType, &type, &format,
                           &items, &left, &data) != Success)
        return std::nullopt;
    std::optional<std::string> offered;
    // A list handed over in parts (INCR), or longer than asked for, is not
    // read here; the drop then decides.
    if (data != nullptr && format == 8 && left == 0 && type != XInternAtom(display, "INCR", False))
        offered = std::string(reinterpret_cast<const char*>(data), items);
    if (data != nullptr)
        XFree(data);
    return offered;
}
