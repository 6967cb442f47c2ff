// The robot with no window: draws its body in a pose it is given into the
// current context, under the frame set-up (viewing/frame_setup.h), captures
// joints and collision spheres while drawing, and runs the animation step,
// which gives back the pose it moved to. The window's view and the command
// line each hold one.
#pragma once

#include "robot/animation.h"
#include "robot/body.h"
#include "robot/control_index.h"
#include "robot/random_source.h"
#include "viewing/pose.h"

class RobotModel {
public:
    RobotModel();

    // What one draw is for.
    struct Drawing {
        // One animation step after the body, on the pose captured in it.
        bool animating = false;
        // Measuring the space the robot takes: the balls are left out and
        // nothing moves.
        bool measuring = false;
    };

    // The robot in `pose`, whose controls are NUM_CONTROLS values; an
    // animation step leaves its values in `pose`.
    void draw(Pose& pose, const Drawing& drawing);
    // What a draw does to the robot and its animation, with no shape drawn
    // and nothing cleared: the steps before the first frame a run writes,
    // which must leave the same numbers and random draws as drawn steps.
    void stepWithoutDrawing(Pose& pose, bool animating);

    void pushPart(int part, Vec3d displacement);
    // One animation step on the controls of `pose`, drawing each ball in
    // flight where it collides...
    void animationStep(Pose& pose);
    // ...or with another drawing of the balls (or none).
    void animationStep(Pose& pose, const BallDrawer& drawBall);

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

    // The value of control `index` in the pose being drawn.
    double controlValue(int index) const { return (*pose).controls[index]; }
    void captureJoint(double axisX, double axisY, double axisZ, int controlIndex,
                      int mountPart, int childPart, int secondChildPart);
    void captureSphere(int part, double radius);
    // Issues the pick colour that the control parts give `part` to the
    // draw's target (draw/draw_target.h), which draws it only when picking.
    void usePickColorOf(BodyPartIndex part);
    // Captures joint `controlIndex`, then rotates by its control value.
    void joint(double axisX, double axisY, double axisZ, int controlIndex,
               int mountPart, int childPart, int secondChildPart);
    // The robot and, while animating, its step, under the frame set-up.
    void drawRobot();
    // Each draws into the current model-view matrix and leaves it changed;
    // the caller brackets them.
    void drawTorso();
    void drawHead();
    void drawArm(const ArmSide& side);
    void drawForearm(const ArmSide& side);
    void drawClaw(const ArmSide& side);
    void drawBall(const Ball& ball);

    // The pose and the drawing of the draw under way.
    Pose* pose = nullptr;
    const Drawing* drawing = nullptr;
};
