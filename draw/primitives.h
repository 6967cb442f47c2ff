// The four drawing primitives, the model's only way to draw: each goes to
// the target of the draw that runs now (draw/draw_target.h).
#pragma once

#include "draw/draw_target.h"

void drawSphere(double radius);
void drawBox(double x, double y, double z);
// A cone or cylinder along +z with a disk at each end of positive radius;
// `balls` tells the screen which end disks its balls may hide.
void drawCylinder(double height, double bottomRadius, double topRadius, EndBalls balls = {0, 0});
void drawTriangle(double x1, double y1, double z1,
                  double x2, double y2, double z2,
                  double x3, double y3, double z3);
