/*
 * Lets the toolkit format the value, then drops a zero's minus sign in place.
 */
#include "app/control_slider.h"

#include <cstring>

ControlSlider::ControlSlider(int x, int y, int w, int h) : Fl_Value_Slider(x, y, w, h)
{
}

int ControlSlider::format(char* buffer)
{
    Fl_Value_Slider::format(buffer);
    return withoutNegativeZero(buffer);
}

int withoutNegativeZero(char* text)
{
    const std::size_t length = std::strlen(text);
    // For "-0.00" the span is 4, length - 1, so the sign goes; for "-0.05" it is 3 and the sign
    // stays.
    if (text[0] != '-' || length < 2 || std::strspn(text + 1, "0.") != length - 1)
        return int(length);
    // These length bytes include the terminator.
    std::memmove(text, text + 1, length);
    return int(length - 1);
}
