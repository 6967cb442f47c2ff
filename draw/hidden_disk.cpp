#include "draw/hidden_disk.h"

#include <algorithm>
#include <cmath>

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

bool ballBeyondNearPlane(const double projection[16], const double modelview[16],
                         double centreZ, double radius)
{
    // Clipping keeps z + w >= 0. Rows 2 and 3 of projection times modelview,
    // added, give that as a plane of the object frame: normal n, offset d.
    double plane[4];
    for (int column = 0; column < 4; ++column) {
        plane[column] = 0;
        for (int k = 0; k < 4; ++k)
            plane[column] += (projection[k * 4 + 2] + projection[k * 4 + 3]) *
                             modelview[column * 4 + k];
    }
    double normalLength = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    double centreSide = plane[2] * centreZ + plane[3];
    return centreSide > (1 + BALL_CLEARANCE) * radius * normalLength;
}
