#include "batch/frame_claims.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>

#include "export/save_reason.h"

namespace {

const char* const CLAIM_HEADER = "modeler frame claim";
const char* const CLAIM_SUFFIX = ".claim";
// Each round either makes the claim or finds a run holding it; a claim
// that keeps vanishing between the two is another run's at work.
const int MOST_CLAIM_ROUNDS = 8;

// The first line of `path`; empty when it cannot be read.
std::string firstLineOf(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return "unknown";
    return name;
}

std::string pidNamespaceOf(const char* process)
{
    char target[128] = {};
    const ssize_t length = readlink((std::string("/proc/") + process + "/ns/pid").c_str(), target,
                                    sizeof target - 1);
    return length > 0 ? std::string(target, length) : std::string("unknown");
}

bool sameFile(int descriptor, const std::string& path)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The whole of an open file, up to a claim's length and more.
std::string readAll(int descriptor)
{
    char buffer[1024];
    const ssize_t length = read(descriptor, buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, length) : std::string();
}

bool writeWhole(const std::string& path, const std::string& text, int& error)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = errno;
        return false;
    }
    const bool written = write(descriptor, text.data(), text.size()) ==
                         static_cast<ssize_t>(text.size());
    error = errno;
    return close(descriptor) == 0 && written;
}

// A file in `folder` with no name yet, holding `text`, where the file
// system makes such files (not NFS): a run killed before it names the
// file leaves nothing behind. -1 when there is none.
int unnamedFile(const std::string& folder, const std::string& text)
{
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return -1;
    if (write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// A link over NFS whose reply was lost is sent again and then fails with
// EEXIST, made all the same: the file written then has two names.
bool linkedAnyway(const std::string& written)
{
    struct stat file = {};
    return stat(written.c_str(), &file) == 0 && file.st_nlink == 2;
}

}  // namespace

unsigned long long processStartOf(long pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The name in parentheses may hold blanks and parentheses itself: the
    // fields are counted after its last ')'. The start is field 22.
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM ? START_UNSEEN : 0;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    // A process killed and not yet reaped (its parent killed too, and
    // the one that takes it in slow to wait) runs no more: state Z or X.
    if (!(fields >> field) || field == "Z" || field == "X")
        return 0;
    for (int number = 4; number < 22 && fields >> field; ++number) {
    }
    unsigned long long started = 0;
    fields >> started;
    return started;
}

ClaimOwner thisRun()
{
    ClaimOwner owner;
    owner.host = hostName();
    owner.boot = firstLineOf("/proc/sys/kernel/random/boot_id");
    owner.pidNamespace = pidNamespaceOf("self");
    owner.pid = getpid();
    owner.started = processStartOf(owner.pid);
    return owner;
}

std::string claimText(const ClaimOwner& owner)
{
    return std::string(CLAIM_HEADER) + "\nhost " + owner.host + "\nboot " + owner.boot +
           "\npid-namespace " + owner.pidNamespace + "\npid " + std::to_string(owner.pid) +
           "\nstarted " + std::to_string(owner.started) + "\n";
}

bool readClaimText(const std::string& text, ClaimOwner& owner)
{
    std::istringstream lines(text);
    std::string header;
    if (!std::getline(lines, header) || header != CLAIM_HEADER)
        return false;
    std::string word;
    bool fields[5] = {};
    while (lines >> word) {
        if (word == "host")
            fields[0] = static_cast<bool>(lines >> owner.host);
        else if (word == "boot")
            fields[1] = static_cast<bool>(lines >> owner.boot);
        else if (word == "pid-namespace")
            fields[2] = static_cast<bool>(lines >> owner.pidNamespace);
        else if (word == "pid")
            fields[3] = static_cast<bool>(lines >> owner.pid) && owner.pid > 0;
        else if (word == "started")
            fields[4] = static_cast<bool>(lines >> owner.started);
        else
            return false;
    }
    return std::all_of(std::begin(fields), std::end(fields), [](bool field) { return field; });
}

OwnerState ownerState(const ClaimOwner& owner, const ClaimOwner& here,
                      const ProcessStart& processStart)
{
    if (owner.host != here.host)
        return OwnerState::UNKNOWN;
    if (owner.boot != here.boot)
        return OwnerState::ENDED;
    if (owner.pidNamespace != here.pidNamespace)
        return OwnerState::UNKNOWN;
    // A process id used again by a later process has another start.
    const unsigned long long started = processStart(owner.pid);
    return started == owner.started || started == START_UNSEEN ? OwnerState::LIVE
                                                               : OwnerState::ENDED;
}

std::string claimPathOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, base) + "." + path.substr(base) + CLAIM_SUFFIX;
}

FrameClaims::FrameClaims() : owner(thisRun()), text(claimText(owner))
{
}

FrameClaims::~FrameClaims()
{
    for (const std::string& path : held)
        unlink(path.c_str());
}

FrameClaims::Result FrameClaims::claim(const std::string& path, std::string& failure)
{
    const std::string claimPath = claimPathOf(path);
    const size_t slash = claimPath.rfind('/');
    const int unnamed =
        unnamedFile(slash == std::string::npos ? "." : claimPath.substr(0, slash + 1), text);
    // Else a file named for this run, linked and removed.
    const std::string written = unnamed >= 0 ? "/proc/self/fd/" + std::to_string(unnamed)
                                             : claimPath + "." + owner.host + "." +
                                                   std::to_string(owner.pid);
    int error = 0;
    if (unnamed < 0 && !writeWhole(written, text, error)) {
        unlink(written.c_str());
        failure = claimPath + ": " + saveFailureReason(claimPath, OPEN_FAILED, error);
        return FAILED;
    }
    Result result = ELSEWHERE;
    for (int round = 0; round < MOST_CLAIM_ROUNDS; ++round) {
        const bool linked =
            linkat(AT_FDCWD, written.c_str(), AT_FDCWD, claimPath.c_str(), AT_SYMLINK_FOLLOW) == 0;
        const int linkError = errno;
        if (linked || (linkError == EEXIST && unnamed < 0 && linkedAnyway(written))) {
            held.push_back(claimPath);
            result = HELD;
            break;
        }
        if (linkError != EEXIST) {
            failure = claimPath + ": " + saveFailureReason(claimPath, OPEN_FAILED, linkError) +
                      " (--claim needs a folder whose file system makes hard links)";
            result = FAILED;
            break;
        }
        const int descriptor = open(claimPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;  // released meanwhile: claim it again
        ClaimOwner holder;
        const bool read = readClaimText(readAll(descriptor), holder);
        if (!read || ownerState(holder, owner, processStartOf) != OwnerState::ENDED) {
            close(descriptor);
            break;
        }
        // Taken over by one run at a time: the first to lock it removes
        // it, if it is still the claim judged, and claims the frame anew;
        // the others find that claim when they try again.
        if (flock(descriptor, LOCK_EX) == 0 && sameFile(descriptor, claimPath))
            unlink(claimPath.c_str());
        close(descriptor);
    }
    if (unnamed >= 0)
        close(unnamed);
    else
        unlink(written.c_str());
    return result;
}

void FrameClaims::release(const std::string& path)
{
    const std::string claimPath = claimPathOf(path);
    const auto found = std::find(held.begin(), held.end(), claimPath);
    if (found == held.end())
        return;
    unlink(claimPath.c_str());
    held.erase(found);
}
