// What a drag from another program offers, read while the drag is still
// over a window, so the window can refuse a file it cannot open before the
// drop instead of after it. A source of the X drag-and-drop protocol hands
// its data to whoever asks for it during the drag, as at the drop.
#pragma once

#include <optional>
#include <string>

class Fl_Window;

// The URI list (text/uri-list) that the drag now over `window` offers; the
// call waits a moment for the source's answer. Nothing when the source
// hands nothing over in that time, or more than fits in one answer.
std::optional<std::string> offeredUriList(Fl_Window* window);
