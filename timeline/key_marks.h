// The marks of a dope sheet: one row for all of each key and one for each
// channel, a mark where a key holds the row's channel. Marks are selected,
// moved along the frames and deleted; no toolkit here.
#pragma once

#include <vector>

#include "timeline/keys.h"

// A mark's row: every channel of the key (the summary row), the camera,
// or a control by index (0 and up).
inline constexpr int EVERY_CHANNEL = -2;
inline constexpr int CAMERA_CHANNEL = -1;

struct KeyMark {
    int frame;
    int channel;
};

bool operator==(const KeyMark& a, const KeyMark& b);
bool operator<(const KeyMark& a, const KeyMark& b);

// True when the key at the mark's frame holds the mark's channel.
bool hasMark(const Timeline& timeline, const KeyMark& mark);

// The frames of the row of `channel`, in order.
std::vector<int> rowFrames(const Timeline& timeline, int channel);

// Moves what `marks` hold by `offset` frames: each channel a mark names
// leaves its key (a key left holding nothing goes) and joins the key at
// its new frame, or a new key with the easing of the key it came from.
// False, with `timeline` untouched, when a mark would leave frames 1 to
// the length. `replaces` is set when a channel lands where a key that
// stays already holds it: its value there is replaced.
bool moveMarks(Timeline& timeline, const std::vector<KeyMark>& marks, int offset, bool& replaces);

// Takes the channels `marks` name out of their keys; a key left holding
// nothing goes. False when no mark held anything.
bool deleteMarks(Timeline& timeline, const std::vector<KeyMark>& marks);

// The keys `marks` name, each with the channels its marks name, in frame
// order: what Copy Key copies when marks are selected.
std::vector<Key> markedKeys(const Timeline& timeline, const std::vector<KeyMark>& marks);
