// Colour picking and drag editing. A pick colour's channels name control
// indices (255 or anything at or above the control count names none); a
// press remembers the controls under the pointer and their values, and a
// drag moves them half a unit per pixel from the press.
#pragma once

struct PickState {
    int pickedControl[3] = {-1, -1, -1};  // by channel: 0 red, 1 green, 2 blue
    double pickedValue[3] = {0.0, 0.0, 0.0};
    int pressX = 0;
    int pressY = 0;
};

// The one model view's pick state.
extern PickState pickState;

// Channels below numControls pick their control, with its current value
// from valueOf; other channels keep what they held.
void recordPick(PickState& state, const unsigned char colors[3], int numControls,
                double (*valueOf)(int control), int x, int y);

bool anyPicked(const PickState& state);
void resetPicks(PickState& state);

// What a drag to (x, y) with mouse button `button` sets: up to two controls
// (-1 for none), the horizontal one first.
struct DragEdit {
    int control[2];
    double value[2];
};
DragEdit dragEdit(const PickState& state, int x, int y, int button);
