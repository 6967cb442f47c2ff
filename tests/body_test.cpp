#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "robot/body.h"
#include "tests/support/left_side_rig.h"
#include "tests/support/physics_checks.h"

namespace {

// The left arm and the head in the default pose, as a draw captures them.
class BodyTest : public testing::Test {
protected:
    void SetUp() override { buildLeftSide(parts, joints); }

    void expectNoVelocity()
    {
        for (int k = 0; k < NUM_JOINTS; ++k)
            EXPECT_EQ(joints[k].velocity, 0.0) << "joint " << k;
    }

    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
};

// A frame turned 90 degrees about z (x -> y, y -> -x) and moved to (1, 2, 3),
// column-major as OpenGL returns it.
const double TURNED_FRAME[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};

TEST(RecordJoint, StoresTheWorldAxisPivotLimitsAndValueAndLinksTheParts)
{
    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
    joints[0].velocity = 4.5;
    recordJoint(parts, joints, TURNED_FRAME, 2, 0, 0, 0, 0, 1, 2, -90, 90, 12.5);

    const JointRecord& j = joints[0];
    EXPECT_TRUE(j.inUse);
    expectVec(j.axis, 0, 1, 0);  // turned and made unit length
    expectVec(j.root, 1, 2, 3);
    EXPECT_EQ(j.min, -90);
    EXPECT_EQ(j.max, 90);
    EXPECT_EQ(j.value, 12.5);
    EXPECT_EQ(j.velocity, 4.5);  // carries over from draw to draw
    EXPECT_EQ(j.mountPart, 0);
    EXPECT_EQ(j.childPart, 1);
    for (int child : {1, 2}) {
        EXPECT_EQ(parts[child].parent, &parts[0]);
        EXPECT_TRUE(parts[child].claims[0]);
    }
    EXPECT_EQ(parts[0].parent, nullptr);
}

TEST(RecordJoint, WithoutSecondChildLinksOnlyTheChild)
{
    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
    recordJoint(parts, joints, TURNED_FRAME, 0, 0, -1, 12, 4, 6, NO_PART, -135, 10, 0);

    expectVec(joints[12].axis, 0, 0, -1);
    EXPECT_EQ(parts[6].parent, &parts[4]);
    EXPECT_TRUE(parts[6].claims[12]);
    for (int p = 0; p < NUM_PARTS; ++p) {
        if (p == 6)
            continue;
        EXPECT_EQ(parts[p].parent, nullptr) << "part " << p;
        EXPECT_FALSE(parts[p].claims[12]) << "part " << p;
    }
}

TEST(RecordSphere, TakesTheFrameOriginAndRadius)
{
    BodyPart parts[NUM_PARTS] = {};
    recordSphere(parts, TURNED_FRAME, 5, 0.25);
    expectVec(parts[5].center, 1, 2, 3);
    EXPECT_EQ(parts[5].radius, 0.25);
}

TEST_F(BodyTest, PushOnTheTorsoChangesNothing)
{
    pushPart(parts, joints, 0, Vec3d(1, -2, 0.5));
    expectNoVelocity();
    EXPECT_TRUE(parts[0].pending.isZero());
}

TEST_F(BodyTest, DisplacementUpToTheThresholdChangesNothing)
{
    for (const Vec3d& tiny : {Vec3d(0, 1e-6, 0), Vec3d(0, 0, -1e-6), Vec3d(3e-7, 4e-7, 0)}) {
        pushPart(parts, joints, 6, tiny);
        expectNoVelocity();
    }
    // Just above it the push does reach the wrist's joint.
    pushPart(parts, joints, 6, Vec3d(0, -2e-6, 0));
    EXPECT_GT(joints[12].velocity, 0);
}

TEST_F(BodyTest, PushSquareToEveryTangentChangesNoVelocityAndIsDropped)
{
    // The head's joints move its centre only along x and z.
    pushPart(parts, joints, 3, Vec3d(0, 0.3, 0));
    expectNoVelocity();
    EXPECT_TRUE(parts[3].pending.isZero());
}

TEST_F(BodyTest, PushLeavesEverythingButVelocities)
{
    BodyPart partsBefore[NUM_PARTS];
    JointRecord jointsBefore[NUM_JOINTS];
    std::copy(parts, parts + NUM_PARTS, partsBefore);
    std::copy(joints, joints + NUM_JOINTS, jointsBefore);
    joints[7].value = 33;
    jointsBefore[7].value = 33;

    pushPart(parts, joints, 6, Vec3d(0.2, -0.3, 0.4));

    for (int k = 0; k < NUM_JOINTS; ++k) {
        EXPECT_EQ(joints[k].value, jointsBefore[k].value) << "joint " << k;
        EXPECT_EQ(joints[k].axis[0], jointsBefore[k].axis[0]);
        EXPECT_EQ(joints[k].root[1], jointsBefore[k].root[1]);
    }
    for (int p = 0; p < NUM_PARTS; ++p) {
        EXPECT_EQ(parts[p].center[0], partsBefore[p].center[0]);
        EXPECT_EQ(parts[p].center[1], partsBefore[p].center[1]);
        EXPECT_TRUE(parts[p].pending.isZero());
    }
    EXPECT_NE(joints[12].velocity, 0);
}

// The wrist's joints, in the order they are offered, with the share each
// takes from a downward push of 0.25 on the wrist.
TEST_F(BodyTest, PushOnTheClawClimbsFromElbowToShoulderToTorso)
{
    pushPart(parts, joints, 6, Vec3d(0, -0.25, 0));

    // The elbow turns the wrist along -y: it takes the capped 0.1.
    EXPECT_DOUBLE_EQ(joints[12].velocity, std::atan2(0.1, 1.2) * DEGREES_PER_RADIAN);
    // Shoulder X moves the wrist along z, square to the push; the twist has
    // no lever arm at all.
    EXPECT_EQ(joints[6].velocity, 0);
    EXPECT_EQ(joints[8].velocity, 0);
    // Shoulder Y also turns it along -y and takes another capped 0.1.
    EXPECT_DOUBLE_EQ(joints[7].velocity, std::atan2(0.1, 2.7) * DEGREES_PER_RADIAN);
    // Of the torso, only the lean has a share of what is left, (0, -0.05, 0).
    EXPECT_EQ(joints[0].velocity, 0);
    EXPECT_EQ(joints[1].velocity, 0);
    Vec3d offset(-3.8, 1.7, 0);
    Vec3d tangent = cross(Vec3d(0, 0, 1), offset);
    tangent.normalize();
    double leanShare = dot(tangent, Vec3d(0, -0.25 + 0.1 + 0.1, 0));
    EXPECT_DOUBLE_EQ(joints[2].velocity, std::atan2(leanShare, offset.length()) * DEGREES_PER_RADIAN);
    // Nothing of the head is offered.
    EXPECT_EQ(joints[3].velocity, 0);
    EXPECT_EQ(joints[4].velocity, 0);
    EXPECT_EQ(joints[5].velocity, 0);
}

TEST_F(BodyTest, EachJointSeesOnlyWhatTheOnesBeforeLeft)
{
    // The elbow's negative share is taken whole, so nothing reaches Shoulder
    // Y, although it could move the wrist the same way.
    pushPart(parts, joints, 6, Vec3d(0, 0.25, 0));
    EXPECT_DOUBLE_EQ(joints[12].velocity, std::atan2(-0.25, 1.2) * DEGREES_PER_RADIAN);
    EXPECT_EQ(joints[7].velocity, 0);
    EXPECT_EQ(joints[2].velocity, 0);
}

TEST(PushPart, OffersAPartsJointsInIndexOrder)
{
    // Two joints about z that both turn the part along +y, from pivots 1
    // and 3 away: the lower index takes the capped 0.1 first.
    BodyPart parts[NUM_PARTS] = {};
    JointRecord joints[NUM_JOINTS] = {};
    parts[4].center = Vec3d(0, 0, 0);
    for (int k : {7, 6}) {
        joints[k].inUse = true;
        joints[k].axis = Vec3d(0, 0, 1);
        joints[k].root = Vec3d(k == 6 ? -1 : -3, 0, 0);
        joints[k].min = -90;
        joints[k].max = 90;
        parts[4].claims[k] = true;
    }

    pushPart(parts, joints, 4, Vec3d(0, 0.15, 0));

    EXPECT_DOUBLE_EQ(joints[6].velocity, std::atan2(0.1, 1.0) * DEGREES_PER_RADIAN);
    EXPECT_DOUBLE_EQ(joints[7].velocity, std::atan2(0.15 - 0.1, 3.0) * DEGREES_PER_RADIAN);
}

// One joint about z at the origin, limits -90 and 90, and a part at
// (2, 0, 0) with `pendingY` to share out: the joint turns the part along +y.
JointRecord jointAboutZ()
{
    JointRecord j = {};
    j.axis = Vec3d(0, 0, 1);
    j.min = -90;
    j.max = 90;
    return j;
}

BodyPart partPushedAlongY(double pendingY)
{
    BodyPart p = {};
    p.center = Vec3d(2, 0, 0);
    p.pending = Vec3d(0, pendingY, 0);
    return p;
}

struct SolveCase {
    double pendingY;
    double expectedStep;
};

TEST(SolveJoint, CapsPositiveSharesAtATenthAndPassesNegativeOnesWhole)
{
    const SolveCase cases[] = {{0.5, 0.1}, {0.1, 0.1}, {0.04, 0.04}, {-0.5, -0.5}, {-3, -3}};
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.pendingY);
        BodyPart p = partPushedAlongY(c.pendingY);
        JointRecord j = jointAboutZ();
        j.velocity = 1.5;

        solveJoint(p, j);

        EXPECT_DOUBLE_EQ(j.velocity, 1.5 + std::atan2(c.expectedStep, 2.0) * 57.324840764331206);
        expectVec(p.pending, 0, c.pendingY - c.expectedStep, 0);
    }
}

struct LimitCase {
    double value;
    double pendingY;
    bool accepted;
};

TEST(SolveJoint, JointPastALimitRefusesSharesTowardIt)
{
    const LimitCase cases[] = {
        {90.5, 0.05, false}, {90.5, -0.05, true},   // above max
        {90, 0.05, true}, {90, -0.05, true},        // exactly at max
        {-90.5, -0.05, false}, {-90.5, 0.05, true}, // below min
        {-90, -0.05, true}, {-90, 0.05, true},      // exactly at min
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << ", push " << c.pendingY);
        BodyPart p = partPushedAlongY(c.pendingY);
        JointRecord j = jointAboutZ();
        j.value = c.value;

        solveJoint(p, j);

        EXPECT_EQ(j.velocity != 0, c.accepted);
        EXPECT_EQ(p.pending[1] == 0, c.accepted);
    }
}

TEST(SolveJoint, OnlyAnExactlyZeroTangentIsSkipped)
{
    BodyPart p = partPushedAlongY(0.05);
    JointRecord j = jointAboutZ();

    // On the axis: no tangent, no share, and nothing non-finite.
    p.center = Vec3d(0, 0, 5);
    solveJoint(p, j);
    EXPECT_EQ(j.velocity, 0);
    expectVec(p.pending, 0, 0.05, 0);

    // A hair off the axis the tangent is tiny, yet it is normalized and
    // takes the whole share.
    p.center = Vec3d(1e-9, 0, 5);
    solveJoint(p, j);
    EXPECT_DOUBLE_EQ(j.velocity, std::atan2(0.05, p.center.length()) * DEGREES_PER_RADIAN);
    EXPECT_NEAR(p.pending[1], 0, 1e-15);
}

}  // namespace
