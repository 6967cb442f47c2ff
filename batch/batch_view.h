// The robot made ready to draw with no window: an off-screen context of
// the picture's size current, the robot in the pose read, its camera, the
// quality and the draw mode set. Nothing of the windows is made.
#pragma once

#include <string>

#include "batch/frame_outputs.h"
#include "batch/options.h"
#include "robot/animation_state.h"
#include "robot/robot_model.h"
#include "viewing/camera.h"
#include "viewing/offscreen_context.h"
#include "viewing/pose.h"

// Mesa's software renderer holds buffers up to 4096 x 4096.
const int MOST_TILE_SIDE = 4096;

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
    // What a step changes, to draw the same step again once it is put back.
    AnimationState state() const { return {robot, pose}; }
    void restore(const AnimationState& state)
    {
        robot = state.robot;
        pose = state.pose;
    }

    OffscreenContext context;
    RobotModel robot;
    // The control values drawn; the camera drawn is `camera`.
    Pose pose;
    Camera camera;
    // The whole frame drawn, at the antialiasing factor times the picture.
    int width = 1;
    int height = 1;
    // A frame past the renderer's buffer is drawn in tiles of at most this
    // side, each a whole number of the picture's pixels; the buffer is
    // tileWidth x tileHeight, and the tile drawn has its corner at
    // (tileLeft, tileBottom) of the frame.
    int mostTileSide = MOST_TILE_SIDE;
    int tileWidth = 1;
    int tileHeight = 1;
    int tileLeft = 0;
    int tileBottom = 0;
    bool animating = false;

    bool tiled() const { return tileWidth < width || tileHeight < height; }

private:
    void drawFrame(const RobotModel::Drawing& drawing);
    bool contextSetUp = false;
};

// Prepares `batch` for what `options` and `outputs` ask. False on a
// failure, with its line ("NAME: reason") in `failure`, or an empty one
// when the position file's reader has already said which file.
bool prepareView(const Options& options, const FrameOutputs& outputs, BatchView& batch,
                 std::string& failure);
