#include "viewing/frame_all.h"

#include <algorithm>
#include <cmath>

#include "viewing/projection.h"

namespace {

const double DEGREES_TO_RADIANS = 3.141592653589793 / 180.0;
// Enough rounds for the distance to settle to well under a pixel: each
// round takes the error down by the model's depth over its distance.
const int FRAMING_ROUNDS = 40;

struct Extent {
    double low, high;
};

// The tangents of the angles under which a sphere at (across, depth) from
// the eye, of the given radius, is seen along one screen axis.
bool sphereExtent(double across, double depth, double radius, Extent& extent)
{
    const double reach = std::sqrt(across * across + depth * depth);
    if (depth <= 0.0 || reach <= radius)
        return false;
    const double middle = std::atan2(across, depth);
    const double half = std::asin(radius / reach);
    const double quarter = 2.0 * std::atan(1.0);
    if (middle - half <= -quarter || middle + half >= quarter)
        return false;
    extent = {std::tan(middle - half), std::tan(middle + half)};
    return true;
}

double halfHeightTangent()
{
    return std::tan(FIELD_OF_VIEW / 2.0 * DEGREES_TO_RADIANS);
}

}  // namespace

ScreenBox screenBoxOf(Camera& camera, const DrawnBounds& bounds, double aspect)
{
    const Mat4f view = camera.viewingMatrix();
    const double tanY = halfHeightTangent();
    const double tanX = tanY * aspect;
    ScreenBox box = {1e300, -1e300, 1e300, -1e300, true};
    for (const BoundingSphere& sphere : bounds.spheres) {
        double eye[3];
        for (int row = 0; row < 3; ++row)
            eye[row] = double(view[row][0]) * sphere.center[0] + double(view[row][1]) * sphere.center[1] +
                       double(view[row][2]) * sphere.center[2] + double(view[row][3]);
        // The camera looks down its own -z.
        const double depth = -eye[2];
        Extent across, up;
        if (!sphereExtent(eye[0], depth, sphere.radius, across) ||
            !sphereExtent(eye[1], depth, sphere.radius, up)) {
            box.inFront = false;
            continue;
        }
        box.left = std::min(box.left, across.low / tanX);
        box.right = std::max(box.right, across.high / tanX);
        box.bottom = std::min(box.bottom, up.low / tanY);
        box.top = std::max(box.top, up.high / tanY);
    }
    return box;
}

bool frameAll(Camera& camera, const DrawnBounds& bounds, int width, int height)
{
    if (bounds.spheres.empty() || width <= 0 || height <= 0)
        return false;
    const double aspect = double(width) / double(height);
    const double tanY = halfHeightTangent();
    const double tanX = tanY * aspect;
    // The eye stays on its side of the look-at point.
    const double side = camera.getDolly() > 0.0f ? 1.0 : -1.0;

    // Start from a sphere round the whole model, seen whole.
    double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
    for (const BoundingSphere& sphere : bounds.spheres)
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], sphere.center[axis] - sphere.radius);
            high[axis] = std::max(high[axis], sphere.center[axis] + sphere.radius);
        }
    double center[3];
    for (int axis = 0; axis < 3; ++axis)
        center[axis] = (low[axis] + high[axis]) / 2.0;
    double radius = 0.0;
    for (const BoundingSphere& sphere : bounds.spheres) {
        double d2 = 0.0;
        for (int axis = 0; axis < 3; ++axis)
            d2 += (sphere.center[axis] - center[axis]) * (sphere.center[axis] - center[axis]);
        radius = std::max(radius, std::sqrt(d2) + sphere.radius);
    }
    const double narrowest = std::atan(std::min(tanX, tanY));
    double distance = std::max(radius / std::sin(narrowest), radius + NEAR_PLANE);

    // Then centre the picture and scale it to the fill, round by round: a
    // part nearer the eye grows faster than one further back, so one step
    // does not hit the fill exactly.
    const Camera before = camera;
    for (int round = 0; round < FRAMING_ROUNDS; ++round) {
        camera.setLookAt(Vec3f(float(center[0]), float(center[1]), float(center[2])));
        camera.setDolly(float(side * distance));
        const ScreenBox box = screenBoxOf(camera, bounds, aspect);
        if (!box.inFront) {
            distance *= 2.0;
            continue;
        }
        const Mat4f view = camera.viewingMatrix();
        const double shiftAcross = (box.left + box.right) / 2.0 * tanX * distance;
        const double shiftUp = (box.bottom + box.top) / 2.0 * tanY * distance;
        // Rows 0 and 1 of the viewing matrix are the view's side and up axes.
        for (int axis = 0; axis < 3; ++axis)
            center[axis] += view[0][axis] * shiftAcross + view[1][axis] * shiftUp;
        const double extent = std::max(box.right - box.left, box.top - box.bottom) / 2.0;
        if (extent > 0.0)
            distance *= extent / FRAME_ALL_FILL;
        distance = std::max(distance, radius + NEAR_PLANE);
    }
    camera.setLookAt(Vec3f(float(center[0]), float(center[1]), float(center[2])));
    camera.setDolly(float(side * distance));
    if (!screenBoxOf(camera, bounds, aspect).inFront) {
        camera = before;
        return false;
    }
    return true;
}
