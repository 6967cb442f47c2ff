// The robot's mirror table: one row a control, partners paired both ways,
// signs that map each range onto its partner's, and a mirrored pose that
// draws the mirror image of the robot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "robot/mirror_controls.h"
#include "robot/robot_controls.h"
#include "tests/support/drawn_robot_test.h"

namespace {

TEST(MirrorControlsTest, EveryControlHasOneRowAndPairsWithItsPartnerBothWays)
{
    fillRobotControls();
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        const ControlMirror& row = CONTROL_MIRRORS[i];
        SCOPED_TRACE(controls[i].name);
        EXPECT_EQ(row.control, i);
        ASSERT_GE(row.partner, 0);
        ASSERT_LT(row.partner, NUM_CONTROLS);
        EXPECT_TRUE(row.sign == 1 || row.sign == -1);
        EXPECT_EQ(CONTROL_MIRRORS[row.partner].partner, i);
        EXPECT_EQ(CONTROL_MIRRORS[row.partner].sign, row.sign);
        // The range, mirrored, is the partner's: every mirrored value is
        // in range and no clamp spoils mirroring twice.
        const ControlSpec& partner = controls[row.partner];
        EXPECT_EQ(std::min(row.sign * controls[i].min, row.sign * controls[i].max), partner.min);
        EXPECT_EQ(std::max(row.sign * controls[i].min, row.sign * controls[i].max), partner.max);
        // A left control pairs with a right one, a middle one with itself.
        const std::string name = controls[i].name;
        if (name.rfind("Left ", 0) == 0)
            EXPECT_EQ(std::string(partner.name), "Right " + name.substr(5));
        else if (name.rfind("Right ", 0) == 0)
            EXPECT_EQ(std::string(partner.name), "Left " + name.substr(6));
        else
            EXPECT_EQ(row.partner, i);
    }
}

TEST(MirrorControlsTest, MirroringTwiceGivesThePoseBackExactly)
{
    fillRobotControls();
    std::srand(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<double> pose(NUM_CONTROLS);
        for (int i = 0; i < NUM_CONTROLS; ++i)
            pose[i] = controls[i].min + (controls[i].max - controls[i].min) * std::rand() / RAND_MAX;
        const std::vector<double> once = mirroredValues(pose, CONTROL_MIRRORS, NUM_CONTROLS);
        EXPECT_EQ(mirroredValues(once, CONTROL_MIRRORS, NUM_CONTROLS), pose);
    }
}

// The shapes the robot draws in a pose, each matched by a shape of the
// mirrored pose at the mirrored place (x to -x): the robot in the mirror.
using MirroredDrawingTest = DrawnRobotTest;

std::vector<BoundingSphere> drawnIn(RobotView* view, ModelerApplication* app, const std::vector<double>& pose)
{
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, pose[i]);
    view->make_current();
    return view->measureModel().spheres;
}

TEST_F(MirroredDrawingTest, AMirroredPoseDrawsTheMirrorImage)
{
    // Every control of the table, each at its own share of its range, so
    // that the two arms differ and no control stays at 0.
    fillRobotControls();
    std::vector<double> pose(NUM_CONTROLS);
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        const double share = 0.15 + 0.7 * std::fmod(0.37 * (i + 1), 1.0);
        pose[i] = controls[i].min + (controls[i].max - controls[i].min) * share;
    }
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        SCOPED_TRACE(controls[i].name);
        ASSERT_NE(pose[i], 0.0);
        const ControlMirror& row = CONTROL_MIRRORS[i];
        ASSERT_TRUE(row.partner == i || pose[i] != row.sign * pose[row.partner]) << "a pose its own mirror";
    }
    const std::vector<BoundingSphere> original = drawnIn(view, app, pose);
    const std::vector<BoundingSphere> mirrored =
        drawnIn(view, app, mirroredValues(pose, CONTROL_MIRRORS, NUM_CONTROLS));
    ASSERT_EQ(original.size(), mirrored.size());
    ASSERT_FALSE(original.empty());
    for (const BoundingSphere& shape : original) {
        double nearest = 1e300;
        for (const BoundingSphere& other : mirrored) {
            if (std::fabs(other.radius - shape.radius) > 1e-6)
                continue;
            const double dx = other.center[0] + shape.center[0];
            const double dy = other.center[1] - shape.center[1];
            const double dz = other.center[2] - shape.center[2];
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
        EXPECT_LT(nearest, 1e-4) << "no mirror image of the shape at (" << shape.center[0] << ", "
                                 << shape.center[1] << ", " << shape.center[2] << ")";
    }
}

}  // namespace
