#include "timeline/keys.h"

#include <algorithm>

namespace {

// The first key at or after `frame`.
std::vector<Key>::const_iterator firstKeyFrom(const std::vector<Key>& keys, int frame)
{
    return std::lower_bound(keys.begin(), keys.end(), frame,
                            [](const Key& key, int f) { return key.frame < f; });
}

}  // namespace

Timeline newWindowTimeline()
{
    Timeline timeline;
    timeline.film = WINDOW_FILM;
    return timeline;
}

bool operator==(const KeyPose& a, const KeyPose& b)
{
    return a.camera == b.camera && a.controls == b.controls;
}

bool operator==(const Key& a, const Key& b)
{
    return a.frame == b.frame && a.easing == b.easing && a.pose == b.pose;
}

bool operator==(const Timeline& a, const Timeline& b)
{
    return a.length == b.length && a.keys == b.keys && a.film == b.film;
}

bool operator!=(const Timeline& a, const Timeline& b)
{
    return !(a == b);
}

const Key* keyAt(const Timeline& timeline, int frame)
{
    const auto key = firstKeyFrom(timeline.keys, frame);
    if (key == timeline.keys.end() || key->frame != frame)
        return nullptr;
    return &*key;
}

void setKey(Timeline& timeline, int frame, const KeyPose& pose)
{
    const auto at = firstKeyFrom(timeline.keys, frame);
    if (at != timeline.keys.end() && at->frame == frame) {
        timeline.keys[at - timeline.keys.begin()].pose = pose;
        return;
    }
    Key key;
    key.frame = frame;
    key.pose = pose;
    timeline.keys.insert(at, key);
}

bool deleteKey(Timeline& timeline, int frame)
{
    const auto at = firstKeyFrom(timeline.keys, frame);
    if (at == timeline.keys.end() || at->frame != frame)
        return false;
    timeline.keys.erase(at);
    return true;
}

int previousKeyFrame(const Timeline& timeline, int frame)
{
    const auto at = firstKeyFrom(timeline.keys, frame);
    return at == timeline.keys.begin() ? 0 : (at - 1)->frame;
}

int nextKeyFrame(const Timeline& timeline, int frame)
{
    const auto after = firstKeyFrom(timeline.keys, frame + 1);
    return after == timeline.keys.end() ? 0 : after->frame;
}

int lastKeyFrame(const Timeline& timeline)
{
    return timeline.keys.empty() ? 0 : timeline.keys.back().frame;
}
