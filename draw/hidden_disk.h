// When a cylinder's end disk can be left out of a filled frame: it lies
// inside a ball the model draws about the disk's centre, and that ball is
// whole in front of the eye. Every ray that reaches such a disk first
// enters the ball through one of its front faces, which lies nearer by at
// least the clearance below, so the disk never wins a depth test and can
// change no pixel. The ball is drawn as gluSphere's polyhedron, which lies
// inside the true ball, so the test is against the polyhedron's faces.
#pragma once

// The room a hidden disk leaves to every face of its ball, as a fraction
// of the ball's radius: far more than depth rounding at the far plane.
const double BALL_CLEARANCE = 0.05;

// The distance from a ball's centre to the nearest plane of the faces that
// gluSphere draws it with at `divisions` slices and stacks: the quads
// between two rings and two meridians, and the triangles at the poles.
double drawnBallInradius(double radius, int divisions);

// Whether a disk of `diskRadius` centred on the centre of a ball of
// `ballRadius` drawn at `divisions` lies inside the drawn ball, in any
// plane through the centre, with BALL_CLEARANCE to spare.
bool diskInsideDrawnBall(double diskRadius, double ballRadius, int divisions);

// Whether a ball of `radius` about (0, 0, centreZ) of the object frame lies
// wholly beyond the near plane of `projection` times `modelview` (both
// column-major, as OpenGL returns them), with BALL_CLEARANCE to spare: the
// near plane cuts none of it and the eye is not inside it.
bool ballBeyondNearPlane(const double projection[16], const double modelview[16],
                         double centreZ, double radius);
