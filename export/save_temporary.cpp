#include "export/save_temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>

#include "export/live_saves.h"
#include "export/path_parts.h"

namespace {

const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const size_t RANDOM_LETTERS = 8;
const size_t PLACE_DIGITS = 8;
// Room for the dots, the process id, the place, the dashes and the letters
// within a file name.
const size_t LONGEST_NAME_IN_TEMPORARY = NAME_MAX - 42;

std::string stemOf(const std::string& file)
{
    return "." + nameOf(file).substr(0, LONGEST_NAME_IN_TEMPORARY) + ".";
}

bool isLetter(char c)
{
    for (const char* letter = LETTERS; *letter != '\0'; ++letter)
        if (*letter == c)
            return true;
    return false;
}

// Where process ids mean one process: this host's name, this boot of its
// kernel (two hosts may share a name) and this pid namespace, hashed
// (FNV-1a) into eight hex digits; empty when one is unknown. A folder
// shared with another host or a container holds temporaries of processes
// whose ids mean nothing here.
std::string placeOfProcesses()
{
    char host[256] = {};
    char boot[64] = {};
    char names[64] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        return "";
    FILE* bootId = std::fopen("/proc/sys/kernel/random/boot_id", "r");
    const bool bootRead = bootId != nullptr && std::fgets(boot, sizeof boot, bootId) != nullptr;
    if (bootId != nullptr)
        std::fclose(bootId);
    const ssize_t length = readlink("/proc/self/ns/pid", names, sizeof names - 1);
    if (!bootRead || length <= 0)
        return "";
    const std::string place =
        std::string(host) + "/" + boot + "/" + std::string(names, size_t(length));
    unsigned hash = 2166136261u;
    for (unsigned char c : place)
        hash = (hash ^ c) * 16777619u;
    char digits[PLACE_DIGITS + 1];
    std::snprintf(digits, sizeof digits, "%08x", hash);
    return digits;
}

// The process id in a temporary's name `name` after `stem`, when its place
// is `place`; 0 when the name is not one of a save's temporaries or is
// another place's.
pid_t processOf(const std::string& name, const std::string& stem, const std::string& place)
{
    if (name.compare(0, stem.size(), stem) != 0)
        return 0;
    const size_t dash = name.find('-', stem.size());
    if (dash == std::string::npos || dash == stem.size() || dash - stem.size() > 9 ||
        name.size() - dash - 1 != PLACE_DIGITS + 1 + RANDOM_LETTERS ||
        name.compare(dash + 1, PLACE_DIGITS, place) != 0 || name[dash + 1 + PLACE_DIGITS] != '-')
        return 0;
    long pid = 0;
    for (size_t i = stem.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    for (size_t i = dash + 2 + PLACE_DIGITS; i < name.size(); ++i)
        if (!isLetter(name[i]))
            return 0;
    return pid_t(pid);
}

// True only when no process of that id exists; one of another user that
// may not be signalled still runs.
bool processGone(pid_t pid)
{
    // Signal 0 delivers nothing and only tests whether the process exists.
    return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

int createSaveTemporary(const std::string& file, mode_t permissions, std::string& temporary)
{
    // An unknown place is written as one no process can have, so that no
    // save ever takes this temporary for its own place's.
    std::string place = placeOfProcesses();
    if (place.empty())
        place = "unknown0";
    const std::string stem =
        folderOf(file) + "/" + stemOf(file) + std::to_string(getpid()) + "-" + place + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[RANDOM_LETTERS];
        if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return -1;
        std::string name = stem;
        for (unsigned char r : random)
            name += LETTERS[r % (sizeof LETTERS - 1)];
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
        if (fd >= 0) {
            temporary = name;
            noteLiveTemporary(name);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void removeStaleTemporaries(const std::string& file)
{
    const std::string folder = folderOf(file);
    const std::string stem = stemOf(file);
    const std::string place = placeOfProcesses();
    if (place.empty())
        return;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const int savedErrno = errno;
    while (dirent* entry = readdir(listing)) {
        const pid_t pid = processOf(entry->d_name, stem, place);
        if (pid <= 0 || pid == getpid() || !processGone(pid))
            continue;
        struct stat status;
        if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid())
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
    errno = savedErrno;
}
