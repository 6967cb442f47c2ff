// The pose a frame of a timeline shows, exact so that frames rendered on
// different machines, or in different runs, agree to the bit.
#pragma once

#include "timeline/keys.h"

// How far frame `frame` is from key a (at frame fa) towards key b (at fb),
// with t = (frame - fa) / (fb - fa) and the easing of key a: linear t,
// smooth t * t * (3 - 2 * t), ease-in t * t, ease-out 1 - (1 - t) * (1 - t),
// hold 0.
double inBetweenFraction(Easing easing, int frame, int fa, int fb);

// Frame `frame`'s pose, each channel on its own: every number of the
// channel's key before the frame, va, moved towards its key after, vb, as
// va + (vb - va) * t, in double, t eased by the key before. Before a
// channel's first key it shows that key, after its last it holds the last.
// A channel no key holds takes its numbers from `unkeyed`.
KeyPose poseAtFrame(const Timeline& timeline, int frame, const KeyPose& unkeyed);
// The same with 0 for the channels no key holds. The timeline must have a
// key.
KeyPose poseAtFrame(const Timeline& timeline, int frame);

// A turntable's camera azimuth at frame `frame` of `frames`: `azimuth`
// advanced by 2 pi (frame - 1) / frames, so the frames go once round.
double turntableAzimuth(double azimuth, int frame, int frames);
