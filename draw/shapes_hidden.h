// A draw that issues no shape: the draw mode is applied and the matrices
// and the material calls run as in a drawn frame, so the steps of an
// animation before its first written frame leave the same numbers.
#pragma once

#include "draw/draw_target.h"

class ShapesHidden : public DrawTarget {
public:
    void sphere(double radius) override;
    void box(double x, double y, double z) override;
    void cylinder(double height, double bottomRadius, double topRadius, EndBalls balls) override;
    void triangle(const double p1[3], const double p2[3], const double p3[3]) override;
};
