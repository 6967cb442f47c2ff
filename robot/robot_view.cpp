#include "robot/robot_view.h"

#include <GL/gl.h>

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
    if (drawsGhosts())
        drawGhosts();
    drawFilmFrameOver();
}

// Each ghost blended a quarter over what is drawn, behind the robot where
// it is behind it; a robot model of their own keeps the shown robot's
// joint and sphere records, which picking and the animation read.
void RobotView::drawGhosts()
{
    const float GHOST_ALPHA = 0.25f;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendColor(0, 0, 0, GHOST_ALPHA);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    glDepthMask(GL_FALSE);
    RobotModel::Drawing still;
    still.measuring = true;
    for (Pose ghost : ghostPoses) {
        ghost.controls.resize(NUM_CONTROLS, 0.0);
        ghostRobot.draw(ghost, still);
    }
    glPopAttrib();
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
