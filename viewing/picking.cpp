#include "viewing/picking.h"

#include <FL/Enumerations.H>

namespace {

const float DRAG_GAIN = 0.5f;  // control units per pixel from the press

// Deeper channels than 8 bits are used as 8: a byte read back from them
// rounds to the byte drawn.
int topLevel(int bits)
{
    return (1 << (bits < 8 ? bits : 8)) - 1;
}

}  // namespace

PickState pickState;

void recordPick(PickState& state, const unsigned char colors[3], int numControls,
                double (*valueOf)(int control), int x, int y)
{
    for (int channel = 0; channel < NUM_CHANNELS; ++channel) {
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

DragEdit dragEdit(const PickState& state, const DragRule& rule, int x, int y, int button)
{
    const float delta[2] = {float(x - state.pressX) * DRAG_GAIN,
                            float(y - state.pressY) * DRAG_GAIN};
    const int* channels = rule.channel[button == FL_RIGHT_MOUSE ? RIGHT_DRAG : LEFT_OR_MIDDLE_DRAG];
    DragEdit edit;
    for (int axis = HORIZONTAL; axis <= VERTICAL; ++axis) {
        int channel = channels[axis];
        edit.control[axis] = channel == -1 ? -1 : state.pickedControl[channel];
        edit.value[axis] = channel == -1 ? 0.0 : state.pickedValue[channel] + delta[axis];
    }
    return edit;
}

float pickLevel(int code, int bits)
{
    int top = topLevel(bits);
    return float(code < top ? code : top) / float(top);
}

unsigned char pickCode(unsigned char byte, int bits)
{
    // The read-back spreads level k of a shallow channel over the byte as
    // k * 255 / top, rounded; this rounds it back.
    int top = topLevel(bits);
    return static_cast<unsigned char>((byte * top + 127) / 255);
}

bool pickBitsSuffice(int bits, int numControls)
{
    return bits >= 1 && topLevel(bits) >= numControls;
}

unsigned char pickedCode(unsigned char byte, int bits, int numControls)
{
    return pickBitsSuffice(bits, numControls) ? pickCode(byte, bits) : 255;
}
