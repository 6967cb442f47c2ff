// The main function of every test program: runs the tests, then lets
// OpenGL finish what it was drawing and closes the windows before the
// program exits.
//
// Mesa's software renderer draws on threads of its own, which live until
// the program ends. A test that ends right after a draw (no swap, no read
// back) would leave them drawing its last frame while the program exits,
// and the sanitizer build's leak checker, which runs at exit, stops every
// thread of the process and scans its stack while they run. Waiting for
// every context to finish leaves them idle, waiting for work, when it does.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>
#include <FL/x.H>

namespace {

void finishDrawingAndCloseWindows()
{
    for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
        Fl_Gl_Window* gl = window->as_gl_window();
        if (gl != nullptr && gl->context() != nullptr) {
            gl->make_current();
            glFinish();
        }
    }
    while (Fl_Window* window = Fl::first_window())
        window->hide();
    if (fl_display != nullptr)
        XSync(fl_display, False);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    finishDrawingAndCloseWindows();
    return result;
}
