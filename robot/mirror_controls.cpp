#include "robot/mirror_controls.h"

// The mirror is the robot's middle plane, x = 0: it maps x to -x. Seen in
// the mirror, a turn by an angle about an axis becomes a turn by the same
// angle about the mirrored axis, the other way round. So a joint about x
// (which the mirror leaves as -x) keeps its angle, and one about y or z
// (which the mirror leaves as they are) changes sign.
// - The torso and the head turn in the middle plane's frame: twist and turn
//   (about y) and lean (about z) change sign, bend and bow (about x) stay.
// - Each arm starts in a frame turned a quarter about y, one way on the
//   left and the other on the right, which the mirror maps onto each
//   other with local x mirrored again. So in the arm's frame too, the
//   shoulder X (about y), the arm twist (about -z) and the claw twist
//   (about z) change sign, and the shoulder Y and the elbow (about x)
//   keep it; each goes to its partner on the other arm.
// - A claw's eight fingers stand at every eighth of a turn, a set that the
//   mirror maps onto itself, each opening about -x: the opening keeps its
//   sign.
// The ranges agree: Left Shoulder X -90..125 mirrors to Right -125..90,
// Left Arm Twist 0..180 to Right -180..0, and the rest are alike on both
// sides or round 0, so every mirrored value lies in range and mirroring
// twice gives the pose back exactly.
// control, partner, sign
const ControlMirror CONTROL_MIRRORS[NUM_CONTROLS] = {
    {TORSO_TWIST, TORSO_TWIST, -1},
    {TORSO_BEND, TORSO_BEND, 1},
    {TORSO_LEAN, TORSO_LEAN, -1},
    {HEAD_TURN, HEAD_TURN, -1},
    {HEAD_BOW, HEAD_BOW, 1},
    {HEAD_LEAN, HEAD_LEAN, -1},
    {LEFT_SHOULDER_X, RIGHT_SHOULDER_X, -1},
    {LEFT_SHOULDER_Y, RIGHT_SHOULDER_Y, 1},
    {LEFT_ARM_TWIST, RIGHT_ARM_TWIST, -1},
    {RIGHT_SHOULDER_X, LEFT_SHOULDER_X, -1},
    {RIGHT_SHOULDER_Y, LEFT_SHOULDER_Y, 1},
    {RIGHT_ARM_TWIST, LEFT_ARM_TWIST, -1},
    {LEFT_ELBOW, RIGHT_ELBOW, 1},
    {RIGHT_ELBOW, LEFT_ELBOW, 1},
    {LEFT_CLAW_OPEN, RIGHT_CLAW_OPEN, 1},
    {LEFT_CLAW_TWIST, RIGHT_CLAW_TWIST, -1},
    {RIGHT_CLAW_OPEN, LEFT_CLAW_OPEN, 1},
    {RIGHT_CLAW_TWIST, LEFT_CLAW_TWIST, -1},
};
