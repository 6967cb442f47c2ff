// The model view's perspective: what the view shows of the world in front
// of the camera. The frame set-up and Frame All both work from these.
#pragma once

const double FIELD_OF_VIEW = 30.0;  // vertical, in degrees
const double NEAR_PLANE = 1.0;
const double FAR_PLANE = 100.0;
