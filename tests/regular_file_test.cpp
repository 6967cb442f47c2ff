/*
 * Checks that the savers and openFileForReading turn away FIFOs, directories, sockets and
 * unsuitable devices without waiting, and still work on regular files. The fixture builds one
 * specimen of each refused kind in a temporary directory, and the tests run the table of savers,
 * or the reading call, over that list. Calls that could hang on the FIFO go through
 * callBlockedOnFifo, which reports whether they did. The last test reads an opened file back
 * through FileInputBuffer.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "export/file_input_buffer.h"
#include "export/position_file.h"
#include "export/bmp.h"
#include "export/ray_file.h"
#include "export/regular_file.h"
#include "tests/support/fifo_release.h"
#include "tests/support/test_files.h"

namespace {

// The three savers of the File commands, on their own.
struct Saver {
    const char* name;
    std::function<SaveResult(const char*)> save;
};

SaveResult savePosition(const char* path)
{
    const double values[2] = {1.0, -2.0};
    return writePositionFile(path, CameraPose(), values, 2);
}

SaveResult saveBitmap(const char* path)
{
    const unsigned char pixels[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return writeBmp(path, 2, 2, pixels);
}

// The scene writer's header alone, with its notice on standard error kept
// out of the test's output.
SaveResult saveRayHeader(const char* path)
{
    // The capture has to end before the return on either path, so the open's outcome is kept in a
    // variable. closeRayFile runs only after a successful open.
    testing::internal::CaptureStderr();
    const bool opened = openRayFile(path);
    testing::internal::GetCapturedStderr();
    return opened ? closeRayFile() : OPEN_FAILED;
}

// A saver added here is put through both save tests.
const Saver SAVERS[] = {
    {"position file", savePosition},
    {"bitmap file", saveBitmap},
    {"ray file", saveRayHeader},
};

// A directory of its own with one of each kind of file that is not a
// regular one: a FIFO nobody has open, a directory and a listening socket.
class RegularFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/regular_file_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        fifo = dir + "/fifo.pos";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        subdir = dir + "/folder.pos";
        ASSERT_EQ(mkdir(subdir.c_str(), 0700), 0);
        socketPath = dir + "/socket.pos";
        socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socketFd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, which leaves room for the terminating zero that strcpy writes.
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, socketPath.c_str());
        ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(socketFd, 1), 0);
        fifoLink = dir + "/link_to_fifo.pos";
        ASSERT_EQ(symlink(fifo.c_str(), fifoLink.c_str()), 0);
    }

    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the descriptor may still be
        // -1.
        if (socketFd >= 0)
            close(socketFd);
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    struct Kind {
        const char* what;
        std::string path;
        // The kind found after following links, so the link to the FIFO is listed as S_IFIFO, not
        // S_IFLNK.
        mode_t type;
    };

    std::vector<Kind> refusedKinds() const
    {
        return {
            {"a FIFO", fifo, S_IFIFO},
            {"a link to a FIFO", fifoLink, S_IFIFO},
            {"a directory", subdir, S_IFDIR},
            {"a socket", socketPath, S_IFSOCK},
            {"a device that is not /dev/null or /dev/full", "/dev/zero", S_IFCHR},
        };
    }

    static void expectStill(const Kind& kind)
    {
        struct stat status;
        ASSERT_EQ(stat(kind.path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, kind.type) << "the file changed its kind";
    }

    std::string dir, fifo, fifoLink, subdir, socketPath;
    int socketFd = -1;
};

TEST_F(RegularFileTest, SavesRefuseAtOnceWhatIsNotARegularFile)
{
    for (const Saver& saver : SAVERS) {
        for (const Kind& kind : refusedKinds()) {
            SCOPED_TRACE(std::string(saver.name) + " on " + kind.what);
            // Starts as the wrong answer, so a save that never sets it fails the check below.
            SaveResult result = SAVED;
            // Opening one end of a FIFO normally blocks until the other end is opened; true here
            // means the save got stuck that way.
            EXPECT_FALSE(callBlockedOnFifo(fifo, [&] { result = saver.save(kind.path.c_str()); }))
                << "the save waited for another process";
            EXPECT_EQ(result, OPEN_FAILED);
            // Catches a saver that refuses the path but has already replaced or removed what was
            // there.
            expectStill(kind);
        }
    }
}

TEST_F(RegularFileTest, SavesWriteRegularFilesAndTheNullAndFullDevices)
{
    for (const Saver& saver : SAVERS) {
        SCOPED_TRACE(saver.name);
        const std::string fresh = dir + "/fresh";
        ASSERT_EQ(saver.save(fresh.c_str()), SAVED);
        const std::string written = contentsOf(fresh);
        EXPECT_FALSE(written.empty());

        // An existing, longer file is cut to the new contents, through a
        // link as well.
        const std::string old = dir + "/old";
        const std::string link = dir + "/link_to_old";
        // The temporary stream closes at the end of this statement, so all 10000 bytes are in the
        // file before the save.
        std::ofstream(old) << std::string(10000, 'x');
        ASSERT_EQ(symlink(old.c_str(), link.c_str()), 0);
        EXPECT_EQ(saver.save(link.c_str()), SAVED);
        // Read through the target's own name: a saver that replaced the link with a new file would
        // leave the x's here.
        EXPECT_EQ(contentsOf(old), written);

        EXPECT_EQ(saver.save("/dev/null"), SAVED);
        // This device opens normally and fails writes for lack of space, hence WRITE_FAILED and
        // not OPEN_FAILED.
        EXPECT_EQ(saver.save("/dev/full"), WRITE_FAILED);
        // The next saver uses the same names, and symlink fails if the link still exists.
        std::remove(fresh.c_str());
        std::remove(old.c_str());
        std::remove(link.c_str());
    }
}

TEST_F(RegularFileTest, ReadingTakesOnlyARegularFile)
{
    std::vector<Kind> refused = refusedKinds();
    // The null device is accepted for saving but refused for reading, so it is added only here.
    refused.push_back({"/dev/null", "/dev/null", S_IFCHR});
    for (const Kind& kind : refused) {
        SCOPED_TRACE(kind.what);
        FILE* file = nullptr;
        EXPECT_FALSE(callBlockedOnFifo(fifo, [&] { file = openFileForReading(kind.path.c_str()); }))
            << "the open waited for another process";
        EXPECT_EQ(file, nullptr);
        if (file != nullptr)
            std::fclose(file);
    }

    const std::string regular = dir + "/regular.pos";
    std::ofstream(regular) << "text";
    FILE* file = openFileForReading(regular.c_str());
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

// Several buffer loads, with tokens cut across the loads' edges.
TEST_F(RegularFileTest, AnInputStreamOverTheOpenedFileReadsItWhole)
{
    // The numbers 0 to 2999 take 10890 digits, and one separator after each brings the text to
    // 13890 bytes.
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += std::to_string(i) + (i % 7 ? " " : "\n");
    const std::string path = dir + "/long.pos";
    writeText(path, text);

    FILE* file = openFileForReading(path.c_str());
    ASSERT_NE(file, nullptr);
    FileInputBuffer buffer(file);
    std::istream in(&buffer);
    int expected = 0, number = 0;
    while (in >> number) {
        ASSERT_EQ(number, expected);
        ++expected;
    }
    // The loop also stops at a token it can't parse, so the count and the end-of-file flag
    // together show that nothing was lost.
    EXPECT_EQ(expected, 3000);
    EXPECT_TRUE(in.eof());
}

}  // namespace
