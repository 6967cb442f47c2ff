// How a claim's run is judged, and its text read back, without running
// the program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "batch/frame_claims.h"

namespace {

// Each case starts from a run of this same host, boot and namespace and changes a field or two, so
// the verdict follows from what was changed. Host and namespace are settled before the process id
// counts: pid 300 has ended here, but is UNKNOWN on node-2.
TEST(FrameClaimsTest, AClaimsRunIsLiveEndedOrUnknownFromHere)
{
    ClaimOwner here;
    here.host = "node-1";
    here.boot = "b0";
    here.pidNamespace = "pid:[4026531836]";
    here.pid = 100;
    here.started = 5000;
    // The copy gets pid 200 and start 7000, which the process table below reports as running, so
    // an owner left unchanged is LIVE.
    auto with = [&](void (*change)(ClaimOwner&)) {
        ClaimOwner owner = here;
        owner.pid = 200;
        owner.started = 7000;
        change(owner);
        return owner;
    };
    // Process 200 of this machine started at 7000, and process 400 hides
    // its start; no other process runs.
    const ProcessStart processes = [](long pid) -> unsigned long long {
        // Zero means that no such process runs; START_UNSEEN has to differ from it, or pid 400
        // would be judged ENDED.
        return pid == 200 ? 7000 : pid == 400 ? START_UNSEEN : 0;
    };
    const struct {
        const char* what;
        ClaimOwner owner;
        OwnerState state;
    } cases[] = {
        {"its process runs", with([](ClaimOwner&) {}), OwnerState::LIVE},
        {"its id is another process's", with([](ClaimOwner& o) { o.started = 6999; }), OwnerState::ENDED},
        {"its process is gone", with([](ClaimOwner& o) { o.pid = 300; }), OwnerState::ENDED},
        {"its process runs, its start hidden", with([](ClaimOwner& o) { o.pid = 400; }), OwnerState::LIVE},
        {"the machine started again", with([](ClaimOwner& o) { o.boot = "b1"; }), OwnerState::ENDED},
        {"another host", with([](ClaimOwner& o) { o.host = "node-2"; o.pid = 300; }), OwnerState::UNKNOWN},
        {"another host, since started", with([](ClaimOwner& o) { o.host = "node-2"; o.boot = "b1"; }), OwnerState::UNKNOWN},
        {"another namespace's processes", with([](ClaimOwner& o) { o.pidNamespace = "pid:[1]"; o.pid = 300; }), OwnerState::UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ownerState(c.owner, here, processes), c.state);
        ClaimOwner read;
        ASSERT_TRUE(readClaimText(claimText(c.owner), read));
        // Writing, reading and writing again must give the same text, for owners on other hosts
        // and in other namespaces too.
        EXPECT_EQ(claimText(read), claimText(c.owner));
    }
}

// The state letter /proc gives process `pid`, or empty when it has none.
std::string processState(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The process name stands in parentheses and may hold spaces or a ')' itself, so the last ')'
    // is the one that ends it: "12 (a) b) S 1" gives S.
    const size_t nameEnd = stat.rfind(')');
    return nameEnd == std::string::npos ? std::string() : stat.substr(nameEnd + 2, 1);
}

// A run killed with its parent stays a zombie until whoever takes it in
// waits for it: its claims are an ended run's, to be taken over.
TEST(FrameClaimsTest, AProcessEndedButNotYetWaitedForHasEnded)
{
    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte;
        // The child's own copy of the write end has to go, or its read would wait for ever after
        // the parent closes the other.
        close(wake[1]);
        // End of file makes read return 0. _exit leaves out the exit handlers and buffered output
        // that fork copied from the test.
        _exit(read(wake[0], &byte, 1) < 0 ? 1 : 0);
    }
    close(wake[0]);
    ClaimOwner owner = thisRun();
    owner.pid = child;
    // Read while the child still runs, since a zombie's start comes back as 0.
    owner.started = processStartOf(child);
    EXPECT_NE(owner.started, 0u);
    EXPECT_EQ(ownerState(owner, thisRun(), processStartOf), OwnerState::LIVE);
    close(wake[1]);  // the child ends, and is not waited for yet
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (processState(child) != "Z" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(processState(child), "Z") << "the child never became a zombie";
    EXPECT_EQ(processStartOf(child), 0u);
    EXPECT_EQ(ownerState(owner, thisRun(), processStartOf), OwnerState::ENDED);
    int status = 0;
    // Reaping comes last: it removes the /proc entry that the checks above look at.
    EXPECT_EQ(waitpid(child, &status, 0), child);
}

TEST(FrameClaimsTest, TextsThatAreNoClaimAreRefused)
{
    const std::string good = claimText(thisRun());
    ClaimOwner owner;
    ASSERT_TRUE(readClaimText(good, owner));
    EXPECT_EQ(owner.pid, static_cast<long>(getpid()));
    EXPECT_EQ(owner.started, processStartOf(getpid()));
    EXPECT_NE(owner.started, 0u);
    // The last text keeps the good claim up to its pid line and puts a negative id there.
    for (const std::string& text :
         {std::string(), std::string("modeler frame claim\n"), good.substr(0, good.size() / 2),
          "x" + good, good + "colour red\n", good.substr(0, good.find("pid ")) + "pid -4\nstarted 1\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readClaimText(text, owner));
    }
}

TEST(FrameClaimsTest, AClaimIsAHiddenFileBesideItsFrame)
{
    EXPECT_EQ(claimPathOf("frames/robot-001.png"), "frames/.robot-001.png.claim");
    EXPECT_EQ(claimPathOf("robot-001.ray"), ".robot-001.ray.claim");
    EXPECT_EQ(claimPathOf("/a/b.c/robot"), "/a/b.c/.robot.claim");
}

}  // namespace
