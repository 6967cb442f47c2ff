// A whole-number input whose text is selected whenever it takes the focus,
// by a click or by the keyboard, so that what is typed replaces it: "400"
// typed over a length of 100 is 400, not 100400.
#pragma once

#include <FL/Fl_Int_Input.H>

class SelectingIntInput : public Fl_Int_Input {
public:
    SelectingIntInput(int x, int y, int w, int h, const char* label = nullptr);

    int handle(int event) override;
};
