#include "app/selecting_input.h"

#include <FL/Fl.H>

SelectingIntInput::SelectingIntInput(int x, int y, int w, int h, const char* label)
    : Fl_Int_Input(x, y, w, h, label)
{
}

// The click that gives the focus would put the cursor where it fell: the
// selection is made after the toolkit has handled it. Clicks in an input
// that has the focus already place the cursor as usual.
int SelectingIntInput::handle(int event)
{
    const bool focusedBefore = Fl::focus() == this;
    const int used = Fl_Int_Input::handle(event);
    if (event == FL_FOCUS || (event == FL_PUSH && !focusedBefore && Fl::focus() == this))
        position(size(), 0);
    return used;
}
