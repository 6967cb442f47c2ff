// The floor: the robot's own frame compiled once into a display list and
// called by a bare toolkit OpenGL window of the modeler view's default
// mode, with none of the modeler's work around it. A fresh context gets
// the list of a first frame, which also holds the enables the modeler's
// view makes only then.
#pragma once

#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include <initializer_list>

#include "viewing/modeler_view.h"

class FloorWindow : public Fl_Gl_Window {
public:
    FloorWindow(int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h, "floor") {}
    void draw() override
    {
        ++draws;
        glCallList(valid() ? frame : firstFrame);
    }
    GLuint firstFrame = 0;
    GLuint frame = 0;
    long draws = 0;  // so a benchmark can tell a frame was really drawn
};

// Compiles `robot`'s frame as it stands (pose, camera, quality) into the
// floor's lists, in the floor's context. The robot must be the floor's
// size; shown, it must share the floor's context.
inline void compileFloor(FloorWindow& floor, ModelerView& robot)
{
    floor.make_current();
    // One frame drawn first makes the quadric surfaces' own lists in this
    // context, at this quality: a list cannot be made while another is
    // being compiled.
    robot.draw();
    robot.context_valid(1);
    char wasValid = robot.valid();
    for (GLuint* list : {&floor.firstFrame, &floor.frame}) {
        if (*list == 0)
            *list = glGenLists(1);
        robot.valid(list == &floor.frame);  // the first frame's list holds the one-time set-up
        glNewList(*list, GL_COMPILE);
        robot.draw();
        glEndList();
    }
    robot.valid(wasValid);
}
