// The screen: the primitives as OpenGL geometry, each after the draw mode
// is applied. The target of every draw that chooses none.
#pragma once

#include "draw/draw_target.h"

class OpenGLTarget : public DrawTarget {
public:
    void sphere(double radius) override;
    void box(double x, double y, double z) override;
    // In a filled frame, unless DrawSettings asks for the full stream, an
    // end disk that lies inside its end ball is left out
    // (draw/hidden_disk.h): the ball covers it at every pixel, so the
    // picture is the same.
    void cylinder(double height, double bottomRadius, double topRadius, EndBalls balls) override;
    void triangle(const double p1[3], const double p2[3], const double p3[3]) override;
};

// The one OpenGL target.
OpenGLTarget& openGLTarget();
