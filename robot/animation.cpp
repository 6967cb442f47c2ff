#include "robot/animation.h"

#include <cmath>

namespace {

const double VELOCITY_DECAY = 0.94;
const double GRAVITY = 0.05;
// Balls farther than this from the origin leave the game.
const double RETIRE_DISTANCE = 20;
const double THROW_CIRCLE_RADIUS = 10;
const double THROW_HEIGHT = 4;
const double THROW_UPWARD_SPEED = 0.4;
const double RANDOM_MAX = 32767;

// With the robot's own pi of 3.14, multiplied out left to right.
double degreesToRadians(double degrees)
{
    return degrees * 6.28 / 360;
}

// When `ball` overlaps the sphere at `center`, moves it just out, takes
// away its velocity along the contact normal and hands that component back
// in `normalVelocity`. Exactly coincident centres have no normal, so the
// pair is skipped.
bool separate(Ball& ball, const Vec3d& center, double otherRadius, Vec3d& normalVelocity)
{
    Vec3d d = ball.position - center;
    double distance = d.length();
    double reach = ball.radius + otherRadius;
    if (distance >= reach || distance == 0)
        return false;
    d.normalize();
    ball.position += d * (reach - distance);
    normalVelocity = d * dot(d, ball.velocity);
    ball.velocity -= normalVelocity;
    return true;
}

}  // namespace

void applyPulls(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS])
{
    pushPart(parts, joints, HEAD, Vec3d(0, 0.005, 0));
    pushPart(parts, joints, LEFT_UPPER_ARM, Vec3d(0, 0.01, 0));
    pushPart(parts, joints, RIGHT_UPPER_ARM, Vec3d(0, 0.01, 0));
    pushPart(parts, joints, LEFT_CLAW, Vec3d(0, -0.01, 0));
    pushPart(parts, joints, RIGHT_CLAW, Vec3d(0, -0.01, 0));
}

void stepJoints(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS],
                double controlValues[NUM_JOINTS])
{
    for (int i = 0; i < NUM_JOINTS; ++i) {
        JointRecord& j = joints[i];
        if (!j.inUse)
            continue;
        j.value = controlValues[i] + j.velocity;
        if (j.value > j.max || j.value < j.min) {
            const BodyPart& child = parts[j.childPart];
            Vec3d acc = cross(j.axis, child.center - j.root);
            // With no lever arm there is nothing to pass on, and the
            // velocity keeps its sign; the clamp below holds the joint.
            if (acc.length() != 0) {
                acc.normalize();
                double s = std::tan(degreesToRadians(j.velocity)) *
                           (child.center - parts[j.mountPart].center).length();
                acc = acc * s;
                // Only joints of lower index feel this, from the next step on.
                pushPart(parts, joints, j.mountPart, acc / 2);
                j.velocity = -j.velocity / 2;
            }
        }
        // The record keeps the unclamped sum; the control is clamped as its
        // slider will hold it.
        controlValues[i] = std::fmin(std::fmax(j.value, j.min), j.max);
        j.velocity *= VELOCITY_DECAY;
    }
}

void moveBall(Ball& ball)
{
    ball.position += ball.velocity;
    ball.velocity[1] -= GRAVITY;
}

void collideBall(Ball balls[NUM_BALLS], int b, BodyPart parts[NUM_PARTS],
                 JointRecord joints[NUM_JOINTS])
{
    Ball& ball = balls[b];
    // Retired, but it still collides in this step.
    if (ball.position.length() > RETIRE_DISTANCE)
        ball.active = false;

    Vec3d normalVelocity;
    for (int o = 0; o < NUM_PARTS; ++o)
        if (separate(ball, parts[o].center, parts[o].radius, normalVelocity))
            pushPart(parts, joints, o, normalVelocity);

    for (int o = 0; o < NUM_BALLS; ++o) {
        if (o == b || !balls[o].active)
            continue;
        if (separate(ball, balls[o].position, balls[o].radius, normalVelocity))
            balls[o].velocity += normalVelocity;
    }
}

void throwBall(Ball& ball, RandomSource& random)
{
    if (random.next() % 3 != 0)
        return;
    double angle = degreesToRadians(random.next() % 360);
    ball.active = true;
    double height = random.next() / RANDOM_MAX * THROW_HEIGHT;
    ball.position = Vec3d(THROW_CIRCLE_RADIUS * std::cos(angle), height,
                          THROW_CIRCLE_RADIUS * std::sin(angle));
    // Up to half a radian either side of the vertical axis.
    angle = angle + random.next() / RANDOM_MAX * 1 - 0.5;
    double speed = (random.next() % 10) / 20.0 + 0.4;
    ball.velocity = Vec3d(-speed * std::cos(angle), THROW_UPWARD_SPEED, -speed * std::sin(angle));
    ball.radius = (random.next() % 10) / 10.0 + 0.5;
}

void stepAnimation(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS], Ball balls[NUM_BALLS],
                   RandomSource& random, double controlValues[NUM_JOINTS],
                   const BallDrawer& drawBall)
{
    applyPulls(parts, joints);
    stepJoints(parts, joints, controlValues);
    for (int b = 0; b < NUM_BALLS; ++b) {
        Ball& ball = balls[b];
        if (ball.active) {
            moveBall(ball);
            // Between the move and the collisions, where the ball is seen.
            drawBall(ball);
            collideBall(balls, b, parts, joints);
        } else {
            throwBall(ball, random);
        }
    }
}
