// A film drawn by several worker processes (--jobs) against one drawn by
// one: the same files byte for byte and the same lines on standard error,
// whatever frames it is asked for; a
// frame that fails, a signal to the run and a worker killed outright each
// end the whole run with today's status, every file left whole and no
// worker left running.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

const char* const SIZE = "64x48";

// The processes whose command line names `text`, but `except`.
std::vector<pid_t> processesNaming(const std::string& text, pid_t except = 0)
{
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return found;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0 || pid == except)
            continue;
        std::string line = contentsOf("/proc/" + std::string(entry->d_name) + "/cmdline");
        for (char& c : line)
            if (c == '\0')
                c = ' ';
        if (line.find(text) != std::string::npos)
            found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// `text` with each `from` made `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

class FilmWorkersTest : public ::testing::Test {
protected:
    std::string makeFolder(const std::string& name)
    {
        return scratch.make(name);
    }

    // `film` into `folder`, pictures and scene files, with --jobs `jobs`.
    std::vector<std::string> command(const std::vector<std::string>& film, const std::string& folder,
                                     int jobs) const
    {
        std::vector<std::string> arguments = {"--size", SIZE, "--quality", "low", "--jobs",
                                              std::to_string(jobs), "--render", folder + "/f-%03d.png",
                                              "--ray", folder + "/f-%03d.ray"};
        arguments.insert(arguments.end(), film.begin(), film.end());
        return arguments;
    }

    // Every file in `folder` is whole and the same file in `reference`.
    void expectWholeFilesOf(const std::string& folder, const std::string& reference)
    {
        for (const std::string& name : namesIn(folder)) {
            SCOPED_TRACE(name);
            EXPECT_NE(name[0], '.') << "a temporary or a claim is left";
            EXPECT_TRUE(fileBytes(folder + "/" + name) == fileBytes(reference + "/" + name))
                << "differs from the one worker's";
        }
    }

    // Waits until the run `run` into `folder` has written frame 3 and its
    // three workers are seen, up to a minute, then gives them in `workers`.
    static void waitForThreeWorkers(pid_t run, const std::string& folder, const std::string& err,
                                    std::vector<pid_t>& workers)
    {
        const std::string third = folder + "/f-003.png";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((access(third.c_str(), F_OK) != 0 || workers.size() < 3) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            workers = processesNaming(folder, run);
        }
        ASSERT_EQ(access(third.c_str(), F_OK), 0) << "frame 3 never came: " << contentsOf(err);
        ASSERT_EQ(workers.size(), 3u) << "the workers seen: " << workers.size() << "; " << contentsOf(err);
    }

    ScratchFolders scratch;
};

TEST_F(FilmWorkersTest, ThreeWorkersWriteTheFilesOfOne)
{
    const std::string pose = sourceDir() + "/examples/wave.pos";
    const std::string film = sourceDir() + "/examples/wave.anim";
    const struct {
        const char* name;
        std::vector<std::string> options;
    } cases[] = {
        {"the balls' frames", {"--pose", pose, "--frames", "10"}},
        {"an animation", {"--animation", film}},
        {"a turntable", {"--pose", pose, "--turntable", "--frames", "8"}},
        {"a range", {"--pose", pose, "--frames", "12", "--first", "4", "--last", "9"}},
        {"a shard", {"--animation", film, "--shard", "2/3"}},
        {"a list", {"--pose", pose, "--frames", "12", "--only", "2,5-7,11"}},
        {"fewer frames than workers", {"--pose", pose, "--frames", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string one = makeFolder("one");
        const std::string three = makeFolder("three");
        ProgramRun single = runWithoutDisplay(command(c.options, one, 1));
        ASSERT_EQ(single.status, 0) << single.err;
        ProgramRun workers = runWithoutDisplay(command(c.options, three, 3));
        ASSERT_EQ(workers.status, 0) << workers.err;
        // The notice once and each frame's line, in frame order.
        EXPECT_EQ(workers.err, replaced(single.err, one, three));
        ASSERT_FALSE(namesIn(one).empty());
        EXPECT_EQ(namesIn(three), namesIn(one));
        expectWholeFilesOf(three, one);
    }
}

// Every frame of `video` decoded, a checksum a frame, by FFmpeg's own
// program: what a player shows, whatever a container holds besides.
std::string decodedFrames(const std::string& video)
{
    std::string sums;
    FILE* pipe = popen(("ffmpeg -v error -i '" + video + "' -f framemd5 - 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return sums;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        if (line[0] != '#')
            sums += line;
    pclose(pipe);
    return sums;
}

// A video drawn by three workers is the one worker's: its frames reach
// the encoder in the film's order, and the run says the same lines. A
// Matroska file (.webm) carries a random identifier of its own, so its
// frames are compared as decoded.
TEST_F(FilmWorkersTest, ThreeWorkersMakeTheVideoOfOne)
{
    const std::string pose = sourceDir() + "/examples/wave.pos";
    const struct {
        const char* name;
        std::vector<std::string> options;
    } cases[] = {
        {"film.mp4", {"--pose", pose, "--turntable", "--frames", "17"}},
        {"film.gif", {"--animation", sourceDir() + "/examples/wave.anim", "--first", "3"}},
        {"film.apng", {"--pose", pose, "--frames", "11", "--background", "transparent",
                       "--antialias", "2"}},
        {"film.webm", {"--pose", pose, "--turntable", "--frames", "9", "--only", "2-4,7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string said[2];
        std::string videos[2];
        for (int jobs : {1, 3}) {
            const std::string folder = makeFolder("video");
            std::vector<std::string> arguments = {"--size", SIZE, "--quality", "low", "--jobs",
                                                  std::to_string(jobs), "--render",
                                                  folder + "/" + c.name};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            ProgramRun run = runWithoutDisplay(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(namesIn(folder), std::set<std::string>{c.name}) << "a temporary is left";
            videos[jobs / 3] = folder + "/" + c.name;
            said[jobs / 3] = replaced(run.err, folder, "FOLDER");
        }
        EXPECT_EQ(said[1], said[0]);
        const std::string frames = decodedFrames(videos[0]);
        EXPECT_GE(std::count(frames.begin(), frames.end(), '\n'), 4) << frames;
        EXPECT_EQ(decodedFrames(videos[1]), frames);
        if (std::string(c.name) != "film.webm") {
            EXPECT_TRUE(fileBytes(videos[1]) == fileBytes(videos[0])) << "differs from the one worker's";
        }
    }
}

// A video whose frame fails in a worker (its scene file cannot be
// written), or that cannot be started, fails the run as it fails one
// worker's: status 1, the same lines, and no video and no temporary.
TEST_F(FilmWorkersTest, AVideoThatFailsLeavesNoFileAsInOneWorker)
{
    const std::string pose = sourceDir() + "/examples/wave.pos";
    for (const bool missingFolder : {false, true}) {
        SCOPED_TRACE(missingFolder ? "the video's folder is missing" : "frame 5's scene fails");
        std::string said[2];
        for (int jobs : {1, 3}) {
            const std::string folder = makeFolder("failing");
            ASSERT_EQ(system(("mkdir '" + folder + "/f-005.ray'").c_str()), 0);
            const std::string video = folder + (missingFolder ? "/missing/film.mp4" : "/film.mp4");
            ProgramRun run = runWithoutDisplay({"--size", SIZE, "--quality", "low", "--jobs",
                                                std::to_string(jobs), "--pose", pose, "--frames",
                                                "40", "--render", video, "--ray",
                                                folder + "/f-%03d.ray", "--quiet"});
            EXPECT_EQ(run.status, 1) << run.err;
            said[jobs / 3] = replaced(run.err, folder, "FOLDER");
            for (const std::string& name : namesIn(folder)) {
                EXPECT_TRUE(name.find("film") == std::string::npos && name[0] != '.')
                    << name << " is left (--jobs " << jobs << ")";
            }
            EXPECT_TRUE(processesNaming(folder).empty()) << "a worker is still running";
        }
        EXPECT_NE(said[0], "");
        EXPECT_EQ(said[1], said[0]);
    }
}

// A frame that cannot be written (a folder in its place) fails the run as
// it fails one worker's: status 1, the frame named once, every file whole.
TEST_F(FilmWorkersTest, AFailingFrameEndsTheRunAsInOneWorker)
{
    const std::vector<std::string> film = {"--pose", sourceDir() + "/examples/wave.pos", "--frames",
                                           "30"};
    const std::string reference = makeFolder("reference");
    ASSERT_EQ(runWithoutDisplay(command(film, reference, 1)).status, 0);
    for (int jobs : {1, 3}) {
        SCOPED_TRACE("--jobs " + std::to_string(jobs));
        const std::string folder = makeFolder("failing");
        ASSERT_EQ(system(("mkdir '" + folder + "/f-005.png'").c_str()), 0);
        ProgramRun run = runWithoutDisplay(command(film, folder, jobs));
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string named = "f-005.png: ";
        const size_t first = run.err.find(named);
        EXPECT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(named, first + 1), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("stopped by signal"), std::string::npos) << run.err;
        ASSERT_EQ(rmdir((folder + "/f-005.png").c_str()), 0);
        expectWholeFilesOf(folder, reference);
        EXPECT_TRUE(processesNaming(folder).empty()) << "a worker is still running";
    }
}

// A signal to the run stops every worker: 128 + its number, the line said
// once, every file whole, no worker left. A worker killed outright fails
// the run, which says so.
TEST_F(FilmWorkersTest, ASignalOrAKilledWorkerStopsEveryWorker)
{
    const std::vector<std::string> film = {"--pose", sourceDir() + "/examples/wave.pos", "--frames",
                                           "300"};
    const std::string reference = makeFolder("reference");
    ASSERT_EQ(runWithoutDisplay(command(film, reference, 1)).status, 0);
    for (int signal : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string folder = makeFolder("signalled");
        const std::string out = testFilePath("signalled", ".out");
        const std::string err = testFilePath("signalled", ".err");
        const pid_t run = startWithoutDisplay(command(film, folder, 3), out, err);
        ASSERT_GT(run, 0);
        std::vector<pid_t> workers;
        ASSERT_NO_FATAL_FAILURE(waitForThreeWorkers(run, folder, err, workers));
        // SIGKILL cannot be caught: it goes to one worker, not the run.
        kill(signal == SIGKILL ? workers[0] : run, signal);
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal, not by itself";
        const std::string said = contentsOf(err);
        if (signal == SIGKILL) {
            EXPECT_EQ(WEXITSTATUS(status), 1) << said;
            EXPECT_NE(said.find("a worker ended by signal 9"), std::string::npos) << said;
            EXPECT_EQ(said.find("stopped by signal"), std::string::npos) << said;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << said;
            const std::string line = "stopped by signal " + std::to_string(signal);
            const size_t first = said.find(line);
            EXPECT_NE(first, std::string::npos) << said;
            EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;
        }
        EXPECT_LT(namesIn(folder).size(), 600u) << "the run ended before the signal";
        expectWholeFilesOf(folder, reference);
        EXPECT_TRUE(processesNaming(folder).empty()) << "a worker is still running";
        std::remove(out.c_str());
        std::remove(err.c_str());
    }
}

// The run itself killed outright: its workers stop as at a signal, each
// file whole and no temporary left.
TEST_F(FilmWorkersTest, TheRunKilledOutrightStopsItsWorkers)
{
    const std::vector<std::string> film = {"--pose", sourceDir() + "/examples/wave.pos", "--frames",
                                           "3000"};
    const std::string reference = makeFolder("reference");
    const std::string folder = makeFolder("orphaned");
    const std::string out = testFilePath("orphaned", ".out");
    const std::string err = testFilePath("orphaned", ".err");
    const pid_t run = startWithoutDisplay(command(film, folder, 3), out, err);
    ASSERT_GT(run, 0);
    std::vector<pid_t> workers;
    ASSERT_NO_FATAL_FAILURE(waitForThreeWorkers(run, folder, err, workers));
    kill(run, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!processesNaming(folder).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(processesNaming(folder).empty()) << "workers still running 30 s after the run";
    const std::set<std::string> left = namesIn(folder);
    ASSERT_LT(left.size(), 6000u) << "the workers wrote the whole film";
    // The reference: the frames written, by one process.
    int last = 0;
    for (const std::string& name : left)
        if (name[0] != '.')
            last = std::max(last, std::atoi(name.substr(2, 4).c_str()));
    ASSERT_EQ(runWithoutDisplay(command({"--pose", sourceDir() + "/examples/wave.pos", "--frames",
                                         "3000", "--last", std::to_string(last)},
                                        reference, 1))
                  .status,
              0);
    expectWholeFilesOf(folder, reference);
    std::remove(out.c_str());
    std::remove(err.c_str());
}

}  // namespace
