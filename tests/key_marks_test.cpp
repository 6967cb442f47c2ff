// The dope sheet's marks on the timeline, with no window: the rows, moving
// marks along the frames and deleting them.
#include <gtest/gtest.h>

#include "robot/control_index.h"
#include "timeline/key_marks.h"

namespace {

// Marks the one channel named, for tests that key or compare a single channel. The check for a
// value of 0 or more keeps a negative channel number from becoming an index: CAMERA_CHANNEL sets
// the camera flag and leaves the controls false.
KeyChannels only(int control)
{
    KeyChannels channels;
    channels.camera = control == CAMERA_CHANNEL;
    channels.controls.assign(NUM_CONTROLS, false);
    if (control >= 0)
        channels.controls[size_t(control)] = true;
    return channels;
}

KeyPose evenPose(double value)
{
    KeyPose pose;
    pose.camera.fill(value);
    pose.controls.assign(NUM_CONTROLS, value);
    return pose;
}

// Frame 1 keyed whole (linear), frame 10 the elbow alone (hold), frame 20
// the camera and the head (smooth).
Timeline threeKeys()
{
    // The length of 30 is set because the tests of moves count on it as the last frame a mark may
    // reach.
    Timeline timeline;
    timeline.length = 30;
    setKeyChannels(timeline, 1, evenPose(1), allChannels(NUM_CONTROLS), Easing::LINEAR);
    setKeyChannels(timeline, 10, evenPose(10), only(LEFT_ELBOW), Easing::HOLD);
    // Frame 20 is keyed in two calls because each names one channel. The second adds the head to
    // the key already there, so the timeline ends with three keys, not four.
    setKeyChannels(timeline, 20, evenPose(20), only(CAMERA_CHANNEL), Easing::SMOOTH);
    setKeyChannels(timeline, 20, evenPose(20), only(HEAD_TURN), Easing::SMOOTH);
    return timeline;
}

TEST(KeyMarks, EachRowHasAMarkWhereAKeyHoldsItsChannel)
{
    const Timeline timeline = threeKeys();
    EXPECT_EQ(rowFrames(timeline, EVERY_CHANNEL), (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(rowFrames(timeline, CAMERA_CHANNEL), (std::vector<int>{1, 20}));
    EXPECT_EQ(rowFrames(timeline, LEFT_ELBOW), (std::vector<int>{1, 10}));
    EXPECT_EQ(rowFrames(timeline, HEAD_TURN), (std::vector<int>{1, 20}));
    EXPECT_TRUE(hasMark(timeline, {10, LEFT_ELBOW}));
    EXPECT_FALSE(hasMark(timeline, {10, HEAD_TURN}));
    EXPECT_FALSE(hasMark(timeline, {11, EVERY_CHANNEL}));
}

TEST(KeyMarks, AChannelsMarkMovesThatChannelAloneToItsNewFrame)
{
    Timeline timeline = threeKeys();
    // Starts true, so the check below also proves that the move writes its answer.
    bool replaces = true;
    ASSERT_TRUE(moveMarks(timeline, {{20, HEAD_TURN}}, 5, replaces));
    EXPECT_FALSE(replaces);
    EXPECT_EQ(rowFrames(timeline, HEAD_TURN), (std::vector<int>{1, 25}));
    EXPECT_EQ(rowFrames(timeline, CAMERA_CHANNEL), (std::vector<int>{1, 20})) << "the camera stays";
    const Key* moved = keyAt(timeline, 25);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->pose.controls[HEAD_TURN], 20.0);
    EXPECT_EQ(moved->easing, Easing::SMOOTH) << "a new key takes the easing of the one it left";
    // The key at frame 20 stays for the camera's sake, and the head's number in it goes back to 0,
    // as for a channel not held.
    EXPECT_EQ(keyAt(timeline, 20)->pose.controls[HEAD_TURN], 0.0);
}

TEST(KeyMarks, ASummaryMarkMovesTheWholeKeyAndAnEmptiedKeyGoes)
{
    Timeline timeline = threeKeys();
    // A copy, not a pointer, because the move takes the key at frame 10 out of the timeline.
    const Key before = *keyAt(timeline, 10);
    bool replaces = true;
    ASSERT_TRUE(moveMarks(timeline, {{10, EVERY_CHANNEL}}, -3, replaces));
    EXPECT_FALSE(replaces);
    EXPECT_EQ(keyAt(timeline, 10), nullptr);
    ASSERT_NE(keyAt(timeline, 7), nullptr);
    // The moved key must equal the old one in everything but its frame, which is 10 - 3 = 7.
    Key expected = before;
    expected.frame = 7;
    EXPECT_TRUE(*keyAt(timeline, 7) == expected);
}

TEST(KeyMarks, AMarkLandingOnTheSameChannelReplacesIt)
{
    Timeline timeline = threeKeys();
    bool replaces = false;
    // 10 - 9 lands on frame 1, which was keyed whole and so already holds an elbow value of 1.
    ASSERT_TRUE(moveMarks(timeline, {{10, LEFT_ELBOW}}, -9, replaces));
    EXPECT_TRUE(replaces) << "frame 1 holds the elbow";
    EXPECT_EQ(keyAt(timeline, 1)->pose.controls[LEFT_ELBOW], 10.0);
    EXPECT_EQ(keyAt(timeline, 1)->easing, Easing::LINEAR) << "the key there keeps its easing";

    // Marks moved together do not replace each other.
    Timeline both = threeKeys();
    // Frame 10 goes to 20 while frame 20 goes to 30. The landing place is vacated by the same
    // move, so nothing counts as replaced; replaces is still true from the move above and must be
    // written again.
    ASSERT_TRUE(moveMarks(both, {{10, EVERY_CHANNEL}, {20, EVERY_CHANNEL}}, 10, replaces));
    EXPECT_FALSE(replaces);
    EXPECT_EQ(rowFrames(both, EVERY_CHANNEL), (std::vector<int>{1, 20, 30}));
}

TEST(KeyMarks, AMovePastEitherEndChangesNothing)
{
    Timeline timeline = threeKeys();
    const Timeline before = timeline;
    bool replaces = false;
    // 20 + 11 = 31 is one past the length of 30, and below 1 - 1 = 0 is one before the first
    // frame.
    EXPECT_FALSE(moveMarks(timeline, {{20, CAMERA_CHANNEL}}, 11, replaces));
    EXPECT_FALSE(moveMarks(timeline, {{1, EVERY_CHANNEL}}, -1, replaces));
    EXPECT_TRUE(timeline == before);
}

TEST(KeyMarks, DeletingMarksTakesTheirChannelsOut)
{
    Timeline timeline = threeKeys();
    // Frame 20 loses the head and keeps its camera, so the key stays. The summary mark takes the
    // whole key at frame 10.
    ASSERT_TRUE(deleteMarks(timeline, {{20, HEAD_TURN}, {10, EVERY_CHANNEL}}));
    EXPECT_EQ(rowFrames(timeline, EVERY_CHANNEL), (std::vector<int>{1, 20}));
    EXPECT_EQ(rowFrames(timeline, HEAD_TURN), (std::vector<int>{1}));
    EXPECT_TRUE(keyAt(timeline, 20)->channels.camera);
    EXPECT_FALSE(deleteMarks(timeline, {{5, EVERY_CHANNEL}}));
}

TEST(KeyMarks, MarkedKeysHoldWhatTheMarksName)
{
    // Frame 1 holds every channel, but its mark names the head alone, so the key returned is cut
    // down to that channel and its elbow reads 0, not 1.
    const std::vector<Key> keys = markedKeys(threeKeys(), {{1, HEAD_TURN}, {20, EVERY_CHANNEL}});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].frame, 1);
    EXPECT_TRUE(keys[0].channels == only(HEAD_TURN));
    EXPECT_EQ(keys[0].pose.controls[HEAD_TURN], 1.0);
    EXPECT_EQ(keys[0].pose.controls[LEFT_ELBOW], 0.0);
    EXPECT_TRUE(keys[1].channels.camera);
    EXPECT_TRUE(holdsControl(keys[1], HEAD_TURN));
}

}  // namespace
