// Frames of the ball animation written by the real program, a part at a
// time as render farms ask for them, against one whole run: every frame
// that a range or a shard writes is byte for byte the same frame of the
// whole run, PNG pictures and scene files alike, and nothing else is
// written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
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

// A run killed by each of the signals a user or a farm sends stops at
// once with 128 + the signal's number; the frames written before are
// whole frames of the whole run, and no temporary is left. Run again with
// --no-overwrite, it keeps them and writes the rest, which then is the
// whole run.
TEST_F(BatchFramesTest, AKilledRunKeepsItsFramesAndNoOverwriteFinishesIt)
{
    // Long enough that the signal comes while frames are still written.
    const int frames = 150;
    const std::vector<std::string> film = {"--size", SIZE, "--quality", "low", "--frames",
                                           std::to_string(frames)};
    auto arguments = [&](const std::string& folder, std::vector<std::string> more) {
        std::vector<std::string> all = film;
        all.push_back("--render");
        all.push_back(folder + "/robot-%03d.png");
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::string reference = makeFolder("reference");
    ProgramRun whole = runWithoutDisplay(arguments(reference, {}));
    ASSERT_EQ(whole.status, 0) << whole.err;

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string folder = makeFolder("killed");
        const std::string out = testFilePath("killed", ".out");
        const std::string err = testFilePath("killed", ".err");
        const pid_t run = startWithoutDisplay(arguments(folder, {}), out, err);
        ASSERT_GT(run, 0);
        // Killed once a few frames are there, whatever it is writing then.
        const std::string third = frameFile(folder, 3, ".png");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (access(third.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(access(third.c_str(), F_OK), 0) << "frame 3 never came: " << contentsOf(err);
        kill(run, signal);
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << contentsOf(err);
        EXPECT_NE(contentsOf(err).find("stopped by signal " + std::to_string(signal)),
                  std::string::npos)
            << contentsOf(err);
        std::remove(out.c_str());
        std::remove(err.c_str());

        const std::set<std::string> left = namesIn(folder);
        ASSERT_LT(left.size(), static_cast<size_t>(frames)) << "the run ended before the signal";
        // Two pictures are saved at once, so the one after the frame
        // abandoned may be there: each file is whole, whichever they are.
        const int written = static_cast<int>(left.size());
        for (const std::string& name : left) {
            SCOPED_TRACE(name);
            EXPECT_NE(name[0], '.') << "a temporary is left";
            EXPECT_TRUE(fileBytes(folder + "/" + name) == fileBytes(reference + "/" + name));
        }

        ProgramRun rest = runWithoutDisplay(arguments(folder, {"--no-overwrite"}));
        ASSERT_EQ(rest.status, 0) << rest.err;
        EXPECT_NE(rest.err.find("modeler: " + std::to_string(written) + " file"),
                  std::string::npos)
            << rest.err;
        for (int frame = 1; frame <= frames; ++frame)
            ASSERT_TRUE(fileBytes(frameFile(folder, frame, ".png")) ==
                        fileBytes(frameFile(reference, frame, ".png")))
                << "frame " << frame;
        EXPECT_EQ(namesIn(folder).size(), static_cast<size_t>(frames));
    }
}

// --no-overwrite keeps each whole file that is there, of either output,
// and writes what is missing, even a frame's scene file alone. The files
// kept are the last frame's, so they show whether they were kept.
TEST_F(BatchFramesTest, NoOverwriteWritesOnlyTheMissingFiles)
{
    const std::string folder = makeFolder("partial");
    const std::vector<unsigned char> keptPicture = fileBytes(frameFile(whole, FRAMES, ".png"));
    const std::vector<unsigned char> keptScene = fileBytes(frameFile(whole, FRAMES, ".ray"));
    auto copy = [](const std::vector<unsigned char>& bytes, const std::string& path) {
        writeText(path, std::string(bytes.begin(), bytes.end()));
    };
    for (int frame : {2, 5, 6})
        copy(keptPicture, frameFile(folder, frame, ".png"));
    copy(keptScene, frameFile(folder, 7, ".ray"));
    ProgramRun run = runFrames(folder, {"--no-overwrite"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("modeler: 4 files there already kept"), std::string::npos) << run.err;
    for (int frame = 1; frame <= FRAMES; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (const char* extension : {".png", ".ray"}) {
            const std::string file = frameFile(folder, frame, extension);
            const bool kept = (frame == 2 || frame == 5 || frame == 6) ? extension[1] == 'p'
                                                                       : frame == 7 &&
                                                                             extension[1] == 'r';
            if (kept)
                EXPECT_TRUE(fileBytes(file) == (extension[1] == 'p' ? keptPicture : keptScene))
                    << extension;
            else
                EXPECT_TRUE(fileBytes(file) == fileBytes(frameFile(whole, frame, extension)))
                    << extension;
        }
    }
    // Quiet, it says nothing of them.
    ProgramRun quiet = runFrames(folder, {"--no-overwrite", "--quiet"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

}  // namespace
