// The robot's controls by name: the control index by which the control
// table, the sliders, the joint records and the pick colours name a joint.
#pragma once

enum ControlIndex {
    TORSO_TWIST,
    TORSO_BEND,
    TORSO_LEAN,
    HEAD_TURN,
    HEAD_BOW,
    HEAD_LEAN,
    LEFT_SHOULDER_X,
    LEFT_SHOULDER_Y,
    LEFT_ARM_TWIST,
    RIGHT_SHOULDER_X,
    RIGHT_SHOULDER_Y,
    RIGHT_ARM_TWIST,
    LEFT_ELBOW,
    RIGHT_ELBOW,
    LEFT_CLAW_OPEN,
    LEFT_CLAW_TWIST,
    RIGHT_CLAW_OPEN,
    RIGHT_CLAW_TWIST,
    NUM_CONTROLS
};
