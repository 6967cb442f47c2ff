// Colour picking and drag editing. A pick colour's channels name control
// indices (255 or anything at or above the control count names none); a
// press remembers the controls under the pointer and their values, and a
// drag moves them half a unit per pixel from the press, the controls of the
// channels that the model's drag rule gives the button and the axis.
#pragma once

enum PickChannel { RED_CHANNEL, GREEN_CHANNEL, BLUE_CHANNEL, NUM_CHANNELS };

// The axis of the pointer's movement that edits a control; NO_DRAG for a
// control that the button does not move.
enum DragAxis { NO_DRAG = -1, HORIZONTAL, VERTICAL };

// The buttons by what they edit: the left and middle buttons alike, the
// right one on its own.
enum DragButton { LEFT_OR_MIDDLE_DRAG, RIGHT_DRAG, NUM_DRAG_BUTTONS };

// Which picked channel a drag edits, by button and axis; -1 for none.
struct DragRule {
    int channel[NUM_DRAG_BUTTONS][2] = {{-1, -1}, {-1, -1}};
};

struct PickState {
    int pickedControl[NUM_CHANNELS] = {-1, -1, -1};  // by channel
    double pickedValue[NUM_CHANNELS] = {0.0, 0.0, 0.0};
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

// What a drag to (x, y) with mouse button `button` sets under `rule`: up to
// two controls (-1 for none), the horizontal one first.
struct DragEdit {
    int control[2];
    double value[2];
};
DragEdit dragEdit(const PickState& state, const DragRule& rule, int x, int y, int button);

// Pick codes and the colour buffer's real depth. A channel of `bits` bits
// holds the levels 0 to 2^bits - 1; a code is drawn as the level of its own
// number (a code beyond the top level as the top one, which names no
// control), so it survives a buffer of fewer than 8 bits a channel exactly.
// With 8 bits or more a code is drawn as the byte it is.
float pickLevel(int code, int bits);
// The code of a channel read back as a byte from a buffer of `bits` bits.
unsigned char pickCode(unsigned char byte, int bits);
// Whether a channel of `bits` bits holds every code below numControls and
// one level above them for none.
bool pickBitsSuffice(int bits, int numControls);
// The code a channel read back as `byte` names: pickCode's, or 255 (no
// control) when the channel is too shallow to tell numControls apart.
unsigned char pickedCode(unsigned char byte, int bits, int numControls);
