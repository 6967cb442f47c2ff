#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "export/file_save.h"
#include "export/save_reason.h"
#include "tests/support/test_files.h"

namespace {

const uid_t NOBODY = 65534;

struct stat statusOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

mode_t currentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Saves `text` to `path` through the whole path.
SaveResult save(const std::string& path, const std::string& text)
{
    FileSave save = beginFileSave(path.c_str(), "w");
    if (save.file == nullptr)
        return finishFileSave(save);
    fputs(text.c_str(), save.file);
    return finishFileSave(save);
}

// Runs `check` as an ordinary user: in a child that drops root's rights when
// the tests run as root, else here. The child's failures show as its exit.
void asOrdinaryUser(const std::function<void()>& check)
{
    if (geteuid() != 0) {
        check();
        return;
    }
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
            _exit(2);
        check();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check as an ordinary user failed";
}

class FileSaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/file_save_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
        other = dir + "/other";
        ASSERT_EQ(mkdir(other.c_str(), 0777), 0);
    }

    void TearDown() override
    {
        const std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string dir, other;
};

// The temporary's name is made from the file's, and still fits when the
// file's name is as long as a name can be.
TEST_F(FileSaveTest, ANewFileGetsWhatFopenWouldGiveAndNothingElseStays)
{
    for (const std::string& name : {std::string("scene.ray"), std::string(NAME_MAX - 4, 'n') + ".ray"}) {
        SCOPED_TRACE(name.size());
        const std::string path = dir + "/" + name;
        ASSERT_EQ(save(path, "new text\n"), SAVED);
        EXPECT_EQ(contentsOf(path), "new text\n");
        EXPECT_EQ(statusOf(path).st_mode & 07777, 0666 & ~currentUmask());
        ASSERT_EQ(save(path, "newer\n"), SAVED);
        EXPECT_EQ(contentsOf(path), "newer\n");
        EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other", name}));
        std::remove(path.c_str());
    }
}

// The temporary is written beside the file and renamed over it: the file
// changes whole at the end, never in place.
TEST_F(FileSaveTest, AReplacementKeepsPermissionsAndAppearsOnlyWhenFinished)
{
    const std::string path = dir + "/view.bmp";
    writeText(path, std::string(10000, 'x'));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const ino_t oldInode = statusOf(path).st_ino;

    FileSave save = beginFileSave(path.c_str(), "wb");
    ASSERT_NE(save.file, nullptr);
    EXPECT_EQ(save.target, path);
    EXPECT_EQ(save.way, SaveWay::REPLACED);
    EXPECT_EQ(save.temporary.rfind(dir + "/.view.bmp." + std::to_string(getpid()) + "-", 0), 0u)
        << save.temporary;
    fputs("short", save.file);
    fflush(save.file);
    EXPECT_EQ(contentsOf(path), std::string(10000, 'x')) << "the file changed before the save finished";
    ASSERT_EQ(finishFileSave(save), SAVED);
    EXPECT_TRUE(save.temporary.empty());

    EXPECT_EQ(contentsOf(path), "short");
    const struct stat status = statusOf(path);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_NE(status.st_ino, oldInode) << "the file was written in place, not replaced";
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other", "view.bmp"}));
}

// What a new name could not keep is kept by writing the file itself: its
// other hard links see the new content, another user's file keeps its
// owner. Nothing changes until the save finishes, and no temporary shows.
TEST_F(FileSaveTest, AFileWithOtherLinksOrAnotherOwnerIsWrittenInPlace)
{
    const std::string linked = dir + "/linked.pos";
    const std::string secondName = other + "/second.pos";
    writeText(linked, std::string(10000, 'x'));
    ASSERT_EQ(link(linked.c_str(), secondName.c_str()), 0);
    std::vector<std::string> paths = {linked};
    const std::string theirs = dir + "/theirs.pos";
    if (geteuid() == 0) {
        writeText(theirs, "old text, longer than the new\n");
        ASSERT_EQ(chown(theirs.c_str(), NOBODY, NOBODY), 0);
        ASSERT_EQ(chmod(theirs.c_str(), 0604), 0);
        paths.push_back(theirs);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const struct stat before = statusOf(path);
        FileSave save = beginFileSave(path.c_str(), "w");
        ASSERT_NE(save.file, nullptr);
        EXPECT_EQ(save.way, SaveWay::IN_PLACE);
        fputs("new\n", save.file);
        fflush(save.file);
        EXPECT_NE(contentsOf(path), "new\n") << "the file changed before the save finished";
        ASSERT_EQ(finishFileSave(save), SAVED);
        EXPECT_EQ(contentsOf(path), "new\n");
        const struct stat after = statusOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_EQ(contentsOf(secondName), "new\n") << "the hard link was split";
    EXPECT_EQ(namesIn(other), (std::set<std::string>{"second.pos"}));
}

// A name of a descriptor this process holds is written through it, at its
// own offset and in its own mode: an appending one keeps what it held and
// what is written after the save follows the saved content.
TEST_F(FileSaveTest, DescriptorsOfThisProcessAreWrittenThroughNeverReplaced)
{
    const std::string log = dir + "/log.txt";
    writeText(log, "before\n");
    const int appending = open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    const std::string byNumber = "/proc/self/fd/" + std::to_string(appending);
    const ino_t inode = statusOf(log).st_ino;
    for (const std::string& name : {byNumber, "/dev/fd/" + std::to_string(appending), log}) {
        SCOPED_TRACE(name);
        FileSave save = beginFileSave(name.c_str(), "w");
        ASSERT_NE(save.file, nullptr);
        EXPECT_EQ(save.way, SaveWay::STREAM);
        EXPECT_TRUE(save.temporary.empty());
        fputs("saved\n", save.file);
        ASSERT_EQ(finishFileSave(save), SAVED);
        ASSERT_EQ(write(appending, "after\n", 6), 6);
    }
    close(appending);
    EXPECT_EQ(contentsOf(log), "before\nsaved\nafter\nsaved\nafter\nsaved\nafter\n");
    EXPECT_EQ(statusOf(log).st_ino, inode);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"log.txt", "other"}));

    // A number this process holds nothing under is no file to make.
    FileSave closed = beginFileSave(byNumber.c_str(), "w");
    EXPECT_EQ(closed.file, nullptr);
    EXPECT_EQ(finishFileSave(closed), OPEN_FAILED);
}

// The name of the temporary a save of `path` in a child process left when
// the child ended without finishing it.
std::string temporaryLeftByEndedSave(const std::string& path)
{
    int names[2];
    EXPECT_EQ(pipe(names), 0);
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        FileSave save = beginFileSave(path.c_str(), "w");
        const std::string name = save.temporary.substr(save.temporary.rfind('/') + 1);
        _exit(write(names[1], name.c_str(), name.size()) == ssize_t(name.size()) ? 0 : 1);
    }
    close(names[1]);
    char name[NAME_MAX + 1] = {};
    const ssize_t got = read(names[0], name, NAME_MAX);
    close(names[0]);
    EXPECT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_GT(got, 0) << "the child's save made no temporary";
    return std::string(name, got > 0 ? size_t(got) : 0);
}

// `name` with the digits between its first and second dash after `stem`
// (the process id) made `pid`, or those after the second (the place) made
// `place`.
std::string withProcess(const std::string& name, const std::string& stem, const std::string& pid)
{
    const size_t dash = name.find('-', stem.size());
    return stem + pid + name.substr(dash);
}

std::string withPlace(const std::string& name, const std::string& place)
{
    const size_t dash = name.find('-');
    return name.substr(0, dash + 1) + place + name.substr(name.find('-', dash + 1));
}

// A save removes the temporaries of its own target whose process has
// ended on this host and in this pid namespace, and nothing else: not one
// of a running process, not one of another place or target, not a file
// the user named.
TEST_F(FileSaveTest, TemporariesOfEndedProcessesAreRemovedByTheNextSave)
{
    const std::string path = dir + "/scene.ray";
    writeText(path, "old\n");
    const std::string stem = ".scene.ray.";
    const std::string stale = temporaryLeftByEndedSave(path);
    ASSERT_EQ(stale.rfind(stem, 0), 0u) << stale;
    const std::string running = withProcess(stale, stem, std::to_string(getppid()));
    const std::string otherPlace = withPlace(stale, "0badf00d");
    const std::string otherTarget = ".other.ray." + stale.substr(stem.size());
    const std::string notOne = withProcess(stale, stem, "12x");
    for (const std::string& name : {running, otherPlace, otherTarget, notOne})
        writeText(dir + "/" + name, "left\n");
    ASSERT_EQ(save(path, "new\n"), SAVED);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other", "scene.ray", running, otherPlace,
                                                   otherTarget, notOne}));
}

// A save in another pid namespace (a container sharing the folder) has
// process ids that mean nothing outside it: its live temporary, whose id
// no process outside has, outlasts a save started outside, and the save
// finishes.
TEST_F(FileSaveTest, ALiveSaveInAnotherPidNamespaceKeepsItsTemporary)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making a pid namespace with a chosen process id takes root";
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string path = dir + "/scene.ray";
    writeText(path, "old\n");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The namespace's first process mounts its own /proc so that the
        // saver after it gets the id `ended`, which outside is no process.
        close(ready[0]);
        close(go[1]);
        if (unshare(CLONE_NEWPID) != 0)
            _exit(10);
        const pid_t first = fork();
        if (first == 0) {
            // The namespace's own /proc must not reach the mounts outside.
            // In a chroot "/" is no mount point and cannot be made private,
            // but /proc, where the new one goes, is.
            if (unshare(CLONE_NEWNS) != 0 ||
                (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 &&
                 mount(nullptr, "/proc", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ||
                mount("proc", "/proc", "proc", 0, nullptr) != 0)
                _exit(11);
            FILE* lastPid = std::fopen("/proc/sys/kernel/ns_last_pid", "w");
            if (lastPid == nullptr || std::fprintf(lastPid, "%d", ended - 1) < 0 || std::fclose(lastPid) != 0)
                _exit(12);
            const pid_t saver = fork();
            if (saver == 0) {
                if (getpid() != ended)
                    _exit(13);
                FileSave save = beginFileSave(path.c_str(), "w");
                if (save.file == nullptr || std::fputs("inside\n", save.file) < 0 || std::fflush(save.file) != 0)
                    _exit(14);
                const std::string name = save.temporary + "\n";
                char answer;
                if (write(ready[1], name.c_str(), name.size()) != ssize_t(name.size()) ||
                    read(go[0], &answer, 1) != 1)
                    _exit(15);
                _exit(finishFileSave(save) == SAVED ? 0 : 16);
            }
            int status = 0;
            waitpid(saver, &status, 0);
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 17);
        }
        int status = 0;
        waitpid(first, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 18);
    }
    close(ready[1]);
    close(go[0]);
    char name[PATH_MAX] = {};
    const ssize_t got = read(ready[0], name, sizeof name - 1);
    if (got > 0) {
        const std::string temporary(name, size_t(got) - 1);
        // A save outside that starts and gives up, so the file the one
        // inside checked stays as it was.
        FileSave outside = beginFileSave(path.c_str(), "w");
        EXPECT_NE(outside.file, nullptr);
        abandonFileSave(outside);
        struct stat status;
        EXPECT_EQ(lstat(temporary.c_str(), &status), 0)
            << "the save outside removed the live temporary " << temporary;
        EXPECT_EQ(write(go[1], "g", 1), 1);
    }
    close(ready[0]);
    close(go[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the save in the namespace was killed";
    ASSERT_NE(WEXITSTATUS(status), 10) << "no pid namespace could be made";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save in the namespace failed (step " << WEXITSTATUS(status) << ")";
    EXPECT_EQ(contentsOf(path), "inside\n");
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other", "scene.ray"}));
}

// A save puts its file where the file it checked was: a link re-pointed
// meanwhile leaves the file it now leads to alone. A checked file replaced,
// or a new one made, by another program meanwhile fails the save and is
// left as that program made it, with no temporary.
TEST_F(FileSaveTest, ASaveRenamesOntoTheFileItCheckedOrFails)
{
    const std::string link = dir + "/link.pos";
    const std::string first = other + "/first.pos";
    const std::string second = other + "/second.pos";
    writeText(first, "first\n");
    writeText(second, "second\n");
    ASSERT_EQ(symlink(first.c_str(), link.c_str()), 0);
    FileSave save = beginFileSave(link.c_str(), "w");
    ASSERT_NE(save.file, nullptr);
    fputs("new\n", save.file);
    ASSERT_EQ(unlink(link.c_str()), 0);
    ASSERT_EQ(symlink(second.c_str(), link.c_str()), 0);
    EXPECT_EQ(finishFileSave(save), SAVED);
    EXPECT_EQ(contentsOf(first), "new\n");
    EXPECT_EQ(contentsOf(second), "second\n") << "the save went where the link was re-pointed";

    struct Case {
        const char* name;
        bool existed;
    };
    for (const Case c : {Case{"the checked file replaced", true}, Case{"a new file made", false}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/changed.pos";
        if (c.existed)
            writeText(path, "old\n");
        FileSave changed = beginFileSave(path.c_str(), "w");
        ASSERT_NE(changed.file, nullptr);
        fputs("new\n", changed.file);
        writeText(dir + "/theirs", "theirs\n");
        ASSERT_EQ(rename((dir + "/theirs").c_str(), path.c_str()), 0);
        errno = 0;
        EXPECT_EQ(finishFileSave(changed), WRITE_FAILED);
        EXPECT_EQ(errno, TARGET_CHANGED);
        EXPECT_EQ(contentsOf(path), "theirs\n");
        EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other", "link.pos", "changed.pos"}));
        ASSERT_EQ(unlink(path.c_str()), 0);
    }
}

TEST_F(FileSaveTest, ALinkIsSavedThroughAndStaysALink)
{
    struct Case {
        const char* name;
        std::string linkTo;    // as written in the link
        std::string file;      // the file it leads to
        bool fileExists;
    };
    const Case cases[] = {
        {"absolute link to a file in another folder", other + "/a.pos", other + "/a.pos", true},
        {"relative link", "other/b.pos", other + "/b.pos", true},
        {"link to a link", "c_link.pos", other + "/c.pos", true},
        {"link to a file not made yet", "other/d.pos", other + "/d.pos", false},
    };
    ASSERT_EQ(symlink("other/c.pos", (dir + "/c_link.pos").c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileExists)
            writeText(c.file, "old text that is longer\n");
        const std::string link = dir + "/link.pos";
        ASSERT_EQ(symlink(c.linkTo.c_str(), link.c_str()), 0);
        ASSERT_EQ(save(link, "new\n"), SAVED);
        EXPECT_TRUE(S_ISLNK(statusOf(link).st_mode));
        EXPECT_EQ(contentsOf(c.file), "new\n");
        for (const std::string& name : namesIn(other))
            EXPECT_NE(name[0], '.') << "left behind: " << name;
        ASSERT_EQ(unlink(link.c_str()), 0);
    }
}

// A file limit the writes run into stands for a full disk: the stream's
// error, the flush or the sync fails, and the old file must survive it.
TEST_F(FileSaveTest, AFailedWriteLeavesTheOldFileAndNoNewOne)
{
    const std::string existing = dir + "/good.pos";
    const std::string fresh = dir + "/fresh.pos";
    const std::string old = "0 0 -20 0 0 0 0\n0 45\n";
    writeText(existing, old);

    struct rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit small = {4096, limit.rlim_max};
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult overExisting = save(existing, std::string(100000, 'y'));
    const SaveResult newFile = save(fresh, std::string(100000, 'y'));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(overExisting, WRITE_FAILED);
    EXPECT_EQ(newFile, WRITE_FAILED);
    EXPECT_EQ(contentsOf(existing), old);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"good.pos", "other"}));

    // A stream in error, though every byte reached the temporary and it
    // closes fine, is no finished save either.
    FileSave inError = beginFileSave(existing.c_str(), "w");
    ASSERT_NE(inError.file, nullptr);
    fputs("new text\n", inError.file);
    EXPECT_EQ(fgetc(inError.file), EOF) << "a stream opened for writing cannot be read";
    ASSERT_NE(ferror(inError.file), 0);
    EXPECT_EQ(finishFileSave(inError), WRITE_FAILED);
    EXPECT_EQ(contentsOf(existing), old);
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"good.pos", "other"}));
}

TEST_F(FileSaveTest, AnAbandonedSaveLeavesTheTargetAndNoTemporary)
{
    const std::string existing = dir + "/good.pos";
    writeText(existing, "old\n");
    for (const std::string& path : {existing, dir + "/fresh.pos"}) {
        SCOPED_TRACE(path);
        FileSave save = beginFileSave(path.c_str(), "w");
        ASSERT_NE(save.file, nullptr);
        fputs("new\n", save.file);
        abandonFileSave(save);
        EXPECT_EQ(save.file, nullptr);
        EXPECT_TRUE(save.temporary.empty());
    }
    EXPECT_EQ(contentsOf(existing), "old\n");
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"good.pos", "other"}));
}

TEST_F(FileSaveTest, TheNullAndFullDevicesAreWrittenThemselves)
{
    for (const char* device : {"/dev/null", "/dev/full"}) {
        SCOPED_TRACE(device);
        FileSave save = beginFileSave(device, "w");
        ASSERT_NE(save.file, nullptr);
        EXPECT_TRUE(save.temporary.empty());
        fputs("text\n", save.file);
        EXPECT_EQ(finishFileSave(save), std::string(device) == "/dev/null" ? SAVED : WRITE_FAILED);
        EXPECT_TRUE(S_ISCHR(statusOf(device).st_mode));
    }
}

// What a user may not write is refused before anything is written; a
// writable file in a folder that takes no new file is written in place,
// and a new file there cannot start.
TEST_F(FileSaveTest, AFileTheUserMayNotWriteIsRefusedUntouched)
{
    const std::string readOnly = dir + "/read_only.pos";
    writeText(readOnly, "keep\n");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const std::string closedFolder = dir + "/closed";
    ASSERT_EQ(mkdir(closedFolder.c_str(), 0755), 0);
    const std::string inClosedFolder = closedFolder + "/writable.pos";
    writeText(inClosedFolder, "keep\n");
    ASSERT_EQ(chmod(inClosedFolder.c_str(), 0666), 0);
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(closedFolder.c_str(), 0555), 0);
    }

    asOrdinaryUser([&] {
        for (const std::string& path : {readOnly, closedFolder + "/new.pos"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(save(path, "new\n"), OPEN_FAILED);
        }
        EXPECT_EQ(save(inClosedFolder, "new\n"), SAVED);
    });
    EXPECT_EQ(contentsOf(readOnly), "keep\n");
    EXPECT_EQ(contentsOf(inClosedFolder), "new\n");
    EXPECT_EQ(namesIn(closedFolder), (std::set<std::string>{"writable.pos"}));
    chmod(closedFolder.c_str(), 0755);
}

// A new file takes the saver's group (or the folder's): a file of another
// group is written in place, so that it keeps its group.
TEST_F(FileSaveTest, AFileOfAnotherGroupIsWrittenInPlaceAndKeepsItsGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file of its own a group a new file would not get";
    const std::string path = dir + "/grouped.pos";
    writeText(path, "old\n");
    ASSERT_EQ(chown(path.c_str(), geteuid(), NOBODY), 0);
    ASSERT_NE(getegid(), NOBODY);
    const struct stat before = statusOf(path);
    FileSave save = beginFileSave(path.c_str(), "w");
    ASSERT_NE(save.file, nullptr);
    EXPECT_EQ(save.way, SaveWay::IN_PLACE);
    fputs("new\n", save.file);
    ASSERT_EQ(finishFileSave(save), SAVED);
    EXPECT_EQ(contentsOf(path), "new\n");
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_gid, NOBODY);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

bool hasAccessList(const std::string& path)
{
    return getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0;
}

// In a folder with a default access list a temporary is born with that
// list. A file without one is still replaced whole (never written in
// place, which a crash could leave half done), and without the list; a
// file with a list of its own keeps its own.
TEST_F(FileSaveTest, InAFolderWithADefaultAccessListAReplacementCarriesOnlyTheFilesOwn)
{
    const std::string plain = dir + "/plain.pos";
    const std::string listed = dir + "/listed.pos";
    writeText(plain, "old\n");
    writeText(listed, "old\n");
    ASSERT_EQ(chmod(plain.c_str(), 0640), 0);
    ASSERT_EQ(std::system(("setfacl -m u:" + std::to_string(NOBODY) + ":r '" + listed + "'").c_str()), 0);
    ASSERT_EQ(std::system(("setfacl -d -m u:" + std::to_string(NOBODY) + ":rwx '" + dir + "'").c_str()), 0);
    std::string listBefore(256, '\0');
    const ssize_t listSize = getxattr(listed.c_str(), "system.posix_acl_access", &listBefore[0], listBefore.size());
    ASSERT_GT(listSize, 0);
    listBefore.resize(size_t(listSize));
    ASSERT_FALSE(hasAccessList(plain));

    // The ordinary user's own files, saved by that user.
    for (const std::string& path : {plain, listed}) {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
        }
    }
    asOrdinaryUser([&] {
        for (const std::string& path : {plain, listed}) {
            SCOPED_TRACE(path);
            const struct stat before = statusOf(path);
            FileSave save = beginFileSave(path.c_str(), "w");
            ASSERT_NE(save.file, nullptr);
            EXPECT_EQ(save.way, SaveWay::REPLACED) << "written in place";
            fputs("new\n", save.file);
            ASSERT_EQ(finishFileSave(save), SAVED);
            EXPECT_EQ(contentsOf(path), "new\n");
            const struct stat after = statusOf(path);
            EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
    });
    EXPECT_FALSE(hasAccessList(plain)) << "the folder's default list came with the replacement";
    std::string listAfter(256, '\0');
    const ssize_t afterSize = getxattr(listed.c_str(), "system.posix_acl_access", &listAfter[0], listAfter.size());
    ASSERT_GT(afterSize, 0);
    listAfter.resize(size_t(afterSize));
    EXPECT_TRUE(listAfter == listBefore) << "the file's own list was not kept";
}

// A mode the saver cannot give a new file comes out otherwise without an
// error: the kernel drops the set-group-ID bit that an ordinary user, not
// in the file's group, asks for. Such a file is no replacement: the file
// itself is written in place, which leaves the bit to the kernel's rule
// for writes, as for any program that writes the file.
TEST_F(FileSaveTest, AModeANewFileCannotTakeHasTheFileWrittenInPlace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of the ordinary user's with a group it is not in";
    const gid_t notTheUsers = 12345;
    const std::string folder = dir + "/shared";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    // Set-group-ID: what is made in it gets the folder's group, the file's.
    ASSERT_EQ(chown(folder.c_str(), 0, notTheUsers), 0);
    ASSERT_EQ(chmod(folder.c_str(), 02777), 0);
    const std::string path = folder + "/setgid.pos";
    writeText(path, "old\n");
    ASSERT_EQ(chown(path.c_str(), NOBODY, notTheUsers), 0);
    ASSERT_EQ(chmod(path.c_str(), 02664), 0);
    const struct stat before = statusOf(path);

    asOrdinaryUser([&] {
        FileSave save = beginFileSave(path.c_str(), "w");
        ASSERT_NE(save.file, nullptr);
        EXPECT_EQ(save.way, SaveWay::IN_PLACE) << "a replacement without the set-group-ID bit";
        fputs("new\n", save.file);
        EXPECT_EQ(finishFileSave(save), SAVED);
    });
    EXPECT_EQ(contentsOf(path), "new\n");
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced, not written in place";
    EXPECT_EQ(after.st_mode & 0777, 0664u);
    EXPECT_EQ(after.st_gid, notTheUsers);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"setgid.pos"}));
}

// A descriptor number the process holds nothing under is refused as such,
// whichever name gives the number, and nothing is made anywhere.
TEST_F(FileSaveTest, ADescriptorNumberNotOpenIsRefusedAsNotOpen)
{
    const int closed = dup(STDERR_FILENO);
    ASSERT_GE(closed, 0);
    ASSERT_EQ(close(closed), 0);
    const std::string number = std::to_string(closed);
    for (const std::string& path : {"/dev/fd/" + number, "/proc/self/fd/" + number,
                                    "/proc/" + std::to_string(getpid()) + "/fd/" + number}) {
        SCOPED_TRACE(path);
        errno = 0;
        FileSave save = beginFileSave(path.c_str(), "w");
        const int error = errno;
        EXPECT_EQ(save.file, nullptr);
        EXPECT_EQ(error, EBADF) << std::strerror(error);
        EXPECT_TRUE(save.temporary.empty());
        EXPECT_EQ(finishFileSave(save), OPEN_FAILED);
        EXPECT_EQ(saveFailureReason(path, OPEN_FAILED, error), "cannot be opened for writing (Bad file descriptor)");
    }
}

TEST_F(FileSaveTest, NoNameOrAFolderNameCannotStart)
{
    for (const std::string& path : {std::string(), dir + "/", dir + "/missing/scene.ray", other}) {
        SCOPED_TRACE(path);
        FileSave save = beginFileSave(path.c_str(), "w");
        EXPECT_EQ(save.file, nullptr);
        EXPECT_TRUE(save.temporary.empty());
        EXPECT_EQ(finishFileSave(save), OPEN_FAILED);
    }
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other"}));
}

}  // namespace
