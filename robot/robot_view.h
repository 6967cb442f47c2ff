// The robot's window view: the model view widget that draws the robot in
// the pose its controls hold, writes back what the animation step moved,
// and prints the pose at each mouse release.
#pragma once

#include "robot/robot_model.h"
#include "viewing/modeler_view.h"

class RobotView : public ModelerView {
public:
    RobotView(int x, int y, int w, int h, const char* label);
    ~RobotView() override;

    void draw() override;
    void mouseReleased() override;

    // One animation step on the controls the view is handed, with a
    // drawing of the balls (or none), its values given back to them.
    void animationStep(const BallDrawer& drawBall);

    // The control values the view is handed, as a pose (the camera is the
    // view's).
    Pose shownPose() const;

    RobotModel robot;

private:
    // The onion skin's poses (ModelerView::ghostPoses), faint.
    void drawGhosts();
    RobotModel ghostRobot;

    // Gives the controls the values of `pose` that differ from theirs.
    void showPose(const Pose& pose);
};

ModelerView* createRobotView(int x, int y, int w, int h, const char* label);
