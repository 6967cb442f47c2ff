#include "viewing/picking.h"

#include <FL/Enumerations.H>

namespace {

const float DRAG_GAIN = 0.5f;  // control units per pixel from the press

}  // namespace

PickState pickState;

void recordPick(PickState& state, const unsigned char colors[3], int numControls,
                double (*valueOf)(int control), int x, int y)
{
    for (int channel = 0; channel < 3; ++channel) {
        int control = colors[channel];
        if (control < numControls) {
            state.pickedControl[channel] = control;
            state.pickedValue[channel] = valueOf(control);
        }
    }
    state.pressX = x;
    state.pressY = y;
}

bool anyPicked(const PickState& state)
{
    for (int control : state.pickedControl)
        if (control != -1)
            return true;
    return false;
}

void resetPicks(PickState& state)
{
    for (int& control : state.pickedControl)
        control = -1;
}

DragEdit dragEdit(const PickState& state, int x, int y, int button)
{
    float dx = float(x - state.pressX) * DRAG_GAIN;
    float dy = float(y - state.pressY) * DRAG_GAIN;
    // The right button edits the green and blue channels' controls, the
    // others the red and green ones.
    int first = button == FL_RIGHT_MOUSE ? 1 : 0;
    DragEdit edit;
    edit.control[0] = state.pickedControl[first];
    edit.value[0] = state.pickedValue[first] + dx;
    edit.control[1] = state.pickedControl[first + 1];
    edit.value[1] = state.pickedValue[first + 1] + dy;
    return edit;
}
