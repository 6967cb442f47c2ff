// The pose a frame of a timeline shows, exact so that frames rendered on
// different machines, or in different runs, agree to the bit.
#pragma once

#include "timeline/keys.h"

// How far frame `frame` is from key a (at frame fa) towards key b (at fb):
// t = (frame - fa) / (fb - fa), eased when key a is smooth to
// t * t * (3 - 2 * t).
double inBetweenFraction(Easing easing, int frame, int fa, int fb);

// Frame `frame`'s pose: every camera number and every control of the key
// before it, va, moved towards the key after it, vb, as va + (vb - va) * t,
// in double. Frames before the first key show the first key, frames after
// the last hold the last. The timeline must have a key.
KeyPose poseAtFrame(const Timeline& timeline, int frame);

// A turntable's camera azimuth at frame `frame` of `frames`: `azimuth`
// advanced by 2 pi (frame - 1) / frames, so the frames go once round.
double turntableAzimuth(double azimuth, int frame, int frames);
