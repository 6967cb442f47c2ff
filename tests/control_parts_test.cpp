// The control parts table: one row per control, and the pick colours and
// the drag rule made from it.
#include <gtest/gtest.h>

#include "robot/control_parts.h"

namespace {

TEST(ControlParts, EveryControlHasOneRow)
{
    int rows[NUM_CONTROLS] = {};
    for (const ControlPart& row : CONTROL_PARTS) {
        ASSERT_GE(row.control, 0);
        ASSERT_LT(row.control, NUM_CONTROLS);
        ++rows[row.control];
        EXPECT_LT(row.part, NUM_PARTS) << "control " << row.control;
    }
    for (int control = 0; control < NUM_CONTROLS; ++control)
        EXPECT_EQ(rows[control], 1) << "control " << control;
}

TEST(ControlParts, BodyPartsCarryTheirControlsInTheirPickColours)
{
    struct Case {
        BodyPartIndex part;
        unsigned char code[3];
    };
    const Case cases[] = {
        {TORSO, {TORSO_TWIST, TORSO_BEND, TORSO_LEAN}},
        {HEAD, {HEAD_TURN, HEAD_BOW, HEAD_LEAN}},
        {LEFT_UPPER_ARM, {LEFT_SHOULDER_X, LEFT_SHOULDER_Y, NO_CONTROL}},
        {RIGHT_UPPER_ARM, {RIGHT_SHOULDER_X, RIGHT_SHOULDER_Y, NO_CONTROL}},
        {LEFT_FOREARM, {LEFT_ARM_TWIST, LEFT_ELBOW, NO_CONTROL}},
        {RIGHT_FOREARM, {RIGHT_ARM_TWIST, RIGHT_ELBOW, NO_CONTROL}},
        {LEFT_CLAW, {LEFT_CLAW_TWIST, LEFT_CLAW_OPEN, NO_CONTROL}},
        {RIGHT_CLAW, {RIGHT_CLAW_TWIST, RIGHT_CLAW_OPEN, NO_CONTROL}},
    };
    for (const Case& c : cases) {
        PickColor color = pickColorOf(c.part);
        for (int channel = 0; channel < NUM_CHANNELS; ++channel)
            EXPECT_EQ(color.code[channel], c.code[channel])
                << "part " << c.part << ", channel " << channel;
    }
}

// Each row's drags are those its channel gets under the rule the rows make,
// so no row asks for a drag that its pick colour cannot give.
TEST(ControlParts, EveryRowsDragsFollowItsChannel)
{
    DragRule rule = robotDragRule();
    EXPECT_EQ(rule.channel[LEFT_OR_MIDDLE_DRAG][HORIZONTAL], RED_CHANNEL);
    EXPECT_EQ(rule.channel[LEFT_OR_MIDDLE_DRAG][VERTICAL], GREEN_CHANNEL);
    EXPECT_EQ(rule.channel[RIGHT_DRAG][HORIZONTAL], GREEN_CHANNEL);
    EXPECT_EQ(rule.channel[RIGHT_DRAG][VERTICAL], BLUE_CHANNEL);
    for (const ControlPart& row : CONTROL_PARTS) {
        SCOPED_TRACE(testing::Message() << "control " << row.control);
        const DragAxis drags[NUM_DRAG_BUTTONS] = {row.leftDrag, row.rightDrag};
        for (int button = 0; button < NUM_DRAG_BUTTONS; ++button)
            for (int axis = HORIZONTAL; axis <= VERTICAL; ++axis)
                EXPECT_EQ(rule.channel[button][axis] == row.channel, drags[button] == axis)
                    << "button " << button << ", axis " << axis;
    }
}

}  // namespace
