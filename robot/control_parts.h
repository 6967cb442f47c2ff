// Where each control sits on the robot: the body part it belongs to, the
// pick channel that names it in that part's pick colour, and which drags
// move it. One row per control, beside the control table; the pick colours
// of the body parts and the view's drag rule are made from these rows.
#pragma once

#include "robot/body.h"
#include "robot/control_index.h"
#include "viewing/picking.h"

struct ControlPart {
    ControlIndex control;
    BodyPartIndex part;
    PickChannel channel;
    DragAxis leftDrag;   // the axis of a left- or middle-button drag that moves it
    DragAxis rightDrag;  // the axis of a right-button drag that moves it
};

extern const ControlPart CONTROL_PARTS[NUM_CONTROLS];

// The codes that name no control in a pick colour.
const unsigned char NO_CONTROL = 255;

// A body part's pick colour: by channel, the code of its control there, or
// NO_CONTROL.
struct PickColor {
    unsigned char code[NUM_CHANNELS];
};
PickColor pickColorOf(BodyPartIndex part);

// The drag rule the rows give: by button and axis, the channel of the
// controls that such a drag moves.
DragRule robotDragRule();
