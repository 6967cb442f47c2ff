// Keyed animation: poses stored at frames along a timeline of a length.
// Plain values with no toolkit; the windows and the command line both
// work on these.
//
// The camera is one channel and each control is one. A key holds any set
// of channels; each channel moves between its own keys alone.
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

// Which channels a key holds: the camera, and each control by index.
struct KeyChannels {
    bool camera = true;
    std::vector<bool> controls;
};

// Every channel of `numControls` controls and the camera, or none of them.
KeyChannels allChannels(int numControls);
KeyChannels noChannels(int numControls);

// How the frames after a key move towards the next key of each channel:
// evenly (t), easing out of the key and into the next (t * t * (3 - 2t)),
// speeding up (t * t), slowing down (1 - (1 - t) squared), or not at all
// until the next key.
enum class Easing { LINEAR, SMOOTH, EASE_IN, EASE_OUT, HOLD };

// Every easing, in the order the Keys menu lists them.
inline constexpr Easing EVERY_EASING[] = {Easing::LINEAR, Easing::SMOOTH, Easing::EASE_IN,
                                          Easing::EASE_OUT, Easing::HOLD};

// The easing a new animation's keys get in the windows.
inline constexpr Easing NEW_KEY_EASING = Easing::SMOOTH;

struct Key {
    int frame = 1;
    Easing easing = Easing::LINEAR;
    // The numbers of the channels the key does not hold are 0.
    KeyPose pose;
    KeyChannels channels;
};

// True when `key` holds the camera and every control of its pose.
bool holdsEveryChannel(const Key& key);
bool holdsControl(const Key& key, int control);
// True when `key` holds no channel at all.
bool holdsNothing(const Key& key);

// A new animation's length, until the user changes it.
inline constexpr int NEW_TIMELINE_LENGTH = 100;
// The most frames an animation has: several hours at 40 frames a second.
// A key costs memory, so a file can ask for no more than this.
inline constexpr int LONGEST_TIMELINE = 1000000;

// Frames count from 1 to `length`; the keys are in frame order, at most one
// at a frame, none past the length, none that holds no channel. `film` is
// what it is rendered to.
struct Timeline {
    int length = NEW_TIMELINE_LENGTH;
    std::vector<Key> keys;
    FilmSettings film;
};

// A new animation as the window starts one: no keys, the new length and
// the window's film.
Timeline newWindowTimeline();

bool operator==(const KeyChannels& a, const KeyChannels& b);
bool operator==(const KeyPose& a, const KeyPose& b);
bool operator==(const Key& a, const Key& b);
bool operator==(const Timeline& a, const Timeline& b);
bool operator!=(const Timeline& a, const Timeline& b);

// The key at `frame`, or null.
const Key* keyAt(const Timeline& timeline, int frame);

// Stores every channel of `pose` at `frame`: a new key is linear, a key
// already there keeps its easing and takes the pose.
void setKey(Timeline& timeline, int frame, const KeyPose& pose);

// Stores the channels `channels` names of `pose` at `frame`. A key already
// there keeps its easing and its other channels; a new key takes `easing`.
// Nothing happens when `channels` names none.
void setKeyChannels(Timeline& timeline, int frame, const KeyPose& pose, const KeyChannels& channels,
                    Easing easing);

// Merges `key` into the key at its frame: its channels replace theirs, and
// the key there takes its easing. A new key is `key` itself.
void putKey(Timeline& timeline, const Key& key);

// Sets the easing of the key at `frame`; false when there is none or it
// already has that easing.
bool setKeyEasing(Timeline& timeline, int frame, Easing easing);

// False when no key is at `frame`.
bool deleteKey(Timeline& timeline, int frame);

// The frame of the nearest key before or after `frame`, or 0 when there is
// none that way.
int previousKeyFrame(const Timeline& timeline, int frame);
int nextKeyFrame(const Timeline& timeline, int frame);

// The last key's frame, or 0 with no keys: the length may not be less.
int lastKeyFrame(const Timeline& timeline);

// The channels some key of `timeline` holds, for `numControls` controls.
KeyChannels keyedChannels(const Timeline& timeline, int numControls);
