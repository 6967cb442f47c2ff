/*
 * Finds, moves, deletes and copies parts of keys, each named by a mark of a frame and a channel.
 * Moving, deleting and copying share `takeOut`, which strips the marked channels from a timeline
 * and returns them as pieces. Moving puts the pieces back at shifted frames, deleting drops them,
 * and copying takes them from a scratch timeline so the real one keeps its keys.
 */
#include "timeline/key_marks.h"

#include <algorithm>

namespace {

// The channels of `key` that `mark` names.
KeyChannels channelsOf(const Key& key, int channel)
{
    if (channel == EVERY_CHANNEL)
        return key.channels;
    KeyChannels one = noChannels(int(key.channels.controls.size()));
    // A channel the key does not hold leaves the result empty, which callers read as a mark that
    // names nothing.
    one.camera = channel == CAMERA_CHANNEL && key.channels.camera;
    if (holdsControl(key, channel))
        one.controls[size_t(channel)] = true;
    return one;
}

bool namesNothing(const KeyChannels& channels)
{
    return !channels.camera &&
           std::find(channels.controls.begin(), channels.controls.end(), true) == channels.controls.end();
}

// A part of a key taken out of it: its frame, easing, values and channels.
struct Piece {
    int frame;
    Easing easing;
    // The key's whole pose, so it may carry values of channels the piece did not take; `channels`
    // says which ones count.
    KeyPose pose;
    KeyChannels channels;
};

// Takes the channels `marks` name out of `timeline`'s keys, removing keys
// left holding nothing; the pieces taken, one a key.
std::vector<Piece> takeOut(Timeline& timeline, const std::vector<KeyMark>& marks)
{
    std::vector<Piece> pieces;
    for (Key& key : timeline.keys) {
        // The union of all marks on this key, so repeated or overlapping marks still give one
        // piece.
        KeyChannels taken = noChannels(int(key.channels.controls.size()));
        for (const KeyMark& mark : marks) {
            if (mark.frame != key.frame)
                continue;
            const KeyChannels named = channelsOf(key, mark.channel);
            taken.camera = taken.camera || named.camera;
            for (size_t i = 0; i < named.controls.size(); ++i)
                if (named.controls[i])
                    taken.controls[i] = true;
        }
        if (namesNothing(taken))
            continue;
        // Copied before the lines below zero the key's values, or the piece would carry zeros.
        pieces.push_back({key.frame, key.easing, key.pose, taken});
        if (taken.camera) {
            key.channels.camera = false;
            key.pose.camera = {};
        }
        for (size_t i = 0; i < taken.controls.size(); ++i) {
            if (!taken.controls[i])
                continue;
            key.channels.controls[i] = false;
            key.pose.controls[i] = 0.0;
        }
    }
    // Emptied keys go only after the loop, since erasing inside it would invalidate its iterators.
    timeline.keys.erase(std::remove_if(timeline.keys.begin(), timeline.keys.end(), holdsNothing),
                        timeline.keys.end());
    return pieces;
}

bool holdsAnyOf(const Key& key, const KeyChannels& channels)
{
    if (channels.camera && key.channels.camera)
        return true;
    for (size_t i = 0; i < channels.controls.size(); ++i)
        if (channels.controls[i] && holdsControl(key, int(i)))
            return true;
    return false;
}

}  // namespace

bool operator==(const KeyMark& a, const KeyMark& b)
{
    return a.frame == b.frame && a.channel == b.channel;
}

bool operator<(const KeyMark& a, const KeyMark& b)
{
    // Frame first, then channel, which agrees with `==`: two marks are equal exactly when neither
    // is less.
    return a.frame != b.frame ? a.frame < b.frame : a.channel < b.channel;
}

bool hasMark(const Timeline& timeline, const KeyMark& mark)
{
    const Key* key = keyAt(timeline, mark.frame);
    return key != nullptr && !namesNothing(channelsOf(*key, mark.channel));
}

std::vector<int> rowFrames(const Timeline& timeline, int channel)
{
    std::vector<int> frames;
    for (const Key& key : timeline.keys)
        if (!namesNothing(channelsOf(key, channel)))
            frames.push_back(key.frame);
    return frames;
}

bool moveMarks(Timeline& timeline, const std::vector<KeyMark>& marks, int offset, bool& replaces)
{
    replaces = false;
    // The work is done on a copy, so a move refused for its range leaves `timeline` as it was.
    Timeline moved = timeline;
    const std::vector<Piece> pieces = takeOut(moved, marks);
    // One piece landing outside 1 to the length refuses the whole move: with length 120, a key at
    // 115 can't go 10 later, so none of the others move either.
    for (const Piece& piece : pieces)
        if (piece.frame + offset < 1 || piece.frame + offset > timeline.length)
            return false;
    for (const Piece& piece : pieces) {
        // Looked up after all the pieces are out, so marked keys don't collide with each other:
        // moving marks at 10 and 20 by 10 lands the first on the frame the second has just left.
        // Only a channel left unmarked there counts as replaced.
        const Key* there = keyAt(moved, piece.frame + offset);
        if (there != nullptr && holdsAnyOf(*there, piece.channels))
            replaces = true;
    }
    for (const Piece& piece : pieces)
        setKeyChannels(moved, piece.frame + offset, piece.pose, piece.channels, piece.easing);
    timeline = std::move(moved);
    return !pieces.empty();
}

bool deleteMarks(Timeline& timeline, const std::vector<KeyMark>& marks)
{
    return !takeOut(timeline, marks).empty();
}

std::vector<Key> markedKeys(const Timeline& timeline, const std::vector<KeyMark>& marks)
{
    Timeline copy = timeline;
    std::vector<Key> keys;
    for (Piece& piece : takeOut(copy, marks)) {
        Key key;
        key.frame = piece.frame;
        key.easing = piece.easing;
        key.channels = piece.channels;
        key.pose = piece.pose;
        // Values of channels not taken are 0, as in every key.
        if (!key.channels.camera)
            key.pose.camera = {};
        for (size_t i = 0; i < key.pose.controls.size(); ++i)
            if (i >= key.channels.controls.size() || !key.channels.controls[i])
                key.pose.controls[i] = 0.0;
        keys.push_back(std::move(key));
    }
    return keys;
}
