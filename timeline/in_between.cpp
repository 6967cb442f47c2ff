#include "timeline/in_between.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace {

// The keys around `frame` of one channel: the last at or before it and the
// first after it, either null when there is none that way.
struct Neighbours {
    const Key* before = nullptr;
    const Key* after = nullptr;
};

// From the first key past the frame (found by halving, as the keys are in
// frame order) back to the nearest that holds the channel, and on to the
// next that does: one step each way when every key holds every channel.
template <typename Holds>
Neighbours neighboursOf(const Timeline& timeline, int frame, Holds holds)
{
    const std::vector<Key>& keys = timeline.keys;
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                        [](int f, const Key& key) { return f < key.frame; });
    Neighbours found;
    for (auto key = after; key != keys.begin();) {
        --key;
        if (holds(*key)) {
            found.before = &*key;
            break;
        }
    }
    for (auto key = after; key != keys.end(); ++key) {
        if (holds(*key)) {
            found.after = &*key;
            break;
        }
    }
    return found;
}

// The fraction from `before` to `after`; with one of them missing, the
// other is both ends and any fraction gives its value.
double fractionBetween(const Neighbours& keys, int frame)
{
    if (keys.after == nullptr)
        return 0.0;
    if (keys.before == nullptr)
        return 1.0;
    return inBetweenFraction(keys.before->easing, frame, keys.before->frame, keys.after->frame);
}

double between(double a, double b, double t)
{
    return a + (b - a) * t;
}

}  // namespace

double inBetweenFraction(Easing easing, int frame, int fa, int fb)
{
    const double t = double(frame - fa) / double(fb - fa);
    switch (easing) {
    case Easing::SMOOTH:
        return t * t * (3.0 - 2.0 * t);
    case Easing::EASE_IN:
        return t * t;
    case Easing::EASE_OUT:
        return 1.0 - (1.0 - t) * (1.0 - t);
    case Easing::HOLD:
        return 0.0;
    case Easing::LINEAR:
        break;
    }
    return t;
}

KeyPose poseAtFrame(const Timeline& timeline, int frame, const KeyPose& unkeyed)
{
    KeyPose pose = unkeyed;
    const Neighbours camera = neighboursOf(timeline, frame, [](const Key& key) { return key.channels.camera; });
    if (camera.before != nullptr || camera.after != nullptr) {
        const double t = fractionBetween(camera, frame);
        const Key& a = camera.before != nullptr ? *camera.before : *camera.after;
        const Key& b = camera.after != nullptr ? *camera.after : *camera.before;
        for (size_t i = 0; i < pose.camera.size(); ++i)
            pose.camera[i] = between(a.pose.camera[i], b.pose.camera[i], t);
    }
    for (size_t c = 0; c < pose.controls.size(); ++c) {
        const int control = int(c);
        const Neighbours keys =
            neighboursOf(timeline, frame, [control](const Key& key) { return holdsControl(key, control); });
        if (keys.before == nullptr && keys.after == nullptr)
            continue;
        const double t = fractionBetween(keys, frame);
        const Key& a = keys.before != nullptr ? *keys.before : *keys.after;
        const Key& b = keys.after != nullptr ? *keys.after : *keys.before;
        pose.controls[c] = between(a.pose.controls[c], b.pose.controls[c], t);
    }
    return pose;
}

KeyPose poseAtFrame(const Timeline& timeline, int frame)
{
    assert(!timeline.keys.empty());
    KeyPose zero;
    zero.controls.assign(timeline.keys.front().pose.controls.size(), 0.0);
    return poseAtFrame(timeline, frame, zero);
}

double turntableAzimuth(double azimuth, int frame, int frames)
{
    // Of 4 frames the last is turned by 270 degrees, so a loop does not show the start twice.
    return azimuth + 2.0 * M_PI * double(frame - 1) / double(frames);
}
