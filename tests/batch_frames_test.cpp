// Frames of the ball animation written by the real program, a part at a
// time as render farms ask for them, against one whole run: every frame
// that a range or a shard writes is byte for byte the same frame of the
// whole run, PNG pictures and scene files alike, and nothing else is
// written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "batch/frame_claims.h"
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

    std::string makeFolder(const std::string& name)
    {
        return scratch.make(name);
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
        std::vector<int> frames;
        for (int frame = first; frame <= last; ++frame)
            frames.push_back(frame);
        expectFrames(folder, frames);
    }

    // Exactly `frames` are in `folder`, each the whole run's.
    void expectFrames(const std::string& folder, const std::vector<int>& frames)
    {
        std::set<std::string> expected;
        for (int frame : frames) {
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
    ScratchFolders scratch;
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

// Standard output is no file that is there already, even a regular file
// that holds a whole picture (`>> pictures.png`): with --no-overwrite every
// frame still goes down it, the whole run's pictures one after another.
TEST_F(BatchFramesTest, NoOverwriteSendsEveryFrameToStandardOutput)
{
    std::vector<std::string> arguments = {"--pose", pose, "--size", SIZE, "--quality", "low", "--frames",
                                          std::to_string(FRAMES), "--render", "-", "--no-overwrite"};
    std::string pictures;
    for (int frame = 1; frame <= FRAMES; ++frame)
        pictures += contentsOf(frameFile(whole, frame, ".png"));
    ProgramRun piped = runWithoutDisplay(arguments);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err.find("modeler:"), std::string::npos) << piped.err;
    EXPECT_TRUE(piped.out == pictures) << "the pipe got " << piped.out.size() << " bytes, not the "
                                       << pictures.size() << " of the whole run's pictures";

    const std::string earlier = contentsOf(frameFile(whole, FRAMES, ".png"));
    const std::string appended = testFilePath("appended", ".png");
    writeText(appended, earlier);
    std::string command = "env -u DISPLAY '" + std::string(std::getenv("MODELER_PROGRAM")) + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    const std::string err = testFilePath("appended", ".err");
    ASSERT_EQ(std::system((command + " >>'" + appended + "' 2>'" + err + "'").c_str()), 0) << contentsOf(err);
    // Nothing there is looked into as a frame that might be kept.
    EXPECT_EQ(contentsOf(err).find("modeler:"), std::string::npos) << contentsOf(err);
    EXPECT_TRUE(contentsOf(appended) == earlier + pictures)
        << "appended to a whole picture, standard output got " << contentsOf(appended).size() - earlier.size()
        << " bytes, not the " << pictures.size() << " of the whole run's pictures";
    std::remove(appended.c_str());
    std::remove(err.c_str());
}

// --only writes the frames listed and no other, each the whole run's,
// the balls' steps between them run without drawing; with --shard a shard
// of the listed frames.
TEST_F(BatchFramesTest, OnlyWritesExactlyItsFrames)
{
    const struct {
        std::vector<std::string> options;
        std::vector<int> frames;
    } cases[] = {
        {{"--only", "2,5-6,10"}, {2, 5, 6, 10}},
        {{"--only", "10"}, {10}},
        {{"--only", "1-10"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Eight listed frames in three shards: 2, 3 and 3.
        {{"--only", "1,3,5-10", "--shard", "1/3"}, {1, 3}},
        {{"--only", "1,3,5-10", "--shard", "2/3"}, {5, 6, 7}},
        {{"--only", "1,3,5-10", "--shard", "3/3"}, {8, 9, 10}},
    };
    for (const auto& c : cases) {
        std::string typed;
        for (const std::string& option : c.options)
            typed += option + " ";
        SCOPED_TRACE(typed);
        const std::string folder = makeFolder("only");
        ProgramRun run = runFrames(folder, c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        expectFrames(folder, c.frames);
    }
    // A list the film does not hold writes nothing at all.
    const std::string folder = makeFolder("past");
    ProgramRun past = runFrames(folder, {"--only", "3,11"});
    EXPECT_EQ(past.status, 2) << past.err;
    EXPECT_EQ(namesIn(folder), std::set<std::string>());
}

// The numbers of the lines that start with `prefix`, in order.
std::vector<int> numbersAfter(const std::string& text, const std::string& prefix)
{
    std::vector<int> numbers;
    for (size_t at = 0; (at = text.find(prefix, at)) != std::string::npos; at += prefix.size())
        if (at == 0 || text[at - 1] == '\n')
            numbers.push_back(std::atoi(text.c_str() + at + prefix.size()));
    return numbers;
}

// The farm managers' lines count this run's own frames from 0 to 100, in
// every shard and range, with a status line for each frame that names it
// and, for a part of the film, its number in the film; --quiet keeps them.
TEST_F(BatchFramesTest, ProgressLinesReachAHundredInEveryRunAndShard)
{
    const struct {
        std::vector<std::string> options;
        std::vector<int> frames;
    } cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{"--shard", "1/3"}, {1, 2, 3}},
        {{"--shard", "3/3"}, {7, 8, 9, 10}},
        {{"--shard", "12/12"}, {10}},
        {{"--shard", "1/12"}, {}},
        {{"--first", "4", "--last", "6", "--quiet"}, {4, 5, 6}},
        {{"--only", "2,5-6"}, {2, 5, 6}},
    };
    for (const char* format : {"openjd", "percent"}) {
        for (const auto& c : cases) {
            std::string typed = std::string("--progress ") + format + " ";
            for (const std::string& option : c.options)
                typed += option + " ";
            SCOPED_TRACE(typed);
            std::vector<std::string> options = c.options;
            options.insert(options.end(), {"--progress", format});
            ProgramRun run = runFrames(makeFolder("progress"), options);
            ASSERT_EQ(run.status, 0) << run.err;
            const bool openjd = std::string(format) == "openjd";
            const std::vector<int> shares =
                numbersAfter(run.err, openjd ? "openjd_progress: " : "Progress: ");
            // One before the frames, then one after each.
            ASSERT_EQ(shares.size(), c.frames.size() + 1) << run.err;
            EXPECT_EQ(shares.front(), c.frames.empty() ? 100 : 0) << run.err;
            EXPECT_EQ(shares.back(), 100) << run.err;
            for (size_t i = 1; i < shares.size(); ++i)
                EXPECT_GE(shares[i], shares[i - 1]) << run.err;
            const bool whole = c.options.empty();
            for (size_t i = 0; i < c.frames.size(); ++i) {
                char name[16];
                std::snprintf(name, sizeof name, "robot-%03d.png", c.frames[i]);
                std::string status = "frame " + std::to_string(i + 1) + " of " +
                                     std::to_string(c.frames.size());
                if (!whole)
                    status += " (" + std::to_string(c.frames[i]) + " of 10 in the film)";
                status += ": ";
                const std::string line = openjd ? "openjd_status: " + status
                                                : "% - " + status;
                EXPECT_NE(run.err.find(line), std::string::npos) << line << " in:\n" << run.err;
                EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
            }
        }
    }
    // Without --progress, as before: a line per frame naming it in the film.
    ProgramRun lines = runFrames(makeFolder("lines"), {"--shard", "3/3"});
    EXPECT_NE(lines.err.find("\nframe 7/10: "), std::string::npos) << lines.err;
    EXPECT_EQ(lines.err.find("openjd"), std::string::npos) << lines.err;
    ProgramRun none = runFrames(makeFolder("none"), {"--progress", "none"});
    EXPECT_EQ(none.err.find("frame"), std::string::npos) << none.err;
}

// --shard auto and auto/N write the files of the explicit shard the
// scheduler's variables name.
TEST_F(BatchFramesTest, AutoShardsWriteTheExplicitShardsFiles)
{
    const char* const variables[] = {"SLURM_ARRAY_TASK_ID", "SLURM_ARRAY_TASK_MIN",
                                     "SLURM_ARRAY_TASK_COUNT", "JOB_COMPLETION_INDEX"};
    for (const char* name : variables)
        unsetenv(name);
    // A Slurm array of tasks 5 to 7, and an indexed job of pods 0 to 2.
    for (int task = 1; task <= 3; ++task) {
        SCOPED_TRACE("task " + std::to_string(task));
        const std::string explicitShard = makeFolder("explicit");
        ASSERT_EQ(runFrames(explicitShard, {"--shard", std::to_string(task) + "/3"}).status, 0);
        const std::string slurmShard = makeFolder("slurm-task");
        setenv("SLURM_ARRAY_TASK_ID", std::to_string(task + 4).c_str(), 1);
        setenv("SLURM_ARRAY_TASK_MIN", "5", 1);
        setenv("SLURM_ARRAY_TASK_COUNT", "3", 1);
        ProgramRun array = runFrames(slurmShard, {"--shard", "auto"});
        ASSERT_EQ(array.status, 0) << array.err;
        for (const char* name : variables)
            unsetenv(name);
        setenv("JOB_COMPLETION_INDEX", std::to_string(task - 1).c_str(), 1);
        const std::string pod = makeFolder("pod");
        ProgramRun job = runFrames(pod, {"--shard", "auto/3"});
        ASSERT_EQ(job.status, 0) << job.err;
        unsetenv("JOB_COMPLETION_INDEX");
        EXPECT_EQ(namesIn(slurmShard), namesIn(explicitShard));
        EXPECT_EQ(namesIn(pod), namesIn(explicitShard));
        for (const std::string& name : namesIn(explicitShard)) {
            EXPECT_TRUE(fileBytes(slurmShard + "/" + name) == fileBytes(explicitShard + "/" + name)) << name;
            EXPECT_TRUE(fileBytes(pod + "/" + name) == fileBytes(explicitShard + "/" + name)) << name;
        }
    }
    // Outside a scheduler's task it says which variables it looked for.
    const std::string nowhere = makeFolder("nowhere");
    ProgramRun missing = runFrames(nowhere, {"--shard", "auto/3"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("JOB_COMPLETION_INDEX"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("SLURM_ARRAY_TASK_ID"), std::string::npos) << missing.err;
    EXPECT_EQ(namesIn(nowhere), std::set<std::string>());
}

class ClaimingRunsTest : public BatchFramesTest {
protected:
    // The whole run's film at more frames, so that the runs overlap.
    static const int CLAIMED_FRAMES = 40;

    // One process a run, so that a run killed is the process holding its
    // claims (film_workers_test has the workers' own).
    std::vector<std::string> claimingRun(const std::string& folder)
    {
        return {"--pose", pose, "--size", SIZE, "--quality", "low", "--frames",
                std::to_string(CLAIMED_FRAMES), "--render", folder + "/robot-%03d.png", "--ray",
                folder + "/robot-%03d.ray", "--claim", "--progress", "lines", "--jobs", "1"};
    }

    // Starts `count` claiming runs on `folder`; their ids, their logs in `logs`.
    std::vector<pid_t> startRuns(int count, const std::string& folder, std::vector<std::string>& logs)
    {
        std::vector<pid_t> runs;
        for (int i = 0; i < count; ++i) {
            logs.push_back(testFilePath("claim" + std::to_string(logs.size()), ".err"));
            runs.push_back(startWithoutDisplay(claimingRun(folder), "/dev/null", logs.back()));
            EXPECT_GT(runs.back(), 0);
        }
        return runs;
    }

    // The frames the logs say were drawn, each time one was.
    static std::vector<std::string> drawnLines(const std::vector<std::string>& logs)
    {
        std::vector<std::string> drawn;
        for (const std::string& log : logs) {
            const std::string text = contentsOf(log);
            for (size_t at = 0; (at = text.find("frame ", at)) != std::string::npos;) {
                const size_t end = text.find('\n', at);
                const std::string line = text.substr(at, end - at);
                if (line.find(", ") == std::string::npos)
                    drawn.push_back(line);
                at = end;
            }
            std::remove(log.c_str());
        }
        return drawn;
    }

    // `killed` are the processes of a run killed outright: the temporary
    // of a save one was making may stay, as saves leave another process's
    // temporary for minutes; a claim may not.
    void expectWholeFilm(const std::string& reference, const std::string& folder,
                         const std::vector<pid_t>& killed = {})
    {
        std::set<std::string> names;
        for (int frame = 1; frame <= CLAIMED_FRAMES; ++frame)
            for (const char* extension : {".png", ".ray"}) {
                const std::string file = frameFile(folder, frame, extension);
                names.insert(file.substr(folder.size() + 1));
                EXPECT_TRUE(fileBytes(file) == fileBytes(frameFile(reference, frame, extension)))
                    << file << " differs from the whole run's";
            }
        // No claim, nor anything else, is left.
        std::set<std::string> left = namesIn(folder);
        auto killedTemporary = [&](const std::string& name) {
            return std::any_of(killed.begin(), killed.end(), [&](pid_t pid) {
                return name.find("." + std::to_string(pid) + "-") != std::string::npos;
            });
        };
        for (auto name = left.begin(); name != left.end();) {
            const bool claim = name->find(".claim") != std::string::npos;
            if ((*name)[0] == '.' && !claim && killedTemporary(*name))
                name = left.erase(name);
            else
                ++name;
        }
        EXPECT_EQ(left, names);
    }
};

TEST_F(ClaimingRunsTest, FourRunsOnOneFolderWriteEveryFrameOnceAndLeaveNoClaim)
{
    const std::string reference = makeFolder("reference");
    ProgramRun whole = runWithoutDisplay(claimingRun(reference));
    ASSERT_EQ(whole.status, 0) << whole.err;

    const std::string folder = makeFolder("shared");
    std::vector<std::string> logs;
    for (pid_t run : startRuns(4, folder, logs)) {
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << contentsOf(logs[0]);
    }
    const std::vector<std::string> drawn = drawnLines(logs);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size())
        << "a frame was drawn twice";
    EXPECT_EQ(drawn.size(), static_cast<size_t>(CLAIMED_FRAMES));
    expectWholeFilm(reference, folder);
}

// The parent's id of process `pid`; 0 when it has none.
pid_t parentOf(pid_t pid)
{
    const std::string stat = contentsOf("/proc/" + std::to_string(pid) + "/stat");
    const size_t nameEnd = stat.rfind(')');
    char state = 0;
    int parent = 0;
    return nameEnd != std::string::npos &&
                   std::sscanf(stat.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2
               ? parent
               : 0;
}

// Process `run` and its workers, the processes it started.
std::vector<pid_t> runAndWorkers(pid_t run)
{
    std::vector<pid_t> processes = {run};
    for (const std::string& name : namesIn("/proc")) {
        const pid_t pid = std::atoi(name.c_str());
        if (pid > 0 && parentOf(pid) == run)
            processes.push_back(pid);
    }
    return processes;
}

// One of four runs killed outright, with its workers, while it holds a
// claim: the others finish what they can, and the same command run again
// at once takes over the killed run's claims (its workers ended, if not
// yet waited for) and writes the rest, each frame once.
TEST_F(ClaimingRunsTest, AKilledRunsClaimsAreTakenOverWhenTheCommandRunsAgain)
{
    const std::string reference = makeFolder("reference");
    ASSERT_EQ(runWithoutDisplay(claimingRun(reference)).status, 0);
    const std::string folder = makeFolder("shared");
    std::vector<std::string> logs;
    const std::vector<pid_t> runs = startRuns(4, folder, logs);
    // Killed as soon as it holds a claim, whatever it does then.
    const pid_t killed = runs[0];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string seen = "no claim";
    std::vector<pid_t> processes;
    bool holds = false;
    while (!holds && std::chrono::steady_clock::now() < deadline) {
        for (const std::string& name : namesIn(folder)) {
            ClaimOwner owner;
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".claim") == 0 &&
                readClaimText(contentsOf(folder + "/" + name), owner)) {
                seen = name + " of pid " + std::to_string(owner.pid);
                holds = holds || owner.pid == killed || parentOf(owner.pid) == killed;
            }
        }
        if (holds) {
            processes = runAndWorkers(killed);
            for (pid_t process : processes)
                kill(process, SIGKILL);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(holds) << "run " << killed << " nor its workers ever held a claim; last seen: "
                       << seen;
    for (pid_t run : runs) {
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        if (run != killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    logs.push_back(testFilePath("resumed", ".err"));
    const pid_t resumed = startWithoutDisplay(claimingRun(folder), "/dev/null", logs.back());
    int status = 0;
    ASSERT_EQ(waitpid(resumed, &status, 0), resumed);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << contentsOf(logs.back());
    EXPECT_EQ(contentsOf(logs.back()).find("claimed by another run"), std::string::npos)
        << "the killed run's claims were not taken over:\n" << contentsOf(logs.back());
    const std::vector<std::string> drawn = drawnLines(logs);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size())
        << "a frame was drawn twice";
    expectWholeFilm(reference, folder, processes);
}

// A claim is judged by its run: one of a run that goes on, here or on
// another host, is left to it; one of a run that ended is taken over.
TEST_F(BatchFramesTest, ClaimsOfLiveRunsAreLeftAndThoseOfEndedRunsTakenOver)
{
    const std::string folder = makeFolder("claimed");
    const ClaimOwner here = thisRun();
    ClaimOwner elsewhere = here;
    elsewhere.host = "another-host";
    ClaimOwner ended = here;
    // A process of this machine that has ended: its id is no longer its own.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    ended.pid = child;
    ended.started = processStartOf(child);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string live = claimPathOf(frameFile(folder, 3, ".png"));
    const std::string remote = claimPathOf(frameFile(folder, 5, ".png"));
    writeText(live, claimText(here));
    writeText(remote, claimText(elsewhere));
    writeText(claimPathOf(frameFile(folder, 7, ".png")), claimText(ended));

    ProgramRun run = runFrames(folder, {"--claim", "--progress", "lines"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("frame 3/10: " + frameFile(folder, 3, ".png") + ", claimed by another run"),
              std::string::npos) << run.err;
    EXPECT_NE(run.err.find("frame 5/10: " + frameFile(folder, 5, ".png") + ", claimed by another run"),
              std::string::npos) << run.err;
    EXPECT_EQ(contentsOf(live), claimText(here)) << "a live run's claim was touched";
    EXPECT_EQ(contentsOf(remote), claimText(elsewhere));
    std::remove(live.c_str());
    std::remove(remote.c_str());
    std::vector<int> frames = {1, 2, 4, 6, 7, 8, 9, 10};
    expectFrames(folder, frames);

    // Their runs gone, the same command writes the two frames and keeps the rest.
    ProgramRun rest = runFrames(folder, {"--claim"});
    ASSERT_EQ(rest.status, 0) << rest.err;
    EXPECT_NE(rest.err.find("modeler: 16 files there already kept as they were (--claim)"),
              std::string::npos) << rest.err;
    expectFrames(folder, 1, FRAMES);
}

}  // namespace
