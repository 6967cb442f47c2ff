#include <gtest/gtest.h>

#include <cmath>

#include "robot/control_parts.h"
#include "viewing/picking.h"

namespace {

// Control c's value at the press is 100 + c, so a stored value tells
// which control it came from.
double valueOf(int control)
{
    return 100.0 + control;
}

PickState pickedWith(unsigned char r, unsigned char g, unsigned char b, int numControls = 18)
{
    PickState state;
    const unsigned char colors[3] = {r, g, b};
    recordPick(state, colors, numControls, valueOf, 40, 30);
    return state;
}

TEST(Picking, InitialStateHoldsNoPicks)
{
    PickState state;
    EXPECT_FALSE(anyPicked(state));
    for (int c : state.pickedControl)
        EXPECT_EQ(c, -1);
    EXPECT_FALSE(anyPicked(pickState));
}

TEST(Picking, ChannelsBelowTheControlCountPickTheirControl)
{
    struct Case {
        unsigned char colors[3];
        int numControls;
        int expected[3];
    };
    const Case cases[] = {
        {{6, 7, 255}, 18, {6, 7, -1}},
        {{0, 1, 2}, 18, {0, 1, 2}},
        {{255, 255, 255}, 18, {-1, -1, -1}},
        {{17, 18, 200}, 18, {17, -1, -1}},  // at or above the count names none
        {{3, 0, 254}, 255, {3, 0, 254}},
        {{0, 255, 255}, 18, {0, -1, -1}},  // control 0 is a pick like any other
        {{0, 0, 0}, 0, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        PickState state;
        recordPick(state, c.colors, c.numControls, valueOf, 40, 30);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(state.pickedControl[i], c.expected[i]) << "channel " << i;
            if (c.expected[i] != -1) {
                EXPECT_EQ(state.pickedValue[i], valueOf(c.expected[i])) << "channel " << i;
            }
        }
        EXPECT_EQ(anyPicked(state), c.expected[0] != -1 || c.expected[1] != -1 ||
                                        c.expected[2] != -1);
        EXPECT_EQ(state.pressX, 40);
        EXPECT_EQ(state.pressY, 30);
    }
}

TEST(Picking, ChannelsNamingNoControlKeepEarlierEntries)
{
    PickState state = pickedWith(4, 5, 6);
    const unsigned char second[3] = {255, 9, 255};
    recordPick(state, second, 18, valueOf, 7, 8);
    EXPECT_EQ(state.pickedControl[0], 4);
    EXPECT_EQ(state.pickedValue[0], 104.0);
    EXPECT_EQ(state.pickedControl[1], 9);
    EXPECT_EQ(state.pickedValue[1], 109.0);
    EXPECT_EQ(state.pickedControl[2], 6);
    EXPECT_EQ(state.pressX, 7);
    EXPECT_EQ(state.pressY, 8);
}

TEST(Picking, ResetClearsEveryChannel)
{
    PickState state = pickedWith(0, 1, 2);
    ASSERT_TRUE(anyPicked(state));
    resetPicks(state);
    EXPECT_FALSE(anyPicked(state));
    for (int c : state.pickedControl)
        EXPECT_EQ(c, -1);
}

// A view without a drag rule picks, but its drags edit nothing.
TEST(Picking, NoDragRuleMovesNothing)
{
    PickState state = pickedWith(0, 1, 2);
    for (int button : {1, 2, 3}) {
        DragEdit edit = dragEdit(state, DragRule(), 60, 40, button);
        EXPECT_EQ(edit.control[0], -1) << "button " << button;
        EXPECT_EQ(edit.control[1], -1) << "button " << button;
    }
}

// A channel of fewer than 8 bits holds each code as a level of its own; the
// byte read back from it, however the driver widens the level (scaled and
// rounded, or its bits repeated), gives the code again. White, the pick
// background, and 255 name no control at any depth.
TEST(Picking, CodesSurviveShallowColourBuffers)
{
    for (int bits : {5, 6, 8}) {
        int stored = bits < 8 ? bits : 8;
        int top = (1 << stored) - 1;
        ASSERT_TRUE(pickBitsSuffice(bits, 18)) << bits << " bits";
        for (int code = 0; code <= 255; ++code) {
            SCOPED_TRACE(testing::Message() << bits << " bits, code " << code);
            int level = int(std::lround(pickLevel(code, bits) * float(top)));
            int scaled = int(std::lround(level * 255.0 / top));
            int repeated = (level << (8 - stored)) | (level >> (2 * stored - 8));
            for (int byte : {scaled, repeated}) {
                int read = pickCode(static_cast<unsigned char>(byte), bits);
                if (code < top)
                    EXPECT_EQ(read, code);
                else
                    EXPECT_GE(read, 18);
            }
        }
        EXPECT_GE(pickCode(255, bits), 18);
    }
    // Four bits a channel hold 16 levels: too few for 18 controls and none.
    EXPECT_FALSE(pickBitsSuffice(4, 18));
    EXPECT_TRUE(pickBitsSuffice(4, 15));
    EXPECT_FALSE(pickBitsSuffice(0, 0));
}

// A channel too shallow for every control names none, whatever it reads:
// a level it holds could stand for two controls.
TEST(Picking, TooShallowAChannelPicksNothing)
{
    for (int byte = 0; byte <= 255; ++byte) {
        EXPECT_EQ(pickedCode(static_cast<unsigned char>(byte), 4, 18), 255) << "byte " << byte;
        EXPECT_EQ(pickedCode(static_cast<unsigned char>(byte), 0, 1), 255) << "byte " << byte;
        EXPECT_EQ(pickedCode(static_cast<unsigned char>(byte), 8, 18), byte);
        EXPECT_EQ(pickedCode(static_cast<unsigned char>(byte), 4, 15), pickCode(static_cast<unsigned char>(byte), 4));
    }
}

TEST(Picking, DragEditsHalfAUnitPerPixelFromThePress)
{
    struct Case {
        unsigned char colors[3];
        int x, y, button;
        int control[2];
        double value[2];  // checked only where a control is named
    };
    // Presses are at (40, 30); start values are 100 + control.
    const Case cases[] = {
        {{6, 7, 255}, 60, 40, 1, {6, 7}, {116, 112}},
        {{6, 7, 255}, 60, 40, 2, {6, 7}, {116, 112}},
        {{6, 7, 255}, 60, 40, 3, {7, -1}, {117, 0}},
        {{0, 1, 2}, 60, 40, 3, {1, 2}, {111, 107}},
        {{0, 1, 2}, 60, 40, 1, {0, 1}, {110, 106}},
        {{6, 7, 255}, -10, -20, 1, {6, 7}, {81, 82}},  // left of and above the view
        {{6, 7, 255}, 41, 29, 1, {6, 7}, {106.5, 106.5}},
        {{255, 5, 255}, 50, 50, 1, {-1, 5}, {0, 115}},
        {{6, 7, 255}, 40, 30, 1, {6, 7}, {106, 107}},  // back at the press
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " to " << c.x << ", " << c.y
                                        << ", colour " << int(c.colors[0]) << " "
                                        << int(c.colors[1]) << " " << int(c.colors[2]));
        PickState state = pickedWith(c.colors[0], c.colors[1], c.colors[2]);
        DragEdit edit = dragEdit(state, robotDragRule(), c.x, c.y, c.button);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(edit.control[i], c.control[i]) << "edit " << i;
            if (c.control[i] != -1) {
                EXPECT_DOUBLE_EQ(edit.value[i], c.value[i]) << "edit " << i;
            }
        }
    }
}

}  // namespace
