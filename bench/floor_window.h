// A bare toolkit OpenGL window, with the modeler view's default mode, that
// draws the floor frame.
#pragma once

#include <FL/Fl_Gl_Window.H>

class FloorWindow : public Fl_Gl_Window {
public:
    FloorWindow(int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h, "floor") {}
    void draw() override;

    int divisions = 20;
    long draws = 0;  // so a benchmark can tell a frame was really drawn
};
