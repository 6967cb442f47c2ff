#include "draw/hidden_disk.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Row `row` of projection times modelview: that clip coordinate as a
// function of the object point (x, y, z, 1).
void clipRow(const DiskFrame& frame, int row, double out[4])
{
    for (int column = 0; column < 4; ++column) {
        out[column] = 0;
        for (int k = 0; k < 4; ++k)
            out[column] += frame.projection[k * 4 + row] * frame.modelview[column * 4 + k];
    }
}

double apply(const double row[4], double x, double y, double z)
{
    return row[0] * x + row[1] * y + row[2] * z + row[3];
}

double normalLength(const double row[4])
{
    return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
}

// The depth the rows measure: the eye distance, which is clip w under a
// perspective projection, or else clip z.
const double* depthRow(const double w[4], const double z[4])
{
    return normalLength(w) > 0 ? w : z;
}

}  // namespace

double drawnBallInradius(double radius, int divisions)
{
    // A face between the rings at polar angles first and second, turned so
    // that its middle meridian is the x axis, holds the chords (parallel to
    // y) at (sin(polar) cos(half), cos(polar)) in the x-z plane; its plane
    // lies as far from the centre as the line through the two. The pole
    // faces are the same with a chord of length 0.
    const double pi = std::acos(-1.0);
    const double half = pi / divisions;
    double nearest = 1.0;
    for (int ring = 0; ring < divisions; ++ring) {
        double first = pi * ring / divisions, second = pi * (ring + 1) / divisions;
        double x1 = std::sin(first) * std::cos(half), z1 = std::cos(first);
        double x2 = std::sin(second) * std::cos(half), z2 = std::cos(second);
        nearest = std::min(nearest, std::fabs(x1 * z2 - x2 * z1) / std::hypot(x2 - x1, z2 - z1));
    }
    return radius * nearest;
}

bool diskInsideDrawnBall(double diskRadius, double ballRadius, int divisions)
{
    return diskRadius + BALL_CLEARANCE * ballRadius < drawnBallInradius(ballRadius, divisions);
}

bool ballBeyondNearPlane(const DiskFrame& frame, double centreZ, double radius)
{
    // Clipping keeps z + w >= 0: a plane of the object frame.
    double z[4], w[4], plane[4];
    clipRow(frame, 2, z);
    clipRow(frame, 3, w);
    for (int k = 0; k < 4; ++k)
        plane[k] = z[k] + w[k];
    return apply(plane, 0, 0, centreZ) > (1 + BALL_CLEARANCE) * radius * normalLength(plane);
}

double depthPerPixel(const DiskFrame& frame, double centreZ)
{
    double x[4], y[4], z[4], w[4];
    clipRow(frame, 0, x);
    clipRow(frame, 1, y);
    clipRow(frame, 2, z);
    clipRow(frame, 3, w);
    const double* depth = depthRow(w, z);
    // The centre and a step along x and along y of the plane, on the screen
    // in pixels and in depth; the step is small beside the eye distance.
    double sx[3], sy[3], d[3];
    const double step = 1e-3;
    const double points[3][2] = {{0, 0}, {step, 0}, {0, step}};
    for (int i = 0; i < 3; ++i) {
        double px = points[i][0], py = points[i][1];
        double clipW = apply(w, px, py, centreZ);
        sx[i] = apply(x, px, py, centreZ) / clipW * frame.viewport[2] / 2;
        sy[i] = apply(y, px, py, centreZ) / clipW * frame.viewport[3] / 2;
        d[i] = apply(depth, px, py, centreZ);
    }
    double ax = sx[1] - sx[0], ay = sy[1] - sy[0], bx = sx[2] - sx[0], by = sy[2] - sy[0];
    double d1 = d[1] - d[0], d2 = d[2] - d[0];
    double area = ax * by - ay * bx;
    if (area == 0)
        return std::numeric_limits<double>::infinity();
    double gx = (d1 * by - d2 * ay) / area, gy = (d2 * ax - d1 * bx) / area;
    return std::hypot(gx, gy);
}

bool ballHidesDisk(const DiskFrame& frame, double centreZ, double diskRadius, double ballRadius,
                   int divisions)
{
    if (!diskInsideDrawnBall(diskRadius, ballRadius, divisions) ||
        !ballBeyondNearPlane(frame, centreZ, ballRadius))
        return false;
    // The depth room between the disk and the ball's faces, measured along
    // the view axis for rays up to 60 degrees off it, in the depth's units.
    double z[4], w[4];
    clipRow(frame, 2, z);
    clipRow(frame, 3, w);
    double room = (drawnBallInradius(ballRadius, divisions) - diskRadius) / 2 *
                  normalLength(depthRow(w, z));
    return depthPerPixel(frame, centreZ) * SLIVER_REACH_PX < room;
}
