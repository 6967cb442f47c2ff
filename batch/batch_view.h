// The robot made ready to draw with no window: an off-screen context of
// the picture's size current, the robot in the pose read, its camera, the
// quality and the draw mode set. Nothing of the windows is made.
#pragma once

#include <string>

#include "batch/frame_outputs.h"
#include "batch/options.h"
#include "robot/robot_model.h"
#include "viewing/camera.h"
#include "viewing/offscreen_context.h"
#include "viewing/pose.h"

struct BatchView {
    // One frame in the context: the frame set-up, the robot in `pose`, and
    // while animating its step, which moves `pose`.
    void draw();
    // A frame drawn is the context's first no more: the next keep its
    // set-up and the surfaces compiled in it, as the window's do.
    void markContextSetUp() { contextSetUp = true; }
    // One animation step with no shape drawn (RobotModel::stepWithoutDrawing).
    void stepWithoutDrawing();
    // Frame All on the robot as it stands; false when it drew nothing.
    bool frameModel();

    OffscreenContext context;
    RobotModel robot;
    // The control values drawn; the camera drawn is `camera`.
    Pose pose;
    Camera camera;
    int width = 1;
    int height = 1;
    bool animating = false;

private:
    void drawFrame(const RobotModel::Drawing& drawing);
    bool contextSetUp = false;
};

// Prepares `batch` for what `options` and `outputs` ask. False on a
// failure, with its line ("NAME: reason") in `failure`, or an empty one
// when the position file's reader has already said which file.
bool prepareView(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                 std::string& failure);
