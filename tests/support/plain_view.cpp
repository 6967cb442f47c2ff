/*
 * Makes a bare view, and clears a widget's damage after pending events have been handled.
 */
#include "tests/support/plain_view.h"

#include "tests/support/gl_window.h"
#include "viewing/modeler_view.h"

ModelerView* createPlainView(int x, int y, int w, int h, const char* label)
{
    return new ModelerView(x, y, w, h, label);
}

void forgetDamage(Fl_Widget* widget)
{
    // Run first, since events still queued could mark the widget damaged again after the clear.
    processEvents();
    widget->clear_damage();
}
