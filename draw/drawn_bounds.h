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
