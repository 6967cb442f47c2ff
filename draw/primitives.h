// The four drawing primitives. Each applies the draw mode, then either
// draws or, while a scene file is open, writes its scene block instead.
#pragma once

void drawSphere(double radius);
void drawBox(double x, double y, double z);

// The radius of a ball that the model draws centred on each end disk of a
// cylinder; 0 where there is none.
struct EndBalls {
    double bottom;
    double top;
};

// A cone or cylinder along +z with a disk at each end of positive radius.
// In a filled frame, unless DrawSettings asks for the full stream, an end
// disk that lies inside its end ball is left out (draw/hidden_disk.h): the
// ball covers it at every pixel, so the picture is the same.
void drawCylinder(double height, double bottomRadius, double topRadius, EndBalls balls = {0, 0});
void drawTriangle(double x1, double y1, double z1,
                  double x2, double y2, double z2,
                  double x3, double y3, double z3);
