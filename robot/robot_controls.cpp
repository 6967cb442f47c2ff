#include "robot/robot_controls.h"

ControlSpec controls[NUM_CONTROLS];

void fillRobotControls()
{
    controls[0] = ControlSpec("Torso Twist", -90, 90, 1, 0);
    controls[1] = ControlSpec("Torso Bend", -75, 75, 1, 0);
    controls[2] = ControlSpec("Torso Lean", -45, 45, 1, 0);
    controls[3] = ControlSpec("Head Turn", -90, 90, 1, 0);
    controls[4] = ControlSpec("Head Bow", -45, 45, 1, 0);
    controls[5] = ControlSpec("Head Lean", -60, 60, 1, 0);
    // The two arms' shoulder X and twist ranges mirror each other.
    controls[6] = ControlSpec("Left Shoulder X", -90, 125, 1, 0);
    controls[7] = ControlSpec("Left Shoulder Y", -90, 90, 1, 0);
    controls[8] = ControlSpec("Left Arm Twist", 0, 180, 1, 0);
    controls[9] = ControlSpec("Right Shoulder X", -125, 90, 1, 0);
    controls[10] = ControlSpec("Right Shoulder Y", -90, 90, 1, 0);
    controls[11] = ControlSpec("Right Arm Twist", -180, 0, 1, 0);
    controls[12] = ControlSpec("Left Elbow", -135, 10, 1, 0);
    controls[13] = ControlSpec("Right Elbow", -135, 10, 1, 0);
    controls[14] = ControlSpec("Left Claw Open", 0, 90, 1, 0);
    controls[15] = ControlSpec("Left Claw Twist", -180, 180, 1, 0);
    controls[16] = ControlSpec("Right Claw Open", 0, 90, 1, 0);
    controls[17] = ControlSpec("Right Claw Twist", -180, 180, 1, 0);
}
