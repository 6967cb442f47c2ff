// When a cylinder's end disk can be left out of a filled frame with no
// pixel changed: it lies inside a ball the model draws about the disk's
// centre. Every ray that reaches such a disk first enters the ball through
// one of its front faces, nearer by at least the clearance below, so the
// disk never wins a depth test. The ball is drawn as gluSphere's
// polyhedron, which lies inside the true ball, so the test is against the
// polyhedron's faces. Three things can still let the disk through:
// - the near plane cutting the ball, or the eye inside it, which shows the
//   ball's inside and the disk in it;
// - the rasteriser: it snaps vertices to a sub-pixel grid but takes depth
//   from the unsnapped triangle, so a pixel centre up to a fraction of a
//   pixel outside a triangle gets that triangle's depth extrapolated. A
//   disk seen nearly edge-on runs away from the eye so steeply across the
//   screen that the extrapolation can bring it in front of its ball (seen
//   in an animated run: one pixel of an elbow's disk, 0.08 in front);
// - a frame without the depth test or with blending.
#pragma once

// The room a hidden disk leaves to every face of its ball, as a fraction
// of the ball's radius.
const double BALL_CLEARANCE = 0.05;

// How far outside a triangle, in pixels, the rasteriser may take in a
// pixel centre: llvmpipe snaps vertices to a 1/256 pixel grid, which moves
// an edge by at most sqrt(2)/512 of a pixel; this allows over five times that.
const double SLIVER_REACH_PX = 1.0 / 64;

// The frame a disk is drawn in, as OpenGL holds it (matrices column-major).
struct DiskFrame {
    double projection[16];
    double modelview[16];
    int viewport[4];
};

// The distance from a ball's centre to the nearest plane of the faces that
// gluSphere draws it with at `divisions` slices and stacks: the quads
// between two rings and two meridians, and the triangles at the poles.
double drawnBallInradius(double radius, int divisions);

// Whether a disk of `diskRadius` centred on the centre of a ball of
// `ballRadius` drawn at `divisions` lies inside the drawn ball, in any
// plane through the centre, with BALL_CLEARANCE to spare.
bool diskInsideDrawnBall(double diskRadius, double ballRadius, int divisions);

// Whether a ball of `radius` about (0, 0, centreZ) of the object frame lies
// wholly beyond the near plane, with BALL_CLEARANCE to spare: the near
// plane cuts none of it and the eye is not inside it.
bool ballBeyondNearPlane(const DiskFrame& frame, double centreZ, double radius);

// How steeply the plane z = centreZ runs away from the eye across the
// screen at (0, 0, centreZ): the change of depth per pixel, depth being
// the eye distance in the object frame's units (the object's z for a
// projection without perspective). Infinite for a plane seen edge-on.
double depthPerPixel(const DiskFrame& frame, double centreZ);

// All of the above: whether the disk of `diskRadius` at (0, 0, centreZ),
// facing along z, is hidden at every pixel by the ball of `ballRadius`
// drawn about its centre at `divisions`, in a filled frame with the depth
// test on and no blending.
bool ballHidesDisk(const DiskFrame& frame, double centreZ, double diskRadius, double ballRadius,
                   int divisions);
