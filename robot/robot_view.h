// The robot: draws its body from the 18 control values, captures joints and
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
    void mouseReleased() override;

    void captureJoint(double axisX, double axisY, double axisZ, int controlIndex,
                      int mountPart, int childPart, int secondChildPart);
    void captureSphere(int part, double radius);
    void pushPart(int part, Vec3d displacement);
    void animationStep();

    BodyPart parts[NUM_PARTS];
    JointRecord joints[NUM_JOINTS];
    Ball balls[NUM_BALLS];
    RandomSource random;

private:
    void drawTorso();
    void drawHead();
    void drawLeftArm();
    void drawRightArm();
    void drawLeftForearm();
    void drawRightForearm();
    void drawLeftClaw();
    void drawRightClaw();
    void drawBall(const Ball& ball);
};

ModelerView* createRobotView(int x, int y, int w, int h, const char* label);
