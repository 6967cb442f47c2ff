// The four drawing primitives. Each applies the draw mode, then either
// draws or, while a scene file is open, writes its scene block instead.
#pragma once

void drawSphere(double radius);
void drawBox(double x, double y, double z);
void drawCylinder(double height, double bottomRadius, double topRadius);
void drawTriangle(double x1, double y1, double z1,
                  double x2, double y2, double z2,
                  double x3, double y3, double z3);
