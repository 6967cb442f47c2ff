// The ball-throwing animation: one step (stepAnimation) and its phases: constant
// pulls, joint integration with rebounds at the limits, and three balls
// thrown at the robot. All quantities are per step.
#pragma once

#include <functional>

#include "robot/body.h"
#include "robot/random_source.h"

const int NUM_BALLS = 3;

struct Ball {
    Vec3d position;
    Vec3d velocity;
    double radius;
    bool active;
};

// Phase 1: head and shoulders pulled up, claws down.
void applyPulls(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS]);

// Phase 2: every joint in use moves by its velocity from controlValues[i],
// rebounds past a limit, and decays. controlValues[i] comes back clamped to
// the joint's range, as the slider will hold it.
void stepJoints(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS],
                double controlValues[NUM_JOINTS]);

// Phase 3, for an active ball b: the move and gravity (before it is drawn)...
void moveBall(Ball& ball);
// ...then, after drawing, retirement past distance 20 and the collisions
// with the body parts and the other active balls.
void collideBall(Ball balls[NUM_BALLS], int b, BodyPart parts[NUM_PARTS],
                 JointRecord joints[NUM_JOINTS]);

// Phase 3, for an inactive ball: a throw with probability 1/3.
void throwBall(Ball& ball, RandomSource& random);

// Draws an active ball after its move, before its collisions; a caller that
// shows nothing passes one that does nothing.
using BallDrawer = std::function<void(const Ball&)>;

// One whole step on the records the latest draw captured, the three phases
// in order: the pulls, the joints (controlValues in and out as stepJoints
// takes them), then each ball moved, drawn and collided, or thrown.
void stepAnimation(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS], Ball balls[NUM_BALLS],
                   RandomSource& random, double controlValues[NUM_JOINTS],
                   const BallDrawer& drawBall);
