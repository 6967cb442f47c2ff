// Which frames --first, --last, --shard and --only name, without running
// the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/frame_range.h"

namespace {

// Every split of every small film: the shards, in order, cover frames 1
// to F once each, and no two shards differ by more than one frame.
TEST(FrameRangeTest, ShardsCoverEveryFrameOnceInOrderAndEvenly)
{
    for (int frames = 1; frames <= 30; ++frames) {
        // Counts run past the longest film of 30 frames, so splits with more shards than frames,
        // and thus empty shards, are covered too.
        for (int count = 1; count <= 35; ++count) {
            SCOPED_TRACE(std::to_string(frames) + " frames in " + std::to_string(count));
            // The first frame not yet covered. A shard that starts later leaves a gap and one that
            // starts earlier repeats a frame, and both fail the check against it. Empty shards are
            // passed over here but still count as size 0 below.
            int next = 1;
            // Starting at the most and the least a shard can hold lets the first shard set both.
            int smallest = frames;
            int largest = 0;
            for (int index = 1; index <= count; ++index) {
                const FrameRange shard = shardRange(index, count, frames);
                if (!shard.empty()) {
                    EXPECT_EQ(shard.first, next);
                    next = shard.last + 1;
                }
                smallest = std::min(smallest, shard.count());
                largest = std::max(largest, shard.count());
            }
            // Catches a film whose last frames no shard took, which the checks inside the loop
            // cannot see.
            EXPECT_EQ(next, frames + 1);
            EXPECT_LE(largest - smallest, 1);
        }
    }
    // A film long enough that I * F overflows an int.
    const FrameRange last = shardRange(3, 3, 1500000000);
    // Two shards of three come before this one, 2 * 1500000000 / 3 = 1000000000 frames. The
    // product 3000000000 is already past the largest int, 2147483647, so it needs a wider type.
    EXPECT_EQ(last.first, 1000000001);
    EXPECT_EQ(last.last, 1500000000);
}

TEST(FrameRangeTest, RequestsNameTheirFramesOrSayWhichOptionIsWrong)
{
    // A request holds first, last, shard index, shard count and the listed frames, with 0 or an
    // empty list for what was not given. Shard 2 of 3 of 10 frames starts after 1 * 10 / 3 = 3
    // frames and ends at 2 * 10 / 3 = 6, so it is 4 to 6. An empty range is written 1 to 0, as for
    // shard 1 of 4 of 2 frames, where 1 * 2 / 4 rounds down to 0.
    const struct {
        RangeRequest request;
        int frames;
        int first, last;       // the range, when the request is good
        const char* problem;   // what the line says; null for a good request
    } cases[] = {
        {{}, 10, 1, 10, nullptr},
        {{}, 0, 1, 0, nullptr},
        {{1, 1, 0, 0, {}}, 10, 1, 1, nullptr},
        {{10, 0, 0, 0, {}}, 10, 10, 10, nullptr},
        {{0, 4, 0, 0, {}}, 10, 1, 4, nullptr},
        {{3, 7, 0, 0, {}}, 10, 3, 7, nullptr},
        {{0, 0, 2, 3, {}}, 10, 4, 6, nullptr},
        {{0, 0, 1, 4, {}}, 2, 1, 0, nullptr},
        {{0, 0, 4, 4, {}}, 2, 2, 2, nullptr},
        {{5, 4, 0, 0, {}}, 10, 0, 0, "--first 5 comes after --last 4"},
        {{11, 0, 0, 0, {}}, 10, 0, 0, "--first 11 is past the last frame, 10 of --frames"},
        {{0, 11, 0, 0, {}}, 10, 0, 0, "--last 11 is past the last frame, 10 of --frames"},
        {{2, 0, 0, 0, {}}, 0, 0, 0, "--first needs --frames"},
        {{0, 2, 0, 0, {}}, 0, 0, 0, "--last needs --frames"},
        {{0, 0, 1, 2, {}}, 0, 0, 0, "--shard needs --frames"},
        {{1, 0, 1, 2, {}}, 10, 0, 0, "--shard and --first cannot be given together"},
        {{0, 3, 1, 2, {}}, 10, 0, 0, "--shard and --last cannot be given together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.request.first) + " last " +
                     std::to_string(c.request.last) + " shard " +
                     std::to_string(c.request.shardIndex) + "/" +
                     std::to_string(c.request.shardCount) + " of " + std::to_string(c.frames));
        const std::string problem = rangeProblem(c.request, c.frames, "--frames");
        // A refused request is not asked for its range; the zeros in its row are fillers.
        if (c.problem != nullptr) {
            EXPECT_EQ(problem, c.problem);
            continue;
        }
        // An empty problem text is how a good request is reported.
        EXPECT_EQ(problem, "");
        const FrameRange range = requestedRange(c.request, c.frames);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    }
}

TEST(FrameRangeTest, ShardsAreReadAsIOverNWithIFromOneToN)
{
    // The refused texts have an index above the count, a zero, a missing or third part, a sign or
    // a space. The space after "1/3 " shows that the whole text must be used up, not just a good
    // beginning.
    const struct {
        const char* text;
        int index, count;  // 0: refused
    } cases[] = {
        {"1/1", 1, 1},   {"3/8", 3, 8},  {"8/8", 8, 8},  {"4/3", 0, 0}, {"0/3", 0, 0},
        {"1/0", 0, 0},   {"x", 0, 0},    {"1/", 0, 0},   {"/3", 0, 0},  {"1/3/5", 0, 0},
        {"1/3 ", 0, 0},  {"-1/3", 0, 0}, {"1 /3", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int index = 0;
        int count = 0;
        const bool read = readShard(c.text, index, count);
        EXPECT_EQ(read, c.count != 0);
        // The two outputs are looked at after a successful read alone, so a refusal may leave
        // anything in them.
        if (read) {
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(count, c.count);
        }
    }
}

// The frames of a selection, one by one.
std::vector<int> framesOf(const FrameSelection& selection)
{
    std::vector<int> frames;
    // Both ends of a range belong to it, and an empty range, whose first exceeds its last, adds
    // nothing.
    for (const FrameRange& range : selection)
        for (int frame = range.first; frame <= range.last; ++frame)
            frames.push_back(frame);
    return frames;
}

TEST(FrameRangeTest, FrameListsAreRisingNumbersAndRanges)
{
    // Each entry has to start after the one before it ends, so "4-6,7" is good though the two
    // touch, while "1-5,3" goes back. The last text is one more than the largest int and must be
    // refused rather than wrapped.
    const struct {
        const char* text;
        std::vector<int> frames;  // empty: refused
    } cases[] = {
        {"1", {1}},
        {"1,3,5-10", {1, 3, 5, 6, 7, 8, 9, 10}},
        {"2-2", {2}},
        {"4-6,7", {4, 5, 6, 7}},
        {"", {}},
        {",", {}},
        {"1,", {}},
        {",1", {}},
        {"3,1", {}},     // out of order
        {"1,1", {}},     // twice
        {"1-5,3", {}},   // twice, in a range
        {"5-3", {}},     // a range backwards
        {"0", {}},
        {"-2", {}},
        {"1-", {}},
        {"1-2-3", {}},
        {"a", {}},
        {"1, 2", {}},
        {"1;2", {}},
        {"2147483648", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<FrameRange> list;
        const bool read = readFrameList(c.text, list);
        EXPECT_EQ(read, !c.frames.empty());
        if (read) {
            // Frames are compared, not ranges, so the reader is free to keep "4-6,7" as one range
            // or two.
            EXPECT_EQ(framesOf(list), c.frames);
        }
    }
}

TEST(FrameRangeTest, AListIsWrittenWholeOrAShardOfItsFrames)
{
    RangeRequest request;
    ASSERT_TRUE(readFrameList("1,3,5-10,12", request.only));
    EXPECT_EQ(rangeProblem(request, 12, "--frames"), "");
    EXPECT_EQ(framesOf(selectedFrames(request, 12)), (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 10, 12}));
    // Nine listed frames in three shards of three, across the list's ranges.
    const std::vector<int> shards[] = {{1, 3, 5}, {6, 7, 8}, {9, 10, 12}};
    std::vector<int> together;
    for (int index = 1; index <= 3; ++index) {
        SCOPED_TRACE(index);
        request.shardIndex = index;
        request.shardCount = 3;
        EXPECT_EQ(rangeProblem(request, 12, "--frames"), "");
        // A shard is a share of the listed frames, not of the film's: shard 2 takes the fourth to
        // sixth of the list, 6, 7 and 8, out of the middle of the range 5-10.
        const std::vector<int> shard = framesOf(selectedFrames(request, 12));
        EXPECT_EQ(shard, shards[index - 1]);
        together.insert(together.end(), shard.begin(), shard.end());
    }
    // More shards than listed frames: each frame in one shard, some shards empty.
    together.clear();
    for (int index = 1; index <= 20; ++index) {
        request.shardIndex = index;
        request.shardCount = 20;
        const std::vector<int> shard = framesOf(selectedFrames(request, 12));
        // Nine frames over twenty shards leave eleven of them empty.
        EXPECT_LE(shard.size(), 1u);
        together.insert(together.end(), shard.begin(), shard.end());
    }
    EXPECT_EQ(together, framesOf(request.only));

    // A count of 0 takes the shard out of the request. The list still reaches frame 12, one past a
    // film of 11, and the message names whichever option the caller passed in as the source of the
    // length.
    request.shardCount = 0;
    EXPECT_EQ(rangeProblem(request, 11, "--animation"),
              "--only names frame 12, past the last frame, 11 of --animation");
    EXPECT_EQ(rangeProblem(request, 0, "--frames"), "--only needs --frames");
    request.first = 2;
    EXPECT_EQ(rangeProblem(request, 12, "--frames"), "--only and --first cannot be given together");
    // A list of a film too long for an int to count its frames twice over.
    RangeRequest longFilm;
    // The list has 2000000001 frames. Shard 2 of 2 skips 2000000001 / 2 = 1000000000 of them and
    // so starts at 1000000001; the upper bound 2 * 2000000001 would not fit an int.
    ASSERT_TRUE(readFrameList("1-2000000000,2147483647", longFilm.only));
    longFilm.shardIndex = 2;
    longFilm.shardCount = 2;
    const FrameSelection half = selectedFrames(longFilm, 2147483647);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0].first, 1000000001);
    EXPECT_EQ(half[0].last, 2000000000);
    EXPECT_EQ(half[1].first, 2147483647);
    // The first range holds 2000000000 - 1000000001 + 1 = 1000000000 frames, and the lone last
    // frame makes one more.
    EXPECT_EQ(frameCount(half), 1000000001);
}

}  // namespace
