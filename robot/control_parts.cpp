#include "robot/control_parts.h"

// Every body part shows its controls in the same channels, so a left drag
// moves the red channel's control sideways and the green one's up and down,
// and a right drag the green one's sideways and the blue one's up and down.
const ControlPart CONTROL_PARTS[NUM_CONTROLS] = {
    // control          body part         channel        left drag   right drag
    {TORSO_TWIST,       TORSO,            RED_CHANNEL,   HORIZONTAL, NO_DRAG},
    {TORSO_BEND,        TORSO,            GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {TORSO_LEAN,        TORSO,            BLUE_CHANNEL,  NO_DRAG,    VERTICAL},
    {HEAD_TURN,         HEAD,             RED_CHANNEL,   HORIZONTAL, NO_DRAG},
    {HEAD_BOW,          HEAD,             GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {HEAD_LEAN,         HEAD,             BLUE_CHANNEL,  NO_DRAG,    VERTICAL},
    {LEFT_SHOULDER_X,   LEFT_UPPER_ARM,   RED_CHANNEL,   HORIZONTAL, NO_DRAG},
    {LEFT_SHOULDER_Y,   LEFT_UPPER_ARM,   GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {LEFT_ARM_TWIST,    LEFT_FOREARM,     RED_CHANNEL,   HORIZONTAL, NO_DRAG},
    {RIGHT_SHOULDER_X,  RIGHT_UPPER_ARM,  RED_CHANNEL,   HORIZONTAL, NO_DRAG},
    {RIGHT_SHOULDER_Y,  RIGHT_UPPER_ARM,  GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {RIGHT_ARM_TWIST,   RIGHT_FOREARM,    RED_CHANNEL,   HORIZONTAL, NO_DRAG},
    {LEFT_ELBOW,        LEFT_FOREARM,     GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {RIGHT_ELBOW,       RIGHT_FOREARM,    GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {LEFT_CLAW_OPEN,    LEFT_CLAW,        GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {LEFT_CLAW_TWIST,   LEFT_CLAW,        RED_CHANNEL,   HORIZONTAL, NO_DRAG},
    {RIGHT_CLAW_OPEN,   RIGHT_CLAW,       GREEN_CHANNEL, VERTICAL,   HORIZONTAL},
    {RIGHT_CLAW_TWIST,  RIGHT_CLAW,       RED_CHANNEL,   HORIZONTAL, NO_DRAG},
};

PickColor pickColorOf(BodyPartIndex part)
{
    PickColor color = {{NO_CONTROL, NO_CONTROL, NO_CONTROL}};
    for (const ControlPart& row : CONTROL_PARTS)
        if (row.part == part)
            color.code[row.channel] = static_cast<unsigned char>(row.control);
    return color;
}

DragRule robotDragRule()
{
    DragRule rule;
    for (const ControlPart& row : CONTROL_PARTS) {
        if (row.leftDrag != NO_DRAG)
            rule.channel[LEFT_OR_MIDDLE_DRAG][row.leftDrag] = row.channel;
        if (row.rightDrag != NO_DRAG)
            rule.channel[RIGHT_DRAG][row.rightDrag] = row.channel;
    }
    return rule;
}
