#include "app/program_icon.h"

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

const char* const PROGRAM_WINDOW_CLASS = "TorvelModeler";

void setProgramIdentity(Fl_Window* window)
{
    window->xclass(PROGRAM_WINDOW_CLASS);
    // The window keeps a copy of the image.
    Fl_RGB_Image icon(PROGRAM_ICON_RGBA, PROGRAM_ICON_SIZE, PROGRAM_ICON_SIZE, 4);
    window->icon(&icon);
}
