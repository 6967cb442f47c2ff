// The value slider of a control. Its box shows the value as the toolkit
// rounds it to the slider's step, except that a value rounded to zero
// never shows as "-0".
#pragma once

#include <FL/Fl_Value_Slider.H>

class ControlSlider : public Fl_Value_Slider {
public:
    ControlSlider(int x, int y, int w, int h);

    // The text of the value box, into a buffer of 128 bytes; returns its length.
    int format(char* buffer) override;
};

// Drops the sign of a text that reads as a negative zero ("-0", "-0.00"),
// in place; other texts stay as they are. Returns the new length.
int withoutNegativeZero(char* text);
