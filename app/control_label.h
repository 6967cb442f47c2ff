// The name row above a control's slider. It looks like a plain flat box;
// a double-click on it runs its callback, which opens the value input, and
// its tooltip says so.
#pragma once

#include <FL/Fl_Box.H>

#include <string>

class ControlLabel : public Fl_Box {
public:
    ControlLabel(int x, int y, int w, int h, const char* label);

    int handle(int event) override;
};

// The tooltip of the name row of a control whose range is [min, max]: how
// to type a value, and which values it takes.
std::string controlLabelTooltip(double min, double max);
