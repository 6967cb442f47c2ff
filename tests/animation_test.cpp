#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "robot/animation.h"
#include "tests/support/left_side_rig.h"
#include "tests/support/physics_checks.h"

namespace {

bool finite(const Vec3d& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

Ball activeBall(Vec3d position, Vec3d velocity, double radius)
{
    Ball ball = {};
    ball.position = position;
    ball.velocity = velocity;
    ball.radius = radius;
    ball.active = true;
    return ball;
}

// ---------------------------------------------------------------------------
// Throws
// ---------------------------------------------------------------------------

struct ThrowCase {
    int draws[6];
    Vec3d position;
    Vec3d velocity;
    double radius;
};

TEST(ThrowBall, PlacesTheBallFromSixDrawsInOrder)
{
    const double a90 = 90 * 6.28 / 360, a359 = 359 * 6.28 / 360;
    const ThrowCase cases[] = {
        // Angle 0 on the circle, the jitter at its lowest, slowest, smallest.
        {{0, 0, 0, 0, 0, 0},
         Vec3d(10, 0, 0), Vec3d(-0.4 * std::cos(-0.5), 0.4, -0.4 * std::sin(-0.5)), 0.5},
        // Every draw reduced by its modulus; the jitter at its highest.
        {{3, 450, 32767, 32767, 19, 29},
         Vec3d(10 * std::cos(a90), 4, 10 * std::sin(a90)),
         Vec3d(-0.85 * std::cos(a90 + 0.5), 0.4, -0.85 * std::sin(a90 + 0.5)), 1.4},
        {{32766, 359, 16384, 8192, 5, 3},
         Vec3d(10 * std::cos(a359), 16384 / 32767.0 * 4, 10 * std::sin(a359)),
         Vec3d(-0.65 * std::cos(a359 + 8192 / 32767.0 - 0.5), 0.4,
               -0.65 * std::sin(a359 + 8192 / 32767.0 - 0.5)),
         0.8},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.draws[1]);
        RandomSource random;
        for (int r : c.draws)
            random.feed(r);
        random.feed(77);  // the next draw, untouched by the throw
        Ball ball = {};

        throwBall(ball, random);

        EXPECT_TRUE(ball.active);
        expectVec(ball.position, c.position[0], c.position[1], c.position[2]);
        expectVec(ball.velocity, c.velocity[0], c.velocity[1], c.velocity[2]);
        EXPECT_DOUBLE_EQ(ball.radius, c.radius);
        EXPECT_EQ(random.next(), 77);
    }
}

TEST(ThrowBall, FirstDrawNotAMultipleOfThreeThrowsNothingAndUsesOneDraw)
{
    for (int first : {1, 2, 32767}) {
        SCOPED_TRACE(first);
        RandomSource random;
        random.feed(first);
        random.feed(0);
        Ball ball = {};
        ball.position = Vec3d(30, 1, 2);
        ball.radius = 0.7;

        throwBall(ball, random);

        EXPECT_FALSE(ball.active);
        expectVec(ball.position, 30, 1, 2);
        EXPECT_EQ(ball.radius, 0.7);
        EXPECT_EQ(random.next(), 0);
    }
}

TEST(RandomSource, StartsFromAFixedStateAndReturnsFedValuesFirst)
{
    RandomSource a, b;
    b.feed(5);
    b.feed(40000);
    EXPECT_EQ(b.next(), 5);
    EXPECT_EQ(b.next(), 40000);
    // The classic generator from state 1.
    for (int expected : {16838, 5758, 10113, 17515, 31051}) {
        EXPECT_EQ(a.next(), expected);
        EXPECT_EQ(b.next(), expected);
    }
    int lowest = 32767, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        int r = a.next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 10);
    EXPECT_GT(highest, 32757);
}

// ---------------------------------------------------------------------------
// Balls in flight
// ---------------------------------------------------------------------------

TEST(MoveBall, MovesByTheOldVelocityThenAddsGravity)
{
    Ball ball = activeBall(Vec3d(1, 2, 3), Vec3d(0.5, 0.4, -0.25), 1);
    moveBall(ball);
    expectVec(ball.position, 1.5, 2.4, 2.75);
    expectVec(ball.velocity, 0.5, 0.35, -0.25);
}

// One body part with one joint: the head on its neck at (0, 4, 0), turned
// about x by joint 4 ("Head Bow") and about z by joint 5 ("Head Lean").
class CollisionTest : public testing::Test {
protected:
    void SetUp() override
    {
        parts[3].center = Vec3d(0, 4.5, 0);
        parts[3].radius = 0.5;
        addJoint(parts, joints, 4, Vec3d(1, 0, 0), Vec3d(0, 4, 0), 0, 3, -45, 45);
        addJoint(parts, joints, 5, Vec3d(0, 0, 1), Vec3d(0, 4, 0), 0, 3, -45, 45);
        // The other parts, far from where the balls fly.
        for (int p : {0, 1, 2, 4, 5, 6, 7})
            parts[p].center = Vec3d(0, -50, 0);
    }

    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
    Ball balls[NUM_BALLS] = {};
};

struct HitCase {
    double velocityZ;
    double bowShare;  // what joint 4 takes of the push (0, 0, velocityZ)
};

TEST_F(CollisionTest, BallLeavesThePartKeepsNoNormalVelocityAndPushesIt)
{
    // Approaching, the whole push is a negative share; receding, it is
    // capped at 0.1.
    const HitCase cases[] = {{-0.2, -0.2}, {0.3, 0.1}};
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.velocityZ);
        joints[4].velocity = 0;
        balls[0] = activeBall(Vec3d(0, 4.5, 1), Vec3d(0.3, 0, c.velocityZ), 1);

        collideBall(balls, 0, parts, joints);

        EXPECT_TRUE(balls[0].active);
        expectVec(balls[0].position, 0, 4.5, 1.5);  // just touching
        expectVec(balls[0].velocity, 0.3, 0, 0);
        EXPECT_DOUBLE_EQ(joints[4].velocity, std::atan2(c.bowShare, 0.5) * DEGREES_PER_RADIAN);
        EXPECT_EQ(joints[5].velocity, 0);
    }
}

TEST_F(CollisionTest, BallsThatDoNotOverlapAreLeftAlone)
{
    // Exactly touching is not overlapping.
    balls[0] = activeBall(Vec3d(0, 4.5, 1.5), Vec3d(0, 0, -0.2), 1);
    balls[1] = activeBall(Vec3d(0, 4.5, 3.5), Vec3d(0, 0, 0.1), 1);
    collideBall(balls, 0, parts, joints);
    expectVec(balls[0].position, 0, 4.5, 1.5);
    expectVec(balls[0].velocity, 0, 0, -0.2);
    expectVec(balls[1].velocity, 0, 0, 0.1);
    EXPECT_EQ(joints[4].velocity, 0);
}

TEST_F(CollisionTest, BallHandsItsNormalVelocityToTheOtherAndOnlyItMoves)
{
    balls[0] = activeBall(Vec3d(5, 0, 0), Vec3d(0.5, 0, 0.1), 1);
    balls[1] = activeBall(Vec3d(6.5, 0, 0), Vec3d(0.2, 0, 0), 1);

    collideBall(balls, 0, parts, joints);

    expectVec(balls[0].position, 4.5, 0, 0);
    expectVec(balls[0].velocity, 0, 0, 0.1);
    expectVec(balls[1].position, 6.5, 0, 0);
    expectVec(balls[1].velocity, 0.7, 0, 0);
}

TEST_F(CollisionTest, InactiveBallIsInvisible)
{
    balls[0] = activeBall(Vec3d(5, 0, 0), Vec3d(0.5, 0, 0), 1);
    balls[2] = activeBall(Vec3d(5.5, 0, 0), Vec3d(0, 0, 0), 1);
    balls[2].active = false;

    collideBall(balls, 0, parts, joints);

    expectVec(balls[0].position, 5, 0, 0);
    expectVec(balls[0].velocity, 0.5, 0, 0);
    expectVec(balls[2].velocity, 0, 0, 0);
}

struct RetireCase {
    Vec3d position;
    bool active;
};

TEST_F(CollisionTest, BallRetiresOnlyBeyondTwenty)
{
    const RetireCase cases[] = {
        {Vec3d(0, 0, 20), true}, {Vec3d(12, -16, 0), true},
        {Vec3d(0, 0, 20.000001), false}, {Vec3d(-15, 15, 0), false}};
    for (const RetireCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position[0] << ", " << c.position[1]);
        balls[0] = activeBall(c.position, Vec3d(0, 0, 0), 1);
        collideBall(balls, 0, parts, joints);
        EXPECT_EQ(balls[0].active, c.active);
    }
}

TEST_F(CollisionTest, RetiredBallStillCollidesInThatStep)
{
    balls[0] = activeBall(Vec3d(0, 0, 21), Vec3d(0, 0, 0.4), 1);
    balls[1] = activeBall(Vec3d(0, 0, 22), Vec3d(0, 0, 0), 1);

    collideBall(balls, 0, parts, joints);

    EXPECT_FALSE(balls[0].active);
    expectVec(balls[0].position, 0, 0, 20);
    expectVec(balls[1].velocity, 0, 0, 0.4);
}

TEST_F(CollisionTest, CoincidentCentresAreSkippedAndEverythingStaysFinite)
{
    balls[0] = activeBall(Vec3d(0, 4.5, 0), Vec3d(0.1, 0.2, 0.3), 1);  // on the head
    balls[1] = activeBall(Vec3d(7, 1, 1), Vec3d(0.1, 0, 0), 1);
    balls[2] = activeBall(Vec3d(7, 1, 1), Vec3d(0, -0.1, 0), 0.5);      // on ball 1

    for (int b = 0; b < NUM_BALLS; ++b)
        collideBall(balls, b, parts, joints);

    expectVec(balls[0].position, 0, 4.5, 0);
    expectVec(balls[0].velocity, 0.1, 0.2, 0.3);
    expectVec(balls[1].velocity, 0.1, 0, 0);
    expectVec(balls[2].velocity, 0, -0.1, 0);
    for (const Ball& ball : balls) {
        EXPECT_TRUE(finite(ball.position));
        EXPECT_TRUE(finite(ball.velocity));
    }
    for (const JointRecord& j : joints)
        EXPECT_TRUE(std::isfinite(j.velocity));
}

// ---------------------------------------------------------------------------
// Joints
// ---------------------------------------------------------------------------

// The left arm and the head in the default pose, as a draw captures them.
class JointStepTest : public testing::Test {
protected:
    void SetUp() override { buildLeftSide(parts, joints); }

    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
    double values[NUM_JOINTS] = {};
};

TEST_F(JointStepTest, JointMovesByItsVelocityWhichDecays)
{
    values[6] = 10;
    joints[6].velocity = 2;
    values[7] = -20;
    joints[7].velocity = -0.5;

    stepJoints(parts, joints, values);

    EXPECT_DOUBLE_EQ(values[6], 12);
    EXPECT_DOUBLE_EQ(joints[6].value, 12);
    EXPECT_DOUBLE_EQ(joints[6].velocity, 2 * 0.94);
    EXPECT_DOUBLE_EQ(values[7], -20.5);
    EXPECT_DOUBLE_EQ(joints[7].velocity, -0.5 * 0.94);
    for (int k : {0, 1, 2, 8, 12})
        EXPECT_EQ(values[k], 0) << "joint " << k;
}

TEST_F(JointStepTest, JointPastALimitReboundsAndPushesItsMountPart)
{
    values[12] = 9;
    joints[12].velocity = 3;

    stepJoints(parts, joints, values);

    EXPECT_DOUBLE_EQ(joints[12].value, 12);  // the record keeps the sum
    EXPECT_EQ(values[12], 10);               // the control stops at the limit
    EXPECT_DOUBLE_EQ(joints[12].velocity, -1.5 * 0.94);
    // The elbow would carry the wrist 1.2 * tan(3 degrees) down; half of
    // that pushes the elbow, and Shoulder Y, turning it the same way,
    // takes it all. It already stepped, so it only moves from the next step.
    double forearm = (parts[6].center - parts[4].center).length();
    double upperArm = (parts[4].center - parts[1].center).length();
    double push = std::tan(3 * 6.28 / 360) * forearm / 2;
    EXPECT_DOUBLE_EQ(joints[7].velocity, std::atan2(push, upperArm) * DEGREES_PER_RADIAN);
    EXPECT_EQ(values[7], 0);
    EXPECT_EQ(joints[6].velocity, 0);
    EXPECT_EQ(joints[2].velocity, 0);
}

TEST_F(JointStepTest, ReboundBelowTheMinimumTurnsTheVelocityToo)
{
    values[7] = -89.5;
    joints[7].velocity = -1;

    stepJoints(parts, joints, values);

    EXPECT_EQ(values[7], -90);
    EXPECT_DOUBLE_EQ(joints[7].value, -90.5);
    EXPECT_DOUBLE_EQ(joints[7].velocity, 0.5 * 0.94);
    // The shoulder, the mount, is pushed: the torso joints take shares.
    EXPECT_NE(joints[2].velocity, 0);
}

TEST_F(JointStepTest, ReboundWithoutLeverArmKeepsTheVelocitysSign)
{
    // Arm Twist turns about the arm itself: the elbow sits on its axis.
    values[8] = 179;
    joints[8].velocity = 5;
    double velocity = 5;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        stepJoints(parts, joints, values);
        EXPECT_DOUBLE_EQ(joints[8].value, (step == 0 ? 179 : 180) + velocity);
        velocity *= 0.94;
        EXPECT_EQ(values[8], 180);
        EXPECT_DOUBLE_EQ(joints[8].velocity, velocity);
    }
    for (int k : {0, 1, 2, 6, 7})
        EXPECT_EQ(joints[k].velocity, 0) << "joint " << k;
}

TEST_F(JointStepTest, JointsNotInUseNeverMove)
{
    // The rig records the left side only: the right arm's joints and the
    // claw controls are not in use.
    std::vector<int> unused;
    for (int k = 0; k < NUM_JOINTS; ++k)
        if (!joints[k].inUse) {
            unused.push_back(k);
            values[k] = 20;
            joints[k].velocity = 5;
            joints[k].max = 90;
        }
    ASSERT_FALSE(unused.empty());
    for (int step = 0; step < 3; ++step)
        stepJoints(parts, joints, values);
    for (int k : unused) {
        EXPECT_EQ(values[k], 20) << "joint " << k;
        EXPECT_EQ(joints[k].velocity, 5) << "joint " << k;
    }
}

TEST_F(JointStepTest, PullsLiftTheShoulderAndDropTheClaw)
{
    applyPulls(parts, joints);
    // Shoulder up 0.01 through the torso lean; the claw down 0.01 through
    // the elbow, whose positive rotation turns the wrist down.
    Vec3d shoulder = parts[1].center - parts[0].center;
    Vec3d tangent = cross(Vec3d(0, 0, 1), shoulder);
    tangent.normalize();
    double lean = std::atan2(dot(tangent, Vec3d(0, 0.01, 0)), shoulder.length());
    EXPECT_DOUBLE_EQ(joints[2].velocity, lean * DEGREES_PER_RADIAN);
    double forearm = (parts[6].center - parts[4].center).length();
    EXPECT_DOUBLE_EQ(joints[12].velocity, std::atan2(0.01, forearm) * DEGREES_PER_RADIAN);
    EXPECT_EQ(joints[7].velocity, 0);  // the claw's pull is used up by the elbow
}

// Each pulled part alone claims one joint about z, 1 to its left, which
// turns it along +y: the joint's velocity shows the pull on that part.
TEST(ApplyPulls, PullsTheHeadAndShouldersUpAndTheClawsDown)
{
    struct PullCase {
        int part;
        int joint;
        double pull;
    };
    const PullCase cases[] = {{3, 4, 0.005}, {1, 0, 0.01}, {2, 9, 0.01}, {6, 12, -0.01}, {7, 13, -0.01}};
    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
    for (const PullCase& c : cases) {
        parts[c.part].center = Vec3d(c.part, 0, 0);
        parts[c.part].claims[c.joint] = true;
        JointRecord& j = joints[c.joint];
        j.inUse = true;
        j.axis = Vec3d(0, 0, 1);
        j.root = Vec3d(c.part - 1, 0, 0);
        j.min = -90;
        j.max = 90;
    }

    applyPulls(parts, joints);

    for (const PullCase& c : cases)
        EXPECT_DOUBLE_EQ(joints[c.joint].velocity, std::atan2(c.pull, 1.0) * DEGREES_PER_RADIAN)
            << "part " << c.part;
    for (int k : {1, 2, 3, 5, 6, 7, 8, 10, 11})
        EXPECT_EQ(joints[k].velocity, 0) << "joint " << k;
}

// ---------------------------------------------------------------------------
// The whole step
// ---------------------------------------------------------------------------

// The drawing sees each ball in flight where its move put it, before a
// collision pushes it out; a ball that is thrown in the step is not drawn.
TEST(StepAnimation, DrawsEachActiveBallBetweenItsMoveAndItsCollisions)
{
    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
    double values[NUM_JOINTS] = {};
    for (BodyPart& part : parts)
        part.center = Vec3d(0, -50, 0);
    parts[HEAD].center = Vec3d(0, 3.6, 0);
    parts[HEAD].radius = 0.5;
    Ball balls[NUM_BALLS] = {activeBall(Vec3d(0, 5, 0), Vec3d(0, -1, 0), 0.5), Ball{},
                             activeBall(Vec3d(8, 0, 0), Vec3d(0, 0, 0), 0.5)};
    RandomSource random;
    random.feed(1);  // 1 mod 3 is not 0: ball 1 is not thrown

    std::vector<Ball> drawn;
    stepAnimation(parts, joints, balls, random, values, [&](const Ball& b) { drawn.push_back(b); });

    ASSERT_EQ(drawn.size(), 2u);
    expectVec(drawn[0].position, 0, 4, 0);
    expectVec(drawn[0].velocity, 0, -1.05, 0);
    expectVec(drawn[1].position, 8, 0, 0);
    // After the drawing, the head's sphere pushed ball 0 out and took its
    // downward velocity.
    expectVec(balls[0].position, 0, 4.6, 0);
    expectVec(balls[0].velocity, 0, 0, 0);
    EXPECT_FALSE(balls[1].active);
}

}  // namespace
