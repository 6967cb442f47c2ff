// Frames claimed in the output folder before they are drawn (--claim), so
// that runs started with the same command, on one machine or on several
// sharing the folder, each draw the frames no other run has.
//
// A frame's claim is the hidden file ".NAME.claim" beside its file NAME.
// It appears whole in one step, as a hard link to a file the run wrote
// first (with no name, or one of its own where the file system makes no
// unnamed files), holding the run's host, boot, process id and start; so
// a claim is never seen half written, and of runs that make it at once
// exactly one succeeds. It is removed when the frame's files are complete, and by
// a run that stops or fails. A claim left by a run that ended on this host
// (its process gone, or the machine started again since) is taken over,
// one run at a time, under a lock on the claim itself; a claim of another
// host or of another process namespace is left alone, as its run cannot be
// seen from here.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The run that holds a claim.
struct ClaimOwner {
    std::string host;
    std::string boot;          // the kernel's boot id: a machine started again has a new one
    std::string pidNamespace;  // which processes a process id counts among
    long pid = 0;
    unsigned long long started = 0;  // the process's start, in clock ticks after boot
};

// This process.
ClaimOwner thisRun();

// A claim file's text, and back; false for a text that is not a claim.
std::string claimText(const ClaimOwner& owner);
bool readClaimText(const std::string& text, ClaimOwner& owner);

enum class OwnerState {
    LIVE,     // its process runs
    ENDED,    // its process is gone, or the machine has started again since
    UNKNOWN,  // of another host or namespace: judged live
};

// The start of process `pid` of this machine; 0 when there is none or it
// has ended unreaped (a zombie), and START_UNSEEN for one that runs but
// hides its start (another user's under /proc's hidepid).
using ProcessStart = std::function<unsigned long long(long pid)>;
const unsigned long long START_UNSEEN = ~0ULL;

// Whether `owner`'s run goes on, as seen from the run `here`.
OwnerState ownerState(const ClaimOwner& owner, const ClaimOwner& here,
                      const ProcessStart& processStart);

// The start of process `pid` as /proc tells it, as a ProcessStart.
unsigned long long processStartOf(long pid);

// The claim of the frame written to `path`.
std::string claimPathOf(const std::string& path);

class FrameClaims {
public:
    FrameClaims();
    ~FrameClaims();  // removes the claims still held
    FrameClaims(const FrameClaims&) = delete;
    FrameClaims& operator=(const FrameClaims&) = delete;

    enum Result { HELD, ELSEWHERE, FAILED };

    // Claims the frame written to `path`: HELD when this run holds it now,
    // made or taken over; ELSEWHERE when another run holds it; FAILED,
    // with the failure's line, when no claim can be made there.
    Result claim(const std::string& path, std::string& failure);

    // The frame written to `path` is complete: its claim goes.
    void release(const std::string& path);

private:
    ClaimOwner owner;
    std::string text;
    std::vector<std::string> held;  // the claims' paths
};
