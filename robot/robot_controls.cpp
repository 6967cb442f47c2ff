/*
 * Holds the joints' ranges and clamps values to them. fillRobotControls must run first: until then
 * each record has the default range 0 to 1, and 45 would be held to 1.
 */
#include "robot/robot_controls.h"

ControlSpec controls[NUM_CONTROLS];

// `control` indexes the array directly, so it must lie from 0 to NUM_CONTROLS - 1.
double withinControlRange(int control, double value)
{
    const double min = controls[control].min;
    const double max = controls[control].max;
    // Both ends are inclusive: for Left Elbow, -135 to 10, 25 gives 10 and -200 gives -135. A NaN
    // fails both tests and comes back unchanged.
    if (min > value)
        value = min;
    if (max < value)
        value = max;
    return value;
}

void fillRobotControls()
{
    // After the name come min, max, step and starting value. Every range includes 0, so the
    // starting pose is within range.
    controls[TORSO_TWIST] = ControlSpec("Torso Twist", -90, 90, 1, 0);
    controls[TORSO_BEND] = ControlSpec("Torso Bend", -75, 75, 1, 0);
    controls[TORSO_LEAN] = ControlSpec("Torso Lean", -45, 45, 1, 0);
    controls[HEAD_TURN] = ControlSpec("Head Turn", -90, 90, 1, 0);
    controls[HEAD_BOW] = ControlSpec("Head Bow", -45, 45, 1, 0);
    controls[HEAD_LEAN] = ControlSpec("Head Lean", -60, 60, 1, 0);
    // The two arms' shoulder X and twist ranges mirror each other.
    controls[LEFT_SHOULDER_X] = ControlSpec("Left Shoulder X", -90, 125, 1, 0);
    controls[LEFT_SHOULDER_Y] = ControlSpec("Left Shoulder Y", -90, 90, 1, 0);
    controls[LEFT_ARM_TWIST] = ControlSpec("Left Arm Twist", 0, 180, 1, 0);
    controls[RIGHT_SHOULDER_X] = ControlSpec("Right Shoulder X", -125, 90, 1, 0);
    controls[RIGHT_SHOULDER_Y] = ControlSpec("Right Shoulder Y", -90, 90, 1, 0);
    controls[RIGHT_ARM_TWIST] = ControlSpec("Right Arm Twist", -180, 0, 1, 0);
    controls[LEFT_ELBOW] = ControlSpec("Left Elbow", -135, 10, 1, 0);
    controls[RIGHT_ELBOW] = ControlSpec("Right Elbow", -135, 10, 1, 0);
    controls[LEFT_CLAW_OPEN] = ControlSpec("Left Claw Open", 0, 90, 1, 0);
    controls[LEFT_CLAW_TWIST] = ControlSpec("Left Claw Twist", -180, 180, 1, 0);
    controls[RIGHT_CLAW_OPEN] = ControlSpec("Right Claw Open", 0, 90, 1, 0);
    controls[RIGHT_CLAW_TWIST] = ControlSpec("Right Claw Twist", -180, 180, 1, 0);
}
