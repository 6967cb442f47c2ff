/*
 * Blends the two keys around a frame into one pose, and turns an azimuth by frame number. The pair
 * is found by binary search, so keys must be in strictly rising frame order.
 */
#include "timeline/in_between.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

double inBetweenFraction(Easing easing, int frame, int fa, int fb)
{
    const double t = double(frame - fa) / double(fb - fa);
    if (easing == Easing::SMOOTH)
        return t * t * (3.0 - 2.0 * t);
    return t;
}

KeyPose poseAtFrame(const Timeline& timeline, int frame)
{
    assert(!timeline.keys.empty());
    const std::vector<Key>& keys = timeline.keys;
    if (frame <= keys.front().frame)
        return keys.front().pose;
    if (frame >= keys.back().frame)
        return keys.back().pose;

    // The first key past the frame, and the one before it.
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                        [](int f, const Key& key) { return f < key.frame; });
    // The early returns leave the frame strictly inside the range, so both neighbours exist. With
    // keys at 1, 10 and 20, frame 10 gives a = 10, b = 20 and t = 0.
    const Key& a = *(after - 1);
    const Key& b = *after;
    const double t = inBetweenFraction(a.easing, frame, a.frame, b.frame);

    KeyPose pose = a.pose;
    for (size_t i = 0; i < pose.camera.size(); ++i)
        pose.camera[i] = a.pose.camera[i] + (b.pose.camera[i] - a.pose.camera[i]) * t;
    for (size_t i = 0; i < pose.controls.size() && i < b.pose.controls.size(); ++i)
        pose.controls[i] = a.pose.controls[i] + (b.pose.controls[i] - a.pose.controls[i]) * t;
    return pose;
}

double turntableAzimuth(double azimuth, int frame, int frames)
{
    // Of 4 frames the last is turned by 270 degrees, so a loop does not show the start twice.
    return azimuth + 2.0 * M_PI * double(frame - 1) / double(frames);
}
