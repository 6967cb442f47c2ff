// The name row above a control's slider. It looks like a plain flat box;
// a double-click on it runs its callback, which opens the value input.
#pragma once

#include <FL/Fl_Box.H>

class ControlLabel : public Fl_Box {
public:
    ControlLabel(int x, int y, int w, int h, const char* label);

    int handle(int event) override;
};
