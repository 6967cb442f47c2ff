// Frames of the ball animation written by the real program, a part at a
// time as render farms ask for them, against one whole run: every frame
// that a range or a shard writes is byte for byte the same frame of the
// whole run, PNG pictures and scene files alike, and nothing else is
// written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

const int FRAMES = 10;
const char* const SIZE = "64x48";

std::string frameFile(const std::string& folder, int frame, const char* extension)
{
    char number[16];
    std::snprintf(number, sizeof number, "%03d", frame);
    return folder + "/robot-" + number + extension;
}

class BatchFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pose = sourceDir() + "/examples/wave.pos";
        whole = makeFolder("whole");
        ProgramRun run = runFrames(whole, {});
        ASSERT_EQ(run.status, 0) << run.err;
    }

    void TearDown() override
    {
        for (const std::string& folder : folders)
            EXPECT_EQ(system(("rm -rf '" + folder + "'").c_str()), 0);
    }

    std::string makeFolder(const std::string& name)
    {
        // Numbered: a test's own path is the same for every call.
        folders.push_back(testFilePath(name + std::to_string(folders.size()), ""));
        EXPECT_EQ(system(("mkdir -p '" + folders.back() + "'").c_str()), 0);
        return folders.back();
    }

    // The animation's frames into `folder`, pictures and scene files, with
    // `more` options.
    ProgramRun runFrames(const std::string& folder, std::vector<std::string> more)
    {
        std::vector<std::string> arguments = {"--pose", pose, "--size", SIZE, "--quality", "low",
                                              "--frames", std::to_string(FRAMES), "--render",
                                              folder + "/robot-%03d.png", "--ray",
                                              folder + "/robot-%03d.ray"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runWithoutDisplay(arguments);
    }

    // Exactly frames first..last are in `folder`, each the whole run's.
    void expectFrames(const std::string& folder, int first, int last)
    {
        std::set<std::string> expected;
        for (int frame = first; frame <= last; ++frame) {
            for (const char* extension : {".png", ".ray"}) {
                SCOPED_TRACE("frame " + std::to_string(frame) + extension);
                const std::string file = frameFile(folder, frame, extension);
                expected.insert(file.substr(folder.size() + 1));
                EXPECT_TRUE(fileBytes(file) == fileBytes(frameFile(whole, frame, extension)))
                    << "differs from the whole run's";
            }
        }
        EXPECT_EQ(namesIn(folder), expected);
    }

    std::string pose;
    std::string whole;
    std::vector<std::string> folders;
};

TEST_F(BatchFramesTest, RangesAndShardsWriteTheWholeRunsFrames)
{
    // The balls are thrown, so later frames hold more than the first.
    EXPECT_NE(contentsOf(frameFile(whole, 1, ".ray")).size(),
              contentsOf(frameFile(whole, FRAMES, ".ray")).size());
    const struct {
        std::vector<std::string> options;
        int first, last;
    } cases[] = {
        {{"--first", "4", "--last", "4"}, 4, 4},
        {{"--first", "1", "--last", "1"}, 1, 1},
        {{"--first", std::to_string(FRAMES)}, FRAMES, FRAMES},
        {{"--last", "3"}, 1, 3},
        {{"--first", "1", "--last", std::to_string(FRAMES)}, 1, FRAMES},
        {{"--shard", "1/1"}, 1, FRAMES},
        // 10 frames in 3 shards: 3, 3 and 4.
        {{"--shard", "1/3"}, 1, 3},
        {{"--shard", "2/3"}, 4, 6},
        {{"--shard", "3/3"}, 7, 10},
        // More shards than frames: some are empty, and write nothing.
        {{"--shard", "1/12"}, 1, 0},
        {{"--shard", "2/12"}, 1, 1},
        {{"--shard", "12/12"}, 10, 10},
    };
    for (const auto& c : cases) {
        std::string typed;
        for (const std::string& option : c.options)
            typed += option + " ";
        SCOPED_TRACE(typed);
        const std::string folder = makeFolder("part");
        ProgramRun run = runFrames(folder, c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        expectFrames(folder, c.first, c.last);
    }
}

// A farm's shards, each a process of its own, together make the whole run.
TEST_F(BatchFramesTest, ShardsTogetherWriteTheWholeRun)
{
    const std::string folder = makeFolder("shards");
    for (int shard = 1; shard <= 4; ++shard) {
        ProgramRun run = runFrames(folder, {"--shard", std::to_string(shard) + "/4"});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    expectFrames(folder, 1, FRAMES);
}

}  // namespace
