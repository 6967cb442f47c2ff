// Mirror Pose: the pose reflected across the model's middle plane, from a
// table of which control takes which one's value and with what sign.
#pragma once

#include <vector>

#include "timeline/keys.h"

struct ControlMirror {
    int control;
    int partner;  // the control on the other side; itself for a middle one
    int sign;     // 1 or -1: what the value is multiplied by on the way over
};

// The mirror image of `values`: control i of the result is the partner's
// value times the sign of row i. Controls with no row keep their values.
std::vector<double> mirroredValues(const std::vector<double>& values, const ControlMirror* table,
                                   int rows);

// `key` seen in the mirror: its controls' values mirrored as above, each
// control keyed when the control it takes its value from is; the camera,
// the frame and the easing stay.
Key mirroredKey(const Key& key, const ControlMirror* table, int rows);
