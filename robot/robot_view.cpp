#include "robot/robot_view.h"

#include <FL/gl.h>

#include <cstdio>

#include "app/modeler_application.h"
#include "draw/draw_settings.h"
#include "draw/primitives.h"
#include "robot/pose_line.h"
#include "robot/robot_controls.h"

namespace {

// The base of the torso stands this high above the origin.
const double BASE_HEIGHT = 2;
const unsigned char NO_CONTROL = 255;
const int FINGERS = 8;

double controlValue(int index)
{
    return ModelerApplication::Instance()->GetControlValue(index);
}

}  // namespace

const RobotView::ArmSide RobotView::LEFT_ARM = {1, 4, 6, -90, 6, 7, 8, 12, 15, 14};
const RobotView::ArmSide RobotView::RIGHT_ARM = {2, 5, 7, 90, 9, 10, 11, 13, 17, 16};

RobotView::RobotView(int x, int y, int w, int h, const char* label)
    : ModelerView(x, y, w, h, label), parts(), joints(), balls()
{
}

RobotView::~RobotView() = default;

ModelerView* createRobotView(int x, int y, int w, int h, const char* label)
{
    return new RobotView(x, y, w, h, label);
}

void RobotView::draw()
{
    ModelerView::draw();
    glPushMatrix();
    glTranslated(0, BASE_HEIGHT, 0);
    glPushMatrix();
    drawTorso();
    glPopMatrix();
    // After the body, so the step works on the pose captured in this draw.
    if (ModelerApplication::Instance()->IsAnimating())
        animationStep();
    glPopMatrix();
}

void RobotView::mouseReleased()
{
    double values[NUM_CONTROLS];
    for (int i = 0; i < NUM_CONTROLS; ++i)
        values[i] = controlValue(i);
    std::fputs(formatPoseLine(values).c_str(), stdout);
    // A pipe reading the poses sees each line at once.
    std::fflush(stdout);
}

void RobotView::captureJoint(double axisX, double axisY, double axisZ, int controlIndex,
                             int mountPart, int childPart, int secondChildPart)
{
    double mtx[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mtx);
    recordJoint(parts, joints, mtx, axisX, axisY, axisZ, controlIndex, mountPart, childPart,
                secondChildPart, controls[controlIndex].min, controls[controlIndex].max,
                controlValue(controlIndex));
}

void RobotView::captureSphere(int part, double radius)
{
    double mtx[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mtx);
    recordSphere(parts, mtx, part, radius);
}

void RobotView::pushPart(int part, Vec3d displacement)
{
    ::pushPart(parts, joints, part, displacement);
}

void RobotView::animationStep()
{
    applyPulls(parts, joints);

    ModelerApplication* app = ModelerApplication::Instance();
    double values[NUM_JOINTS];
    for (int i = 0; i < NUM_JOINTS; ++i)
        values[i] = app->GetControlValue(i);
    // A rebound only pushes joints of lower index, which have already
    // moved, so stepping them all at once reads and writes the same values
    // as stepping one at a time.
    stepJoints(parts, joints, values);
    for (int i = 0; i < NUM_JOINTS; ++i)
        if (joints[i].inUse)
            app->SetControlValue(i, values[i]);

    for (int b = 0; b < NUM_BALLS; ++b) {
        Ball& ball = balls[b];
        if (ball.active) {
            moveBall(ball);
            drawBall(ball);
            collideBall(balls, b, parts, joints);
        } else {
            throwBall(ball, random);
        }
    }
}

void RobotView::joint(double axisX, double axisY, double axisZ, int controlIndex,
                      int mountPart, int childPart, int secondChildPart)
{
    // The capture must see the frame in which the rotation happens.
    captureJoint(axisX, axisY, axisZ, controlIndex, mountPart, childPart, secondChildPart);
    glRotated(controlValue(controlIndex), axisX, axisY, axisZ);
}

void RobotView::drawTorso()
{
    // The one material of the whole robot.
    setAmbientColor(0.4f, 0, 0);
    setDiffuseColor(0.9f, 0.8f, 0);
    setSpecularColor(1, 1, 1);
    setShininess(64);

    setPickColor(0, 1, 2);
    captureSphere(0, 0.5);
    joint(0, 1, 0, 0, 0, 1, 2);
    joint(1, 0, 0, 1, 0, 1, 2);
    joint(0, 0, 1, 2, 0, 1, 2);

    // A wedge 0.5 deep: its edge along z at the pivot, its top from x = -1
    // to 1 at height 2.
    drawTriangle(0, 0, 0.25, 1, 2, 0.25, -1, 2, 0.25);
    drawTriangle(0, 0, -0.25, 1, 2, -0.25, -1, 2, -0.25);
    drawTriangle(0, 0, 0.25, 0, 0, -0.25, 1, 2, 0.25);
    drawTriangle(0, 0, 0.25, 0, 0, -0.25, -1, 2, 0.25);
    drawTriangle(-1, 2, 0.25, 0, 0, -0.25, -1, 2, -0.25);
    drawTriangle(1, 2, 0.25, 0, 0, -0.25, 1, 2, -0.25);
    drawTriangle(1, 2, 0.25, 1, 2, -0.25, -1, 2, -0.25);
    drawTriangle(-1, 2, -0.25, -1, 2, 0.25, 1, 2, 0.25);

    // The bow on the chest: two flattened cones meeting at their tips.
    glPushMatrix();
    glTranslated(0, 1.7, 0.25);
    glScaled(1, 1, 0.1);
    glRotated(90, 0, 1, 0);
    drawCylinder(0.25, 0, 0.125);
    glRotated(180, 0, 1, 0);
    drawCylinder(0.25, 0, 0.125);
    glPopMatrix();

    glPushMatrix();
    glTranslated(0, 2, 0);
    drawHead();
    glPopMatrix();

    glPushMatrix();
    glTranslated(-1.1, 1.7, 0);
    drawArm(LEFT_ARM);
    glPopMatrix();

    glPushMatrix();
    glTranslated(1.1, 1.7, 0);
    drawArm(RIGHT_ARM);
    glPopMatrix();
}

void RobotView::drawHead()
{
    setPickColor(3, 4, 5);
    joint(1, 0, 0, 4, 0, 3, NO_PART);
    joint(0, 0, 1, 5, 0, 3, NO_PART);
    joint(0, 1, 0, 3, 0, 3, NO_PART);

    glTranslated(0, 0.5, 0);
    captureSphere(3, 0.5);
    drawSphere(0.5);

    glPushMatrix();
    glTranslated(0.2, 0.1, 0.4);
    drawSphere(0.1);
    glPopMatrix();
    glPushMatrix();
    glTranslated(-0.2, 0.1, 0.4);
    drawSphere(0.1);
    glPopMatrix();

    // The hat, with local +z pointing up: brim, then crown.
    glRotated(-90, 1, 0, 0);
    glTranslated(0, 0, 0.4);
    drawCylinder(0.05, 0.5, 0.5);
    glTranslated(0, 0, 0.05);
    drawCylinder(0.5, 0.25, 0.25);
}

void RobotView::drawArm(const ArmSide& side)
{
    setPickColor(side.shoulderX, side.shoulderY, NO_CONTROL);
    captureSphere(side.upperArmPart, 0.25);
    glRotated(side.turn, 0, 1, 0);
    joint(0, 1, 0, side.shoulderX, side.upperArmPart, side.forearmPart, NO_PART);
    joint(1, 0, 0, side.shoulderY, side.upperArmPart, side.forearmPart, NO_PART);
    joint(0, 0, -1, side.armTwist, side.upperArmPart, side.forearmPart, NO_PART);

    drawSphere(0.25);
    drawCylinder(1.5, 0.2, 0.2);

    glTranslated(0, 0, 1.5);
    glPushMatrix();
    drawForearm(side);
    glPopMatrix();
}

void RobotView::drawForearm(const ArmSide& side)
{
    setPickColor(side.armTwist, side.elbow, NO_CONTROL);
    captureSphere(side.forearmPart, 0.25);
    joint(1, 0, 0, side.elbow, side.forearmPart, side.clawPart, NO_PART);

    drawSphere(0.25);
    drawCylinder(1.2, 0.2, 0.19);

    glTranslated(0, 0, 1.2);
    drawClaw(side);
}

void RobotView::drawClaw(const ArmSide& side)
{
    setPickColor(side.clawTwist, side.clawOpen, NO_CONTROL);
    captureSphere(side.clawPart, 0.25);
    drawSphere(0.25);

    // The claw controls turn the fingers but are no joints of the body.
    glRotated(controlValue(side.clawTwist), 0, 0, 1);
    double open = controlValue(side.clawOpen);
    for (int finger = 0; finger < FINGERS; ++finger) {
        glRotated(360.0 / FINGERS, 0, 0, 1);
        glPushMatrix();
        glTranslated(0, 0.2, 0);
        glRotated(open, -1, 0, 0);
        drawCylinder(0.4, 0.05, 0.05);
        glTranslated(0, 0, 0.4);
        drawSphere(0.07);
        // Closed, the tips bend 30 degrees inward; open, they run straight.
        glRotated((90 - open) * 30 / 90, 1, 0, 0);
        drawCylinder(0.3, 0.05, 0);
        glPopMatrix();
    }
}

void RobotView::drawBall(const Ball& ball)
{
    // Undo the base translation so the ball shows where it collides.
    glPushMatrix();
    glTranslatef(float(ball.position[0]), float(ball.position[1] - BASE_HEIGHT),
                 float(ball.position[2]));
    setShininess(128);
    setDiffuseColor(0, 1, 1);
    setSpecularColor(1, 1, 1);
    drawSphere(ball.radius);
    glPopMatrix();
}
