// The robot: draws its body from its control values, captures joints and
// collision spheres while drawing, and runs the animation step.
#pragma once

#include "robot/animation.h"
#include "robot/body.h"
#include "robot/random_source.h"
#include "viewing/modeler_view.h"

class RobotView : public ModelerView {
public:
    RobotView(int x, int y, int w, int h, const char* label);
    ~RobotView() override;

    void draw() override;
    // What a draw does to the robot and its animation, with no shape drawn
    // and nothing cleared: the steps before the first frame a run writes,
    // which must leave the same numbers and random draws as drawn steps.
    void stepWithoutDrawing();
    void mouseReleased() override;

    void captureJoint(double axisX, double axisY, double axisZ, int controlIndex,
                      int mountPart, int childPart, int secondChildPart);
    void captureSphere(int part, double radius);
    void pushPart(int part, Vec3d displacement);
    // One animation step on the controls the sliders hold, drawing each
    // ball in flight where it collides.
    void animationStep();
    // The same step with another drawing of the balls (or none).
    void animationStep(const BallDrawer& drawBall);

    BodyPart parts[NUM_PARTS];
    JointRecord joints[NUM_JOINTS];
    Ball balls[NUM_BALLS];
    RandomSource random;

private:
    // Which body parts and controls one side of the robot uses.
    struct ArmSide {
        double x;  // -1 for the left side, 1 for the right
        BodyPartIndex upperArm, forearm, claw;
        ControlIndex shoulderX, shoulderY, armTwist, elbow, clawTwist, clawOpen;
    };
    static const ArmSide LEFT_ARM;
    static const ArmSide RIGHT_ARM;

    // Issues the pick colour that the control parts give `part`.
    void usePickColorOf(BodyPartIndex part);
    // Captures joint `controlIndex`, then rotates by its control value.
    void joint(double axisX, double axisY, double axisZ, int controlIndex,
               int mountPart, int childPart, int secondChildPart);
    // The robot and, while animating, its step, under the view's set-up.
    void drawRobot();
    // Each draws into the current model-view matrix and leaves it changed;
    // the caller brackets them.
    void drawTorso();
    void drawHead();
    void drawArm(const ArmSide& side);
    void drawForearm(const ArmSide& side);
    void drawClaw(const ArmSide& side);
    void drawBall(const Ball& ball);
};

ModelerView* createRobotView(int x, int y, int w, int h, const char* label);
