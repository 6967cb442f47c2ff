/*
 * Looks up currentDrawTarget() afresh on every call, so the same model code draws, measures or
 * issues nothing, depending on the target.
 */
#include "draw/primitives.h"

void drawSphere(double radius)
{
    currentDrawTarget().sphere(radius);
}

void drawBox(double x, double y, double z)
{
    currentDrawTarget().box(x, y, z);
}

void drawCylinder(double height, double bottomRadius, double topRadius, EndBalls balls)
{
    currentDrawTarget().cylinder(height, bottomRadius, topRadius, balls);
}

void drawTriangle(double x1, double y1, double z1,
                  double x2, double y2, double z2,
                  double x3, double y3, double z3)
{
    // These arrays end with this call, so a target that keeps points must copy them.
    const double p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2}, p3[3] = {x3, y3, z3};
    currentDrawTarget().triangle(p1, p2, p3);
}
