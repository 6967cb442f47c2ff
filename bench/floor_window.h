// A bare toolkit OpenGL window, with the modeler view's default mode, that
// draws the floor: a recorded robot frame replayed. A fresh context gets
// the recording of a first frame, which also holds the enables the
// modeler's view makes only then.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include <string>

#include "bench/gl_calls.h"

class FloorWindow : public Fl_Gl_Window {
public:
    FloorWindow(int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h, "floor") {}

    void draw() override
    {
        ++draws;
        replay(valid() ? frame : firstFrame);
    }

    GlRecording firstFrame;
    GlRecording frame;
    long draws = 0;  // so a benchmark can tell a frame was really drawn
};

// The recordings gl_record leaves beside the benchmark programs, one pair
// per quality ("Medium") and size; `first` names a first frame's.
std::string floorFile(const char* quality, int width, int height, bool first);

// Loads both recordings into `window`; false when one is missing.
bool loadFloor(FloorWindow& window, const char* quality, int width, int height);
