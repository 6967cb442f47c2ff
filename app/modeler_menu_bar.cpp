#include "app/modeler_menu_bar.h"

#include <FL/Fl.H>

ModelerMenuBar::ModelerMenuBar(int x, int y, int w, int h) : Fl_Menu_Bar(x, y, w, h)
{
}

// A press on a title opens its menu within the toolkit's handling of it.
int ModelerMenuBar::handle(int event)
{
    if (event == FL_PUSH && beforeOpening)
        beforeOpening();
    return Fl_Menu_Bar::handle(event);
}
