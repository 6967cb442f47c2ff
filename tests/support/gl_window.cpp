#include "tests/support/gl_window.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <FL/x.H>

#include <chrono>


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
    processEvents();
}

void processEvents()
{
    // A window is drawn only once the X server has exposed it. After a
    // round trip every Expose the server will send for what is mapped now is
    // queued, however loaded the server is; a window hidden under another one
    // gets none, so nothing waits for it.
    for (int round = 0; round < 2; ++round) {
        if (fl_display)
            XSync(fl_display, False);
        for (int i = 0; i < 5; ++i)
            Fl::check();
        Fl::flush();
    }
}

unsigned glErrorNow()
{
    return glGetError();
}

bool runToolkitUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Fl::wait(0.05);
    }
    return true;
}
