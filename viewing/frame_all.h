// Frame All: the look-at point and the distance that make a model fill the
// view from the camera's own direction.
#pragma once

#include "draw/drawn_bounds.h"
#include "viewing/camera.h"

// How much of the view the model's larger extent takes after Frame All:
// the rest is an even margin, so no part touches the border.
const double FRAME_ALL_FILL = 0.9;

// Where the spheres show in a view of aspect ratio `aspect` (width over
// height) through `camera`, in the view's own units: -1 to 1 from the left
// border to the right, and from the bottom to the top.
struct ScreenBox {
    double left, right, bottom, top;
    // False when some sphere reaches to or behind the eye's plane, where
    // it has no place on the screen.
    bool inFront;
};
ScreenBox screenBoxOf(Camera& camera, const DrawnBounds& bounds, double aspect);

// Moves the look-at point and sets the distance so that the spheres fill
// FRAME_ALL_FILL of the view's width or height, whichever they reach
// first, centred, for a view of width x height pixels. The azimuth, the
// elevation, the twist and the side of the look-at point the eye is on
// stay. False, with the camera unchanged, when there is nothing to frame.
bool frameAll(Camera& camera, const DrawnBounds& bounds, int width, int height);
