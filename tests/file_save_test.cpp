#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "export/file_save.h"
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
TEST_F(FileSaveTest, AReplacementKeepsPermissionsAndOwnerAndAppearsOnlyWhenFinished)
{
    const std::string path = dir + "/view.bmp";
    writeText(path, std::string(10000, 'x'));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
    }

    FileSave save = beginFileSave(path.c_str(), "wb");
    ASSERT_NE(save.file, nullptr);
    EXPECT_EQ(save.target, path);
    EXPECT_EQ(save.temporary.rfind(dir + "/.view.bmp.", 0), 0u) << save.temporary;
    fputs("short", save.file);
    fflush(save.file);
    EXPECT_EQ(contentsOf(path), std::string(10000, 'x')) << "the file changed before the save finished";
    ASSERT_EQ(finishFileSave(save), SAVED);
    EXPECT_TRUE(save.temporary.empty());

    EXPECT_EQ(contentsOf(path), "short");
    const struct stat status = statusOf(path);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, NOBODY);
        EXPECT_EQ(status.st_gid, NOBODY);
    }
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"other", "view.bmp"}));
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

// What a user may not write is not replaced, even where the folder would
// allow the rename; where the folder takes no new file, the save cannot
// start.
TEST_F(FileSaveTest, AFileTheUserMayNotWriteOrReplaceIsRefusedUntouched)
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
        for (const std::string& path : {readOnly, inClosedFolder, closedFolder + "/new.pos"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(save(path, "new\n"), OPEN_FAILED);
        }
    });
    EXPECT_EQ(contentsOf(readOnly), "keep\n");
    EXPECT_EQ(contentsOf(inClosedFolder), "keep\n");
    EXPECT_EQ(namesIn(closedFolder), (std::set<std::string>{"writable.pos"}));
    chmod(closedFolder.c_str(), 0755);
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
