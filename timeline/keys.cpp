/*
 * Edits and searches a timeline's keys, a vector sorted by frame that is searched by halving, so
 * every insertion has to keep that order and at most one key to a frame. Storing goes through
 * setKeyChannels, which merges into a key already there or inserts a new one; setKey and putKey
 * build on it. A key's control values and its channel flags are parallel lists by control index.
 * No function here checks a frame against the timeline's length.
 */
#include "timeline/keys.h"

#include <algorithm>

namespace {

// The first key at or after `frame`.
std::vector<Key>::iterator firstKeyFrom(std::vector<Key>& keys, int frame)
{
    return std::lower_bound(keys.begin(), keys.end(), frame,
                            [](const Key& key, int f) { return key.frame < f; });
}

std::vector<Key>::const_iterator firstKeyFrom(const std::vector<Key>& keys, int frame)
{
    return std::lower_bound(keys.begin(), keys.end(), frame,
                            [](const Key& key, int f) { return key.frame < f; });
}

// `to` takes the channels `channels` names from `pose`.
void copyChannels(Key& to, const KeyPose& pose, const KeyChannels& channels)
{
    // The longer list sets the size: merging a pose of 3 controls into a key of 5 keeps the key's
    // last two, and places added to a shorter key start at 0 and not held.
    const size_t count = std::max(pose.controls.size(), to.pose.controls.size());
    to.pose.controls.resize(count, 0.0);
    to.channels.controls.resize(count, false);
    if (channels.camera) {
        to.pose.camera = pose.camera;
        to.channels.camera = true;
    }
    for (size_t i = 0; i < channels.controls.size() && i < pose.controls.size(); ++i) {
        if (!channels.controls[i])
            continue;
        to.pose.controls[i] = pose.controls[i];
        to.channels.controls[i] = true;
    }
}

bool namesAny(const KeyChannels& channels)
{
    return channels.camera ||
           std::find(channels.controls.begin(), channels.controls.end(), true) != channels.controls.end();
}

}  // namespace

KeyChannels allChannels(int numControls)
{
    KeyChannels channels;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    channels.controls.assign(size_t(std::max(numControls, 0)), true);
    return channels;
}

KeyChannels noChannels(int numControls)
{
    KeyChannels channels;
    channels.camera = false;
    channels.controls.assign(size_t(std::max(numControls, 0)), false);
    return channels;
}

bool holdsEveryChannel(const Key& key)
{
    // The sizes are compared too, because a control without a flag counts as not held: two true
    // flags for three values is not every channel.
    return key.channels.camera && key.channels.controls.size() >= key.pose.controls.size() &&
           std::find(key.channels.controls.begin(), key.channels.controls.end(), false) ==
               key.channels.controls.end();
}

bool holdsControl(const Key& key, int control)
{
    return control >= 0 && size_t(control) < key.channels.controls.size() &&
           key.channels.controls[size_t(control)];
}

bool holdsNothing(const Key& key)
{
    return !namesAny(key.channels);
}

bool operator==(const KeyChannels& a, const KeyChannels& b)
{
    // Lists of different lengths differ, even where the extra flags are all false.
    return a.camera == b.camera && a.controls == b.controls;
}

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
    return a.frame == b.frame && a.easing == b.easing && a.pose == b.pose && a.channels == b.channels;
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
    // Points into the key vector, so adding or deleting a key can leave it dangling.
    return &*key;
}

void setKey(Timeline& timeline, int frame, const KeyPose& pose)
{
    const Key* there = keyAt(timeline, frame);
    setKeyChannels(timeline, frame, pose, allChannels(int(pose.controls.size())),
                   there != nullptr ? there->easing : Easing::LINEAR);
}

void setKeyChannels(Timeline& timeline, int frame, const KeyPose& pose, const KeyChannels& channels,
                    Easing easing)
{
    // Without this a new key holding no channel would be inserted, which a timeline must not
    // contain.
    if (!namesAny(channels))
        return;
    const auto at = firstKeyFrom(timeline.keys, frame);
    if (at != timeline.keys.end() && at->frame == frame) {
        copyChannels(*at, pose, channels);
        return;
    }
    Key key;
    key.frame = frame;
    key.easing = easing;
    key.pose.controls.assign(pose.controls.size(), 0.0);
    // A new Key's camera flag starts true. It has to be cleared before the copy, or a key of
    // controls alone would claim the camera too.
    key.channels = noChannels(int(pose.controls.size()));
    copyChannels(key, pose, channels);
    // The search found the first later key or the end, so inserting there keeps frame order.
    timeline.keys.insert(at, std::move(key));
}

void putKey(Timeline& timeline, const Key& key)
{
    // Leaving here also protects the easing of a key already at that frame, which the last step
    // would change.
    if (holdsNothing(key))
        return;
    setKeyChannels(timeline, key.frame, key.pose, key.channels, key.easing);
    // Merging leaves an existing key's easing alone, so it is set separately; for a new key this
    // changes nothing.
    setKeyEasing(timeline, key.frame, key.easing);
}

bool setKeyEasing(Timeline& timeline, int frame, Easing easing)
{
    const auto at = firstKeyFrom(timeline.keys, frame);
    if (at == timeline.keys.end() || at->frame != frame || at->easing == easing)
        return false;
    at->easing = easing;
    return true;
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
    // With keys at 10 and 20, frame 20 finds the key at 20 and steps back to 10; frame 10 finds
    // the first key, so the answer is 0.
    return at == timeline.keys.begin() ? 0 : (at - 1)->frame;
}

int nextKeyFrame(const Timeline& timeline, int frame)
{
    // Searching from the frame after skips a key at the frame itself: with keys at 10 and 20,
    // frame 10 gives 20.
    const auto after = firstKeyFrom(timeline.keys, frame + 1);
    return after == timeline.keys.end() ? 0 : after->frame;
}

int lastKeyFrame(const Timeline& timeline)
{
    return timeline.keys.empty() ? 0 : timeline.keys.back().frame;
}

KeyChannels keyedChannels(const Timeline& timeline, int numControls)
{
    KeyChannels keyed = noChannels(numControls);
    for (const Key& key : timeline.keys) {
        keyed.camera = keyed.camera || key.channels.camera;
        // Keys may have fewer flags than this count; holdsControl answers false past their end.
        for (int i = 0; i < numControls; ++i)
            if (holdsControl(key, i))
                keyed.controls[size_t(i)] = true;
    }
    return keyed;
}
