// Keyed animation: poses stored at frames along a timeline of a length.
// Plain values with no toolkit; the windows and the command line both
// work on these.
#pragma once

#include <array>
#include <vector>

#include "text/pose_text.h"
#include "timeline/film_settings.h"

// A pose as a key holds it: the camera line's seven numbers in its order
// (elevation, azimuth, dolly, twist, look-at x, y, z) and every control
// value, all in double.
struct KeyPose {
    std::array<double, CAMERA_LINE_NUMBERS> camera{};
    std::vector<double> controls;
};

// How the frames after a key move towards the next key: evenly, or easing
// out of the key and into the next.
enum class Easing { LINEAR, SMOOTH };

struct Key {
    int frame = 1;
    Easing easing = Easing::LINEAR;
    KeyPose pose;
};

// A new animation's length, until the user changes it.
inline constexpr int NEW_TIMELINE_LENGTH = 100;
// The most frames an animation has: several hours at 40 frames a second.
// A key costs memory, so a file can ask for no more than this.
inline constexpr int LONGEST_TIMELINE = 1000000;

// Frames count from 1 to `length`; the keys are in frame order, at most one
// at a frame, none past the length. `film` is what it is rendered to.
struct Timeline {
    int length = NEW_TIMELINE_LENGTH;
    std::vector<Key> keys;
    FilmSettings film;
};

// A new animation as the window starts one: no keys, the new length and
// the window's film.
Timeline newWindowTimeline();

bool operator==(const KeyPose& a, const KeyPose& b);
bool operator==(const Key& a, const Key& b);
bool operator==(const Timeline& a, const Timeline& b);
bool operator!=(const Timeline& a, const Timeline& b);

// The key at `frame`, or null.
const Key* keyAt(const Timeline& timeline, int frame);

// Stores `pose` at `frame`: a new key is linear, a key already there keeps
// its easing and takes the pose.
void setKey(Timeline& timeline, int frame, const KeyPose& pose);

// False when no key is at `frame`.
bool deleteKey(Timeline& timeline, int frame);

// The frame of the nearest key before or after `frame`, or 0 when there is
// none that way.
int previousKeyFrame(const Timeline& timeline, int frame);
int nextKeyFrame(const Timeline& timeline, int frame);

// The last key's frame, or 0 with no keys: the length may not be less.
int lastKeyFrame(const Timeline& timeline);
