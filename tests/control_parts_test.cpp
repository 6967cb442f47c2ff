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

// A part's pick colour names each of its rows' controls in that row's
// channel, and nothing else: two rows of one part in one channel, or a code
// that is no row of the part, would pick another control than the one drawn.
TEST(ControlParts, PickColoursNameTheRowsOfTheirPart)
{
    static_assert(NUM_CONTROLS < NO_CONTROL, "every control has a pick code of its own");
    for (const ControlPart& row : CONTROL_PARTS)
        EXPECT_EQ(pickColorOf(row.part).code[row.channel], row.control) << "control " << row.control;
    for (int part = 0; part < NUM_PARTS; ++part) {
        PickColor color = pickColorOf(BodyPartIndex(part));
        for (int channel = 0; channel < NUM_CHANNELS; ++channel) {
            unsigned char code = color.code[channel];
            if (code == NO_CONTROL)
                continue;
            bool named = false;
            for (const ControlPart& row : CONTROL_PARTS)
                named = named || (row.control == code && row.part == part && row.channel == channel);
            EXPECT_TRUE(named) << "part " << part << ", channel " << channel << ": code " << int(code);
        }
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
