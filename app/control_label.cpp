#include "app/control_label.h"

#include <FL/Fl.H>

#include <cstdio>

ControlLabel::ControlLabel(int x, int y, int w, int h, const char* label)
    : Fl_Box(x, y, w, h, label)
{
}

int ControlLabel::handle(int event)
{
    if (event == FL_PUSH) {
        // The toolkit counts the presses of a double-click: non-zero on the
        // second. The press is taken either way, so the first one of the
        // pair does not pass through to what lies behind.
        if (Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() > 0)
            do_callback();
        return 1;
    }
    return Fl_Box::handle(event);
}

std::string controlLabelTooltip(double min, double max)
{
    char text[128];
    std::snprintf(text, sizeof text, "Double-click to type a value, from %g to %g", min, max);
    return text;
}
