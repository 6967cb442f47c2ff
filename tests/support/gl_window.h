// A real OpenGL context for the tests: a small toolkit window shown on the
// X server, whose context is made current.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include <functional>

class TestGlWindow : public Fl_Gl_Window {
public:
    TestGlWindow(int w, int h) : Fl_Gl_Window(w, h, "test") {}
    void draw() override {}
};

// Shows a w x h window, waits until it is mapped and makes its context
// current. The window lives until the test program ends.
TestGlWindow* openGlContext(int w = 64, int h = 64);

// Shows a toolkit window and waits until it is mapped.
void showAndWait(Fl_Window* window);

// Lets the toolkit handle what is pending (redraws, timers, X events).
void processEvents();

// Runs the toolkit until `done` holds or two minutes have passed, and says
// which. By the clock, since the toolkit's waits return early at every
// event: on a loaded machine a window's first exposure can take seconds.
bool runToolkitUntil(const std::function<bool()>& done);

// The first OpenGL error since the last call, or GL_NO_ERROR.
unsigned glErrorNow();
