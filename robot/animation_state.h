// Everything an animation step reads and changes: the robot's parts, joints,
// balls and random source, and the control values the sliders hold. Saved
// before a step and restored after it, the same step can be drawn twice.
#pragma once

#include "robot/animation.h"
#include "robot/body.h"
#include "robot/control_index.h"
#include "robot/random_source.h"

class ModelerApplication;
class RobotView;

struct AnimationState {
    BodyPart parts[NUM_PARTS];
    JointRecord joints[NUM_JOINTS];
    Ball balls[NUM_BALLS];
    RandomSource random;
    double values[NUM_CONTROLS];
};

AnimationState saveAnimationState(const RobotView& view, ModelerApplication& app);

void restoreAnimationState(const AnimationState& state, RobotView& view, ModelerApplication& app);
