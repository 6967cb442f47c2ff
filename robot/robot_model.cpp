#include "robot/robot_model.h"

#include <GL/gl.h>

#include <string>

#include "draw/draw_settings.h"
#include "draw/draw_target.h"
#include "draw/primitives.h"
#include "draw/shapes_hidden.h"
#include "robot/control_parts.h"
#include "robot/robot_controls.h"

namespace {

// The robot's measurements, each written once: lengths in world units,
// angles in degrees.
const double QUARTER_TURN = 90;
// The base of the torso stands this high above the origin.
const double BASE_HEIGHT = 2;
// The trunk: a wedge whose edge lies along z at the pivot and whose top
// runs from x = -TRUNK_HALF_WIDTH to TRUNK_HALF_WIDTH at TRUNK_HEIGHT.
const double TRUNK_HEIGHT = 2;
const double TRUNK_HALF_WIDTH = 1;
const double TRUNK_HALF_DEPTH = 0.25;
const double TORSO_SPHERE_RADIUS = 0.5;
// The bow on the chest: two cones flattened in depth.
const double BOW_HEIGHT = 1.7;
const double BOW_FLATTENING = 0.1;
const double BOW_CONE_LENGTH = 0.25;
const double BOW_CONE_RADIUS = 0.125;
// The head, with its eyes and top hat.
const double HEAD_LIFT = 0.5;
const double HEAD_RADIUS = 0.5;
const double EYE_X = 0.2;
const double EYE_Y = 0.1;
const double EYE_Z = 0.4;
const double EYE_RADIUS = 0.1;
const double BRIM_LIFT = 0.4;
const double BRIM_HEIGHT = 0.05;
const double BRIM_RADIUS = 0.5;
const double CROWN_HEIGHT = 0.5;
const double CROWN_RADIUS = 0.25;
// The arms, from the shoulders at (+-SHOULDER_X, SHOULDER_Y, 0); each
// turns a quarter about (0, 1, 0) first, so that local +z leaves the body.
const double SHOULDER_X = 1.1;
const double SHOULDER_Y = 1.7;
const double JOINT_BALL_RADIUS = 0.25;
const double UPPER_ARM_LENGTH = 1.5;
const double UPPER_ARM_RADIUS = 0.2;
const double FOREARM_LENGTH = 1.2;
const double FOREARM_ELBOW_RADIUS = 0.2;
const double FOREARM_WRIST_RADIUS = 0.19;
// The claw's fingers, each a rod, a knuckle and a fingertip cone.
const int FINGERS = 8;
const double FULL_TURN = 4 * QUARTER_TURN;
const double FINGER_BASE = 0.2;
const double FINGER_LENGTH = 0.4;
const double FINGER_RADIUS = 0.05;
const double KNUCKLE_RADIUS = 0.07;
const double FINGERTIP_LENGTH = 0.3;
const double OPEN_CLAW = QUARTER_TURN;  // "Claw Open" with the fingers square to the axis
const double CLOSED_TIP_BEND = 30;      // the fingertips' bend with the claw closed

// The node of the `number`th part that one control turns, of several.
std::string partNodeName(int controlIndex, int number)
{
    return std::string(controls[controlIndex].name) + " " + std::to_string(number);
}

}  // namespace

const RobotModel::ArmSide RobotModel::LEFT_ARM = {
    -1,               // x: the side of the body the arm leaves on
    LEFT_UPPER_ARM,   // upperArm
    LEFT_FOREARM,     // forearm
    LEFT_CLAW,        // claw
    LEFT_SHOULDER_X,  // shoulderX
    LEFT_SHOULDER_Y,  // shoulderY
    LEFT_ARM_TWIST,   // armTwist
    LEFT_ELBOW,       // elbow
    LEFT_CLAW_TWIST,  // clawTwist
    LEFT_CLAW_OPEN,   // clawOpen
};
const RobotModel::ArmSide RobotModel::RIGHT_ARM = {
    1,                 // x
    RIGHT_UPPER_ARM,   // upperArm
    RIGHT_FOREARM,     // forearm
    RIGHT_CLAW,        // claw
    RIGHT_SHOULDER_X,  // shoulderX
    RIGHT_SHOULDER_Y,  // shoulderY
    RIGHT_ARM_TWIST,   // armTwist
    RIGHT_ELBOW,       // elbow
    RIGHT_CLAW_TWIST,  // clawTwist
    RIGHT_CLAW_OPEN,   // clawOpen
};

RobotModel::RobotModel() : parts(), joints(), balls()
{
}

void RobotModel::draw(Pose& drawn, const Drawing& how)
{
    pose = &drawn;
    drawing = &how;
    drawRobot();
    pose = nullptr;
    drawing = nullptr;
}

void RobotModel::stepWithoutDrawing(Pose& stepped, bool animating)
{
    // The model-view matrix the frame set-up leaves; the captures read
    // nothing else.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ShapesHidden target;
    TargetInUse use(target);
    Drawing hidden;
    hidden.animating = animating;
    draw(stepped, hidden);
}

void RobotModel::drawRobot()
{
    pushMatrix();
    glTranslated(0, BASE_HEIGHT, 0);
    pushMatrix();
    drawTorso();
    popMatrix();
    // After the body, so the step works on the pose captured in this draw.
    // A measuring draw leaves the balls out and moves nothing.
    if (drawing->animating && !drawing->measuring)
        animationStep(*pose);
    popMatrix();
}

void RobotModel::captureJoint(double axisX, double axisY, double axisZ, int controlIndex,
                              int mountPart, int childPart, int secondChildPart)
{
    double mtx[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mtx);
    recordJoint(parts, joints, mtx, axisX, axisY, axisZ, controlIndex, mountPart, childPart,
                secondChildPart, controls[controlIndex].min, controls[controlIndex].max,
                controlValue(controlIndex));
}

void RobotModel::captureSphere(int part, double radius)
{
    double mtx[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mtx);
    recordSphere(parts, mtx, part, radius);
}

void RobotModel::pushPart(int part, Vec3d displacement)
{
    ::pushPart(parts, joints, part, displacement);
}

void RobotModel::animationStep(Pose& stepped)
{
    animationStep(stepped, [this](const Ball& ball) { drawBall(ball); });
}

void RobotModel::animationStep(Pose& stepped, const BallDrawer& drawBall)
{
    double values[NUM_JOINTS];
    for (int i = 0; i < NUM_JOINTS; ++i)
        values[i] = stepped.controls[i];
    // A rebound only pushes joints of lower index, which have already
    // moved, so stepping them all at once reads and writes the same values
    // as stepping one at a time; the pulls and the balls change velocities
    // only. Each value comes back within its control's range.
    stepAnimation(parts, joints, balls, random, values, drawBall);
    for (int i = 0; i < NUM_JOINTS; ++i)
        if (joints[i].inUse)
            stepped.controls[i] = values[i];
}

void RobotModel::usePickColorOf(BodyPartIndex part)
{
    PickColor color = pickColorOf(part);
    currentDrawTarget().pickColor(color.code[RED_CHANNEL], color.code[GREEN_CHANNEL],
                                  color.code[BLUE_CHANNEL]);
}

void RobotModel::joint(double axisX, double axisY, double axisZ, int controlIndex,
                       int mountPart, int childPart, int secondChildPart)
{
    // The capture must see the frame in which the rotation happens.
    captureJoint(axisX, axisY, axisZ, controlIndex, mountPart, childPart, secondChildPart);
    glRotated(controlValue(controlIndex), axisX, axisY, axisZ);
    beginNode(controls[controlIndex].name);
}

void RobotModel::drawTorso()
{
    // The one material of the whole robot.
    setAmbientColor(0.4f, 0, 0);
    setDiffuseColor(0.9f, 0.8f, 0);
    setSpecularColor(1, 1, 1);
    setShininess(64);

    usePickColorOf(TORSO);
    captureSphere(TORSO, TORSO_SPHERE_RADIUS);
    joint(0, 1, 0, TORSO_TWIST, TORSO, LEFT_UPPER_ARM, RIGHT_UPPER_ARM);
    joint(1, 0, 0, TORSO_BEND, TORSO, LEFT_UPPER_ARM, RIGHT_UPPER_ARM);
    joint(0, 0, 1, TORSO_LEAN, TORSO, LEFT_UPPER_ARM, RIGHT_UPPER_ARM);

    // The trunk, a wedge with its edge along z at the pivot.
    const double w = TRUNK_HALF_WIDTH, h = TRUNK_HEIGHT, d = TRUNK_HALF_DEPTH;
    drawTriangle(0, 0, d, w, h, d, -w, h, d);
    drawTriangle(0, 0, -d, w, h, -d, -w, h, -d);
    drawTriangle(0, 0, d, 0, 0, -d, w, h, d);
    drawTriangle(0, 0, d, 0, 0, -d, -w, h, d);
    drawTriangle(-w, h, d, 0, 0, -d, -w, h, -d);
    drawTriangle(w, h, d, 0, 0, -d, w, h, -d);
    drawTriangle(w, h, d, w, h, -d, -w, h, -d);
    drawTriangle(-w, h, -d, -w, h, d, w, h, d);

    // The bow on the chest: two flattened cones meeting at their tips. Their
    // wide ends are disks that nothing covers.
    pushMatrix();
    glTranslated(0, BOW_HEIGHT, d);
    glScaled(1, 1, BOW_FLATTENING);
    glRotated(QUARTER_TURN, 0, 1, 0);
    drawCylinder(BOW_CONE_LENGTH, 0, BOW_CONE_RADIUS);
    glRotated(2 * QUARTER_TURN, 0, 1, 0);
    drawCylinder(BOW_CONE_LENGTH, 0, BOW_CONE_RADIUS);
    popMatrix();

    pushMatrix();
    glTranslated(0, h, 0);
    drawHead();
    popMatrix();

    for (const ArmSide* side : {&LEFT_ARM, &RIGHT_ARM}) {
        pushMatrix();
        glTranslated(side->x * SHOULDER_X, SHOULDER_Y, 0);
        drawArm(*side);
        popMatrix();
    }
}

void RobotModel::drawHead()
{
    usePickColorOf(HEAD);
    joint(1, 0, 0, HEAD_BOW, TORSO, HEAD, NO_PART);
    joint(0, 0, 1, HEAD_LEAN, TORSO, HEAD, NO_PART);
    joint(0, 1, 0, HEAD_TURN, TORSO, HEAD, NO_PART);

    glTranslated(0, HEAD_LIFT, 0);
    captureSphere(HEAD, HEAD_RADIUS);
    drawSphere(HEAD_RADIUS);

    for (double eyeX : {EYE_X, -EYE_X}) {
        pushMatrix();
        glTranslated(eyeX, EYE_Y, EYE_Z);
        drawSphere(EYE_RADIUS);
        popMatrix();
    }

    // The hat, with local +z pointing up: brim, then crown. All four disks
    // can show: the brim's (0.5) reach past the head ball (0.5) they sit
    // 0.4 and 0.45 above, and the crown's bottom lies in the brim's top
    // face, where the two meet at equal depth.
    glRotated(-QUARTER_TURN, 1, 0, 0);
    glTranslated(0, 0, BRIM_LIFT);
    drawCylinder(BRIM_HEIGHT, BRIM_RADIUS, BRIM_RADIUS);
    glTranslated(0, 0, BRIM_HEIGHT);
    drawCylinder(CROWN_HEIGHT, CROWN_RADIUS, CROWN_RADIUS);
}

void RobotModel::drawArm(const ArmSide& side)
{
    usePickColorOf(side.upperArm);
    captureSphere(side.upperArm, JOINT_BALL_RADIUS);
    glRotated(side.x * QUARTER_TURN, 0, 1, 0);
    joint(0, 1, 0, side.shoulderX, side.upperArm, side.forearm, NO_PART);
    joint(1, 0, 0, side.shoulderY, side.upperArm, side.forearm, NO_PART);
    joint(0, 0, -1, side.armTwist, side.upperArm, side.forearm, NO_PART);

    drawSphere(JOINT_BALL_RADIUS);
    // The upper arm's end disks (0.2) are centred in joint balls (0.25): the
    // bottom one in the shoulder ball just drawn, the top one in the elbow
    // ball, which the elbow turns about its own centre. A disk through a
    // ball's centre, narrower than the ball, lies inside it at every angle,
    // so in every pose the ball covers it.
    drawCylinder(UPPER_ARM_LENGTH, UPPER_ARM_RADIUS, UPPER_ARM_RADIUS,
                 {JOINT_BALL_RADIUS, JOINT_BALL_RADIUS});

    glTranslated(0, 0, UPPER_ARM_LENGTH);
    pushMatrix();
    drawForearm(side);
    popMatrix();
}

void RobotModel::drawForearm(const ArmSide& side)
{
    usePickColorOf(side.forearm);
    captureSphere(side.forearm, JOINT_BALL_RADIUS);
    joint(1, 0, 0, side.elbow, side.forearm, side.claw, NO_PART);

    drawSphere(JOINT_BALL_RADIUS);
    // The forearm's end disks, 0.2 at the elbow and 0.19 at the wrist, are
    // centred in the elbow ball just drawn and the wrist ball (0.25 each),
    // which the claw's twist turns about its own centre: covered in every
    // pose, as the upper arm's are.
    drawCylinder(FOREARM_LENGTH, FOREARM_ELBOW_RADIUS, FOREARM_WRIST_RADIUS,
                 {JOINT_BALL_RADIUS, JOINT_BALL_RADIUS});

    glTranslated(0, 0, FOREARM_LENGTH);
    drawClaw(side);
}

void RobotModel::drawClaw(const ArmSide& side)
{
    usePickColorOf(side.claw);
    captureSphere(side.claw, JOINT_BALL_RADIUS);
    drawSphere(JOINT_BALL_RADIUS);

    // The claw controls turn the fingers but are no joints of the body.
    glRotated(controlValue(side.clawTwist), 0, 0, 1);
    beginNode(controls[side.clawTwist].name);
    double open = controlValue(side.clawOpen);
    for (int finger = 0; finger < FINGERS; ++finger) {
        glRotated(FULL_TURN / FINGERS, 0, 0, 1);
        pushMatrix();
        glTranslated(0, FINGER_BASE, 0);
        glRotated(open, -1, 0, 0);
        beginNode(partNodeName(side.clawOpen, 2 * finger + 1));
        // The finger's top disk (0.05) is centred in its knuckle ball (0.07),
        // covered at any bend. Its root disk is drawn: it is centred 0.2
        // from the wrist ball's centre, and with the claw closed its rim
        // reaches 0.2 + 0.05 = 0.25, the ball's own radius, outside the
        // ball's drawn faces.
        drawCylinder(FINGER_LENGTH, FINGER_RADIUS, FINGER_RADIUS, {0, KNUCKLE_RADIUS});
        glTranslated(0, 0, FINGER_LENGTH);
        drawSphere(KNUCKLE_RADIUS);
        // Closed, the tips bend inward; open, they run straight.
        glRotated((OPEN_CLAW - open) * CLOSED_TIP_BEND / OPEN_CLAW, 1, 0, 0);
        beginNode(partNodeName(side.clawOpen, 2 * finger + 2));
        // The fingertip's base disk (0.05) is centred in the knuckle ball
        // (0.07) just drawn, which the bend turns about its centre: covered.
        drawCylinder(FINGERTIP_LENGTH, FINGER_RADIUS, 0, {KNUCKLE_RADIUS, 0});
        popMatrix();
    }
}

void RobotModel::drawBall(const Ball& ball)
{
    // Undo the base translation so the ball shows where it collides.
    pushMatrix();
    glTranslatef(float(ball.position[0]), float(ball.position[1] - BASE_HEIGHT),
                 float(ball.position[2]));
    setShininess(128);
    setDiffuseColor(0, 1, 1);
    setSpecularColor(1, 1, 1);
    drawSphere(ball.radius);
    popMatrix();
}
