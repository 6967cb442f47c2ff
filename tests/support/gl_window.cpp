#include "tests/support/gl_window.h"

#include <FL/Fl.H>
#include <FL/gl.h>

TestGlWindow* openGlContext(int w, int h)
{
    TestGlWindow* window = new TestGlWindow(w, h);
    showAndWait(window);
    window->make_current();
    return window;
}

void showAndWait(Fl_Window* window)
{
    window->show();
    while (!window->shown() || !window->visible())
        Fl::wait(0.01);
    processEvents();
}

void processEvents()
{
    for (int i = 0; i < 5; ++i)
        Fl::check();
    Fl::flush();
}

unsigned glErrorNow()
{
    return glGetError();
}
