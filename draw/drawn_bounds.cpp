#include "draw/drawn_bounds.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

namespace {

// Points round an end circle: the chord's sag, 1 - cos(pi / 72), is under
// a thousandth of the radius.
const int CIRCLE_POINTS = 72;
const double TWO_PI = 6.283185307179586;

// Column-major: the element at (row, column) is mtx[4 * column + row], with the translation in 12
// to 14. Under a move by 5 along x, the point (1, 0, 0) lands at x = 1 + 5 = 6. The radius is
// stored unscaled, so the caller scales it first.
BoundingSphere transformed(const double mtx[16], double x, double y, double z, double radius)
{
    BoundingSphere sphere;
    for (int row = 0; row < 3; ++row)
        sphere.center[row] = mtx[row] * x + mtx[4 + row] * y + mtx[8 + row] * z + mtx[12 + row];
    sphere.radius = radius;
    return sphere;
}

// The length of the longest of the matrix's three axes.
double largestScale(const double mtx[16])
{
    double largest = 0.0;
    for (int column = 0; column < 3; ++column) {
        const double* axis = mtx + 4 * column;
        largest = std::max(largest, std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]));
    }
    return largest;
}

// Each records a primitive drawn under the column-major model-view matrix
// `mtx` (a pure world transform while the model draws).
// A sphere: its centre and its radius stretched by the matrix's largest
// scale, so it holds the sphere whatever the matrix does.
void recordSphereBounds(DrawnBounds& bounds, const double mtx[16], double radius)
{
    bounds.spheres.push_back(transformed(mtx, 0.0, 0.0, 0.0, std::fabs(radius) * largestScale(mtx)));
}

// A cylinder along local +z: points round both of its end circles, close
// enough that no drawn vertex lies more than a thousandth of a radius out.
void recordCylinderBounds(DrawnBounds& bounds, const double mtx[16], double height,
                          double bottomRadius, double topRadius)
{
    // Steps of 5 degrees that stop short of 360, so the first point is not repeated. An end of
    // radius 0 gives 72 copies of its apex.
    for (int i = 0; i < CIRCLE_POINTS; ++i) {
        const double angle = TWO_PI * i / CIRCLE_POINTS;
        const double c = std::cos(angle), s = std::sin(angle);
        bounds.spheres.push_back(transformed(mtx, bottomRadius * c, bottomRadius * s, 0.0, 0.0));
        bounds.spheres.push_back(transformed(mtx, topRadius * c, topRadius * s, height, 0.0));
    }
}

// A box from the local origin to (x, y, z): its eight corners.
void recordBoxBounds(DrawnBounds& bounds, const double mtx[16], double x, double y, double z)
{
    // Bits 0, 1 and 2 of the index pick x, y and z: corner 5 is binary 101, giving (x, 0, z).
    for (int corner = 0; corner < 8; ++corner)
        bounds.spheres.push_back(transformed(mtx, (corner & 1) ? x : 0.0, (corner & 2) ? y : 0.0,
                                             (corner & 4) ? z : 0.0, 0.0));
}

// A point of a triangle.
void recordPointBounds(DrawnBounds& bounds, const double mtx[16], double x, double y, double z)
{
    bounds.spheres.push_back(transformed(mtx, x, y, z, 0.0));
}

void modelViewMatrix(double mtx[16])
{
    glGetDoublev(GL_MODELVIEW_MATRIX, mtx);
}

}  // namespace

void BoundsTarget::sphere(double radius)
{
    double mtx[16];
    modelViewMatrix(mtx);
    recordSphereBounds(bounds, mtx, radius);
}

void BoundsTarget::box(double x, double y, double z)
{
    double mtx[16];
    modelViewMatrix(mtx);
    recordBoxBounds(bounds, mtx, x, y, z);
}

void BoundsTarget::cylinder(double height, double bottomRadius, double topRadius, EndBalls)
{
    double mtx[16];
    modelViewMatrix(mtx);
    recordCylinderBounds(bounds, mtx, height, bottomRadius, topRadius);
}

void BoundsTarget::triangle(const double p1[3], const double p2[3], const double p3[3])
{
    double mtx[16];
    modelViewMatrix(mtx);
    for (const double* p : {p1, p2, p3})
        recordPointBounds(bounds, mtx, p[0], p[1], p[2]);
}
