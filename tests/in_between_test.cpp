// Keys on a timeline and the in-betweens of its frames, with no window.
#include <gtest/gtest.h>

#include <cmath>

#include "robot/control_index.h"
#include "timeline/in_between.h"
#include "timeline/keys.h"

namespace {

// A pose whose every camera number and control is `value`.
KeyPose evenPose(double value)
{
    KeyPose pose;
    // The camera is filled at its fixed size, while the controls are a vector that must first be
    // given one number for each control.
    pose.camera.fill(value);
    pose.controls.assign(NUM_CONTROLS, value);
    return pose;
}

// Every number of `pose` is `value`, exactly.
void expectEven(const KeyPose& pose, double value, int frame)
{
    // The comparison is exact, with no tolerance, so callers must pass a value that rounds just as
    // the in-between does.
    for (double number : pose.camera)
        EXPECT_EQ(number, value) << "camera at frame " << frame;
    // Checked before the loop because an empty controls vector would pass it without comparing
    // anything. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(pose.controls.size(), size_t(NUM_CONTROLS));
    for (double number : pose.controls)
        EXPECT_EQ(number, value) << "control at frame " << frame;
}

// Keys 0 at frame 11 and 10 at frame 21, the first with `easing`.
Timeline twoKeys(Easing easing)
{
    Timeline timeline;
    setKey(timeline, 11, evenPose(0));
    setKey(timeline, 21, evenPose(10));
    // keys[0] is the key at frame 11, as keys stand in frame order. The keys are 10 frames apart,
    // so frame 11 + n is t = n/10.
    timeline.keys[0].easing = easing;
    return timeline;
}

TEST(InBetween, AtAKeyIsTheKeysPose)
{
    for (Easing easing : EVERY_EASING) {
        const Timeline timeline = twoKeys(easing);
        expectEven(poseAtFrame(timeline, 11), 0, 11);
        expectEven(poseAtFrame(timeline, 21), 10, 21);
    }
}

TEST(InBetween, HalfwayIsExactlyHalfwayLinearAndSmooth)
{
    // t = 1/2 is 1/2 eased too: (1/4)(3 - 1).
    expectEven(poseAtFrame(twoKeys(Easing::LINEAR), 16), 5, 16);
    expectEven(poseAtFrame(twoKeys(Easing::SMOOTH), 16), 5, 16);
}

TEST(InBetween, ALinearFrameMovesEvenly)
{
    // t = 3/10 from 0 to 10.
    expectEven(poseAtFrame(twoKeys(Easing::LINEAR), 14), 3, 14);
}

TEST(InBetween, ASmoothFrameFollowsTheEasing)
{
    // t = 1/10: 0.01 * 2.8 = 0.028 of the way; and t = 3/4 (keys 1 and 5):
    // 0.5625 * 1.5 = 0.84375, exactly representable.
    const double tenth = 0.1 * 0.1 * (3 - 2 * 0.1);
    // Written out as start plus difference times share, not as 0.28, because the comparison is
    // exact and a rounded literal could differ in the last bit.
    expectEven(poseAtFrame(twoKeys(Easing::SMOOTH), 12), 0 + (10 - 0) * tenth, 12);
    Timeline quarters;
    setKey(quarters, 1, evenPose(-4));
    setKey(quarters, 5, evenPose(4));
    quarters.keys[0].easing = Easing::SMOOTH;
    // Frame 4 is 3 of the 4 frames from key 1 to key 5, which gives -4 + 6.75 = 2.75. The linear
    // frame would be 2.
    expectEven(poseAtFrame(quarters, 4), -4 + 8 * 0.84375, 4);
    EXPECT_NE(poseAtFrame(quarters, 4).controls[0], -4 + 8 * 0.75) << "not the linear frame";
}

TEST(InBetween, TheEasingIsTheFirstKeysOfThePair)
{
    Timeline timeline;
    setKey(timeline, 1, evenPose(0));
    setKey(timeline, 5, evenPose(8));
    setKey(timeline, 9, evenPose(16));
    // keys[1] is the key at frame 5, so the pair 5 to 9 is smooth and the pair 1 to 5 keeps the
    // linear easing of a new key. At t = 1/4 the eased share is 0.0625 * 2.5 = 0.15625.
    timeline.keys[1].easing = Easing::SMOOTH;
    expectEven(poseAtFrame(timeline, 2), 2, 2);                // linear: t = 1/4
    expectEven(poseAtFrame(timeline, 6), 8 + 8 * 0.15625, 6);  // smooth: t = 1/4 eased
}

TEST(InBetween, HoldsTheFirstKeyBeforeItAndTheLastAfterIt)
{
    const Timeline timeline = twoKeys(Easing::SMOOTH);
    // Frames 10 and 22 are the nearest ones outside the keys. If the curve ran on, frame 22 would
    // be t = 1.1, eased to 1.21 * 0.8 = 0.968, and show 9.68 instead of 10.
    for (int frame : {1, 10})
        expectEven(poseAtFrame(timeline, frame), 0, frame);
    for (int frame : {22, 100, LONGEST_TIMELINE})
        expectEven(poseAtFrame(timeline, frame), 10, frame);
}

TEST(InBetween, OneKeyHoldsEverywhere)
{
    Timeline timeline;
    // With a single key there is no pair to go between, so frames before, at and after it must all
    // give its pose.
    setKey(timeline, 30, evenPose(7));
    for (int frame : {1, 30, 31, 100})
        expectEven(poseAtFrame(timeline, frame), 7, frame);
}

TEST(InBetween, EachNumberMovesOnItsOwn)
{
    Timeline timeline;
    KeyPose from = evenPose(0);
    KeyPose to = evenPose(0);
    to.camera[1] = 2 * M_PI;  // the azimuth: once round over the keys
    to.controls[LEFT_ELBOW] = -90;
    setKey(timeline, 1, from);
    setKey(timeline, 5, to);
    const KeyPose quarter = poseAtFrame(timeline, 2);
    // The azimuth moves as a plain number. If angles were reduced to one turn, 0 and 2 pi would be
    // the same and the camera would stand still.
    EXPECT_EQ(quarter.camera[1], 2 * M_PI * 0.25);
    EXPECT_EQ(quarter.controls[LEFT_ELBOW], -22.5);
    EXPECT_EQ(quarter.camera[0], 0.0);
    EXPECT_EQ(quarter.controls[HEAD_TURN], 0.0);
}

// Each easing at t = 1/4 and t = 3/4 of keys 0 at frame 1 and 8 at frame 5:
// its formula's value, exactly (every number here is a binary fraction).
TEST(InBetween, EachEasingFollowsItsFormula)
{
    struct Case {
        Easing easing;
        double quarter;        // the fraction at t = 1/4
        double threeQuarters;  // and at t = 3/4
    };
    const Case cases[] = {
        {Easing::LINEAR, 0.25, 0.75},
        {Easing::SMOOTH, 0.0625 * 2.5, 0.5625 * 1.5},
        {Easing::EASE_IN, 0.0625, 0.5625},
        {Easing::EASE_OUT, 1 - 0.5625, 1 - 0.0625},
        {Easing::HOLD, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.easing));
        Timeline timeline;
        setKey(timeline, 1, evenPose(0));
        setKey(timeline, 5, evenPose(8));
        timeline.keys[0].easing = c.easing;
        expectEven(poseAtFrame(timeline, 2), 8 * c.quarter, 2);
        expectEven(poseAtFrame(timeline, 4), 8 * c.threeQuarters, 4);
        expectEven(poseAtFrame(timeline, 5), 8, 5);
        expectEven(poseAtFrame(timeline, 1), 0, 1);
    }
}

// Keys of one channel each: every channel moves between its own keys and
// holds before its first and after its last; a channel no key holds keeps
// the pose shown.
TEST(InBetween, EachChannelMovesBetweenItsOwnKeys)
{
    KeyChannels elbow = noChannels(NUM_CONTROLS);
    elbow.controls[LEFT_ELBOW] = true;
    KeyChannels camera = noChannels(NUM_CONTROLS);
    camera.camera = true;

    Timeline timeline;
    setKeyChannels(timeline, 1, evenPose(0), camera, Easing::LINEAR);
    setKeyChannels(timeline, 5, evenPose(-40), elbow, Easing::EASE_IN);
    setKeyChannels(timeline, 9, evenPose(8), camera, Easing::LINEAR);
    setKeyChannels(timeline, 13, evenPose(40), elbow, Easing::LINEAR);
    const KeyPose shown = evenPose(3);

    // Frame 3: the camera a quarter of the way from key 1 to key 9; the
    // elbow before its first key shows it.
    KeyPose at3 = poseAtFrame(timeline, 3, shown);
    EXPECT_EQ(at3.camera[0], 2.0);
    EXPECT_EQ(at3.controls[LEFT_ELBOW], -40.0);
    EXPECT_EQ(at3.controls[HEAD_TURN], 3.0) << "no key holds the head";
    // Frame 7: the elbow eased in, t = 1/4 from -40 to 40; the camera 3/4.
    KeyPose at7 = poseAtFrame(timeline, 7, shown);
    EXPECT_EQ(at7.camera[0], 6.0);
    EXPECT_EQ(at7.controls[LEFT_ELBOW], -40.0 + 80.0 * 0.0625);
    // Frame 11: the camera holds its last key; the elbow is at t = 3/4,
    // eased in still (its key at 9 is the camera's).
    KeyPose at11 = poseAtFrame(timeline, 11, shown);
    EXPECT_EQ(at11.camera[6], 8.0);
    EXPECT_EQ(at11.controls[LEFT_ELBOW], -40.0 + 80.0 * 0.5625);
    EXPECT_EQ(poseAtFrame(timeline, 20, shown).controls[LEFT_ELBOW], 40.0);
}

TEST(Keys, KeyingSomeChannelsAddsThemToTheKeyThereAndKeepsTheRest)
{
    KeyChannels head = noChannels(NUM_CONTROLS);
    head.controls[HEAD_TURN] = true;

    Timeline timeline;
    setKeyChannels(timeline, 4, evenPose(1), head, Easing::HOLD);
    ASSERT_EQ(timeline.keys.size(), 1u);
    EXPECT_FALSE(holdsEveryChannel(timeline.keys[0]));
    EXPECT_EQ(timeline.keys[0].easing, Easing::HOLD);
    EXPECT_EQ(timeline.keys[0].pose.controls[LEFT_ELBOW], 0.0) << "a channel not held is 0";

    KeyChannels elbow = head;
    elbow.controls[HEAD_TURN] = false;
    elbow.controls[LEFT_ELBOW] = true;
    setKeyChannels(timeline, 4, evenPose(2), elbow, Easing::LINEAR);
    ASSERT_EQ(timeline.keys.size(), 1u);
    EXPECT_TRUE(holdsControl(timeline.keys[0], HEAD_TURN));
    EXPECT_TRUE(holdsControl(timeline.keys[0], LEFT_ELBOW));
    EXPECT_FALSE(timeline.keys[0].channels.camera);
    EXPECT_EQ(timeline.keys[0].pose.controls[HEAD_TURN], 1.0);
    EXPECT_EQ(timeline.keys[0].pose.controls[LEFT_ELBOW], 2.0);
    EXPECT_EQ(timeline.keys[0].easing, Easing::HOLD) << "the key there keeps its easing";

    setKey(timeline, 4, evenPose(5));
    EXPECT_TRUE(holdsEveryChannel(timeline.keys[0])) << "Set Key keys every channel";

    KeyChannels none = head;
    none.controls[HEAD_TURN] = false;
    setKeyChannels(timeline, 9, evenPose(2), none, Easing::LINEAR);
    EXPECT_EQ(timeline.keys.size(), 1u) << "keying no channel makes no key";
}

TEST(Turntable, FrameKAdvancesTheAzimuthByItsShareOfATurn)
{
    // The share is (K - 1) / N: frame 1 adds nothing and frame 10 of 36 adds a quarter turn. By
    // the same rule frame 36 stops at 35/36, so a repeated film does not show the first picture
    // twice in a row.
    EXPECT_EQ(turntableAzimuth(0.5, 1, 36), 0.5);
    EXPECT_EQ(turntableAzimuth(0.5, 10, 36), 0.5 + 2.0 * M_PI * 9.0 / 36.0);
    EXPECT_EQ(turntableAzimuth(-1, 4, 8), -1 + 2.0 * M_PI * 3.0 / 8.0);
}

TEST(Keys, SettingReplacesAtAFrameAndKeepsFrameOrder)
{
    Timeline timeline;
    const int framesSet[] = {40, 10, 25};
    for (int frame : framesSet)
        setKey(timeline, frame, evenPose(frame));
    // Made smooth before the key is replaced, since a new key is linear and a lost easing would
    // otherwise go unnoticed.
    timeline.keys[0].easing = Easing::SMOOTH;
    setKey(timeline, 10, evenPose(4));
    ASSERT_EQ(timeline.keys.size(), 3u);
    EXPECT_EQ(timeline.keys[0].frame, 10);
    EXPECT_EQ(timeline.keys[1].frame, 25);
    EXPECT_EQ(timeline.keys[2].frame, 40);
    EXPECT_EQ(timeline.keys[0].pose, evenPose(4));
    EXPECT_EQ(timeline.keys[0].easing, Easing::SMOOTH) << "a replaced key keeps its easing";
    EXPECT_EQ(timeline.keys[1].easing, Easing::LINEAR);
    ASSERT_NE(keyAt(timeline, 25), nullptr);
    EXPECT_EQ(keyAt(timeline, 26), nullptr);
}

TEST(Keys, DeletingAndStepping)
{
    Timeline timeline;
    for (int frame : {5, 20, 60})
        setKey(timeline, frame, evenPose(frame));
    // 0 means there is no such key, which is unambiguous as frames count from 1. The search is
    // strict: from 20 the previous key is 5, from 21 it is 20.
    EXPECT_EQ(previousKeyFrame(timeline, 5), 0);
    EXPECT_EQ(previousKeyFrame(timeline, 20), 5);
    EXPECT_EQ(previousKeyFrame(timeline, 21), 20);
    EXPECT_EQ(nextKeyFrame(timeline, 1), 5);
    EXPECT_EQ(nextKeyFrame(timeline, 20), 60);
    EXPECT_EQ(nextKeyFrame(timeline, 60), 0);
    EXPECT_EQ(lastKeyFrame(timeline), 60);

    EXPECT_FALSE(deleteKey(timeline, 21));
    EXPECT_TRUE(deleteKey(timeline, 20));
    EXPECT_EQ(nextKeyFrame(timeline, 5), 60);
    EXPECT_TRUE(deleteKey(timeline, 60));
    EXPECT_TRUE(deleteKey(timeline, 5));
    // A timeline left without keys answers 0 here too.
    EXPECT_EQ(lastKeyFrame(timeline), 0);
}

}  // namespace
