// The mouse wheel's dolly: each notch forward takes the eye a fixed share
// of its distance closer to the look-at point, each notch back as far
// again, so near and far cameras move by steps that suit them.
#pragma once

class Camera;

// Notches for the distance to halve or double.
const int NOTCHES_PER_DOUBLING = 4;

class WheelDolly {
public:
    // Moves `camera` by `notches`: negative forward, closer (the toolkit's
    // wheel-up), positive back. The distance is the one the wheel last
    // left times 2 to the power of the notches counted since, over
    // NOTCHES_PER_DOUBLING, so notches that cancel out give the distance
    // back exactly. A dolly that something else changed starts the count
    // afresh from there.
    void turn(Camera& camera, int notches);

private:
    float base = 0.0f;  // the dolly the count started from
    int count = 0;      // notches back since then, less notches forward
    float left = 0.0f;  // the dolly the wheel left, compared exactly
    bool started = false;
};
