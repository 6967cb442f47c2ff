#include "robot/robot_view.h"

#include <cstdio>

#include "robot/control_parts.h"
#include "robot/pose_line.h"
#include "viewing/camera_pose.h"

RobotView::RobotView(int x, int y, int w, int h, const char* label)
    : ModelerView(x, y, w, h, label)
{
    dragRule = robotDragRule();
}

RobotView::~RobotView() = default;

ModelerView* createRobotView(int x, int y, int w, int h, const char* label)
{
    return new RobotView(x, y, w, h, label);
}

void RobotView::draw()
{
    ModelerView::draw();
    Pose pose = shownPose();
    RobotModel::Drawing drawing;
    drawing.animating = controlAccess.animating != nullptr && controlAccess.animating();
    drawing.measuring = measuring;
    robot.draw(pose, drawing);
    showPose(pose);
    drawFilmFrameOver();
}

void RobotView::mouseReleased()
{
    const Pose pose = shownPose();
    std::fputs(formatPoseLine(pose.controls.data()).c_str(), stdout);
    // A pipe reading the poses sees each line at once.
    std::fflush(stdout);
}

void RobotView::animationStep(const BallDrawer& drawBall)
{
    Pose pose = shownPose();
    robot.animationStep(pose, drawBall);
    showPose(pose);
}

Pose RobotView::shownPose() const
{
    Pose pose;
    pose.camera = poseOf(camera);
    pose.controls.assign(NUM_CONTROLS, 0.0);
    for (int i = 0; i < NUM_CONTROLS && i < controlAccess.count; ++i)
        pose.controls[i] = controlAccess.value(i);
    return pose;
}

void RobotView::showPose(const Pose& pose)
{
    for (int i = 0; i < NUM_CONTROLS && i < controlAccess.count; ++i)
        if (pose.controls[i] != controlAccess.value(i))
            controlAccess.setValue(i, pose.controls[i]);
}
