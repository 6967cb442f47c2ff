// The space the primitives of one drawing fill, in world coordinates: what
// Frame All fits into the view. While a BoundsTarget is in use, each
// primitive records its shape there instead of drawing.
#pragma once

#include <vector>

#include "draw/draw_target.h"

// A sphere, or with radius 0 a point, in world units.
struct BoundingSphere {
    double center[3];
    double radius;
};

struct DrawnBounds {
    std::vector<BoundingSphere> spheres;
};

// Each records a primitive drawn under the column-major model-view matrix
// `mtx` (a pure world transform while the model draws).
// A sphere: its centre and its radius stretched by the matrix's largest
// scale, so it holds the sphere whatever the matrix does.
void recordSphereBounds(DrawnBounds& bounds, const double mtx[16], double radius);
// A cylinder along local +z: points round both of its end circles, close
// enough that no drawn vertex lies more than a thousandth of a radius out.
void recordCylinderBounds(DrawnBounds& bounds, const double mtx[16], double height,
                          double bottomRadius, double topRadius);
// A box from the local origin to (x, y, z): its eight corners.
void recordBoxBounds(DrawnBounds& bounds, const double mtx[16], double x, double y, double z);
// A point of a triangle.
void recordPointBounds(DrawnBounds& bounds, const double mtx[16], double x, double y, double z);

// The target that measures: each primitive records its shape under the
// current model-view matrix into `bounds`, and nothing is drawn.
class BoundsTarget : public DrawTarget {
public:
    explicit BoundsTarget(DrawnBounds& bounds) : bounds(bounds) {}
    void sphere(double radius) override;
    void box(double x, double y, double z) override;
    void cylinder(double height, double bottomRadius, double topRadius, EndBalls balls) override;
    void triangle(const double p1[3], const double p2[3], const double p3[3]) override;

private:
    DrawnBounds& bounds;
};
