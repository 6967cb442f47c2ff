/*
 * Checks that a robot pose survives as text: a camera line of seven numbers, then pairs of control
 * index and value. The first tests drive the writer and reader directly, through string streams
 * and through stream buffers that fail or run very long. The fixture's tests then save and open
 * through the application's windows and compare the camera, the controls, the error text and the
 * view's damage. Those tests share one application and one set of windows for the whole suite, so
 * SetUp has to return both to a known pose before each test. The last test covers the limit on a
 * file's size.
 */
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "export/file_input_buffer.h"
#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "export/reporter.h"
#include "export/position_file.h"
#include "export/regular_file.h"
#include "robot/robot_controls.h"
#include "tests/support/fifo_release.h"
#include "tests/support/gl_window.h"
#include "tests/support/robot_application.h"
#include "tests/support/test_files.h"
#include "viewing/modeler_view.h"
#include "tests/support/plain_view.h"

namespace {

// A rejected position file is named on standard error, as the command line
// names it.
StandardErrorReporter standardError;

// In the writer's order: elevation, azimuth, dolly, twist, then the three look-at coordinates,
// each with the six decimals of "%f". The text must match a default-constructed Camera, so it
// changes whenever those defaults do.
const char* const DEFAULT_CAMERA_LINE =
    "0.200000 3.141593 -20.000000 0.000000 0.000000 0.000000 0.000000\n";

// Indices ascend from 0 without gaps, since the result is compared with a saved file character by
// character.
std::string zeroPoseLines()
{
    std::string lines;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        lines += std::to_string(i) + " 0.000000\n";
    return lines;
}

bool fileExists(const std::string& path)
{
    // F_OK asks only for existence, not for permission to read. It follows symbolic links, so a
    // link to nothing counts as absent.
    return access(path.c_str(), F_OK) == 0;
}

// The resident memory of process `pid` in KiB, 0 when it cannot be read.
long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// What a value becomes on its way through "%f" and a float.
float throughFile(double value)
{
    // "%f" writes the whole integer part, so a very large value would be cut to 63 characters
    // here. The poses in these tests need only a few digits.
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return std::strtof(text, nullptr);
}

// ---------------------------------------------------------------------------
// The plain reader and writer
// ---------------------------------------------------------------------------

TEST(PositionFileWriter, WritesTheCameraLineThenOneLinePerControl)
{
    // The process id keeps test programs that run at the same time from writing over each other's
    // file.
    const std::string path =
        testing::TempDir() + "position_writer_" + std::to_string(getpid()) + ".pos";
    CameraPose camera;
    camera.elevation = -0.5f;
    camera.azimuth = 1.0f;
    camera.dolly = 12.25f;
    camera.twist = 2.0f;
    // 1e-7 lies below the six decimals written, so the last coordinate is expected as 0.000000.
    // Likewise 0.0000004 below becomes 0.000000 and 12.3456789 rounds to 12.345679.
    camera.lookAt = Vec3f(1.5f, -2.0f, 1e-7f);
    const double values[3] = {-135.0, 0.0000004, 12.3456789};
    ASSERT_EQ(writePositionFile(path.c_str(), camera, values, 3), SAVED);
    EXPECT_EQ(contentsOf(path),
              "-0.500000 1.000000 12.250000 2.000000 1.500000 -2.000000 0.000000\n"
              "0 -135.000000\n"
              "1 0.000000\n"
              "2 12.345679\n");
    std::remove(path.c_str());
}

// One text to put after a valid camera line, with the result expected for a robot of four
// controls. The index in `named` and `value` is the control's index, not the order of the pairs in
// the text.
struct ControlLinesCase {
    const char* what;
    std::string afterCamera;
    std::vector<int> named;  // by control index; 0 for "not named"
    // Compared only where `named` is set; the entries of other controls are fillers.
    std::vector<float> value;
};

// Four controls; `named` and `value` list all four.
const ControlLinesCase CONTROL_LINE_CASES[] = {
    {"every control, in any order", "3 -3.5\n0 1\n2 2\n1 0.25\n", {1, 1, 1, 1}, {1, 0.25f, 2, -3.5f}},
    {"a repeated index takes the last value", "3 10\n3 20\n", {0, 0, 0, 1}, {0, 0, 0, 20}},
    {"an index of the count stops the reading", "0 5\n4 7\n1 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a negative index stops the reading", "0 5\n-1 7\n1 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a word stops the reading", "0 5\nfoo 1\n1 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a bad value stops the reading", "0 5\n1 x\n2 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"an index without a value is ignored", "0 5\n1", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"line breaks do not matter", "0\n5 1\t6 2 7", {1, 1, 1, 0}, {5, 6, 7, 0}},
    {"only the camera line", "", {0, 0, 0, 0}, {0, 0, 0, 0}},
    // Any index outside 0..3, however spelt, ends the reading like -1.
    {"a negative index that wraps onto 1 stops the reading", "0 5\n-4294967295 7\n2 6\n",
     {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a negative index that wraps onto 1 in 64 bits stops the reading",
     "0 5\n-18446744073709551615 7\n2 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"an index past every integer type stops the reading", "0 5\n99999999999999999999999 7\n",
     {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"signs and leading zeros on an index read as before", "+1 6\n-0 5\n003 4\n", {1, 1, 0, 1},
     {5, 6, 0, 4}},
    // A token that is not wholly an index or a value applies nothing of its pair.
    {"a fractional index stops the reading", "0 5\n3.5 2\n1 4\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"an index with an exponent stops the reading", "0 5\n1e0 2\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a hexadecimal value stops the reading", "0 5\n1 0x1Ep0\n2 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a value with letters after it stops the reading", "0 5\n1 2.5abc\n2 6\n", {1, 0, 0, 0},
     {5, 0, 0, 0}},
    {"a value cut after its exponent mark stops the reading", "0 5\n1 2e\n2 6\n", {1, 0, 0, 0},
     {5, 0, 0, 0}},
    {"inf and nan values stop the reading", "0 5\n1 inf\n2 nan\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a value too large for a float stops the reading", "0 5\n1 1e39\n", {1, 0, 0, 0},
     {5, 0, 0, 0}},
    {"signs, points and exponents in values read as before", "0 -1.5e1\n1 +.5\n2 3.\n3 1e-50\n",
     {1, 1, 1, 1}, {-15, 0.5f, 3, 0}},
    {"a value too small even for a double reads as 0", "0 5\n0 1e-400\n1 -1e-400\n", {1, 1, 0, 0},
     {0, 0, 0, 0}},
    {"a hexadecimal value without an exponent stops the reading", "0 5\n1 0x1E\n2 6\n", {1, 0, 0, 0},
     {5, 0, 0, 0}},
    // A real file's tokens and lines are short; past the bounds the
    // reading ends at once, as at a bad line.
    {"a token of the longest length reads",
     "0 " + std::string(LONGEST_POSITION_TOKEN - 1, '0') + "5\n1 6\n", {1, 1, 0, 0}, {5, 6, 0, 0}},
    {"a token one longer stops the reading",
     "0 5\n1 " + std::string(LONGEST_POSITION_TOKEN, '0') + "5\n2 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"zero bytes make one long token that stops the reading",
     "0 5\n1 " + std::string(100000, '\0'), {1, 0, 0, 0}, {5, 0, 0, 0}},
    {"a line of the longest length reads",
     "0 5 1 6" + std::string(LONGEST_POSITION_LINE - 10, ' ') + "2 7\n3 8\n", {1, 1, 1, 1}, {5, 6, 7, 8}},
    {"a line one longer stops the reading there",
     "0 5 1 6" + std::string(LONGEST_POSITION_LINE - 9, ' ') + "2 7\n3 8\n", {1, 1, 0, 0}, {5, 6, 0, 0}},
    {"as many blank lines as the gap allows read",
     "0 5\n" + std::string(LONGEST_POSITION_GAP - 1, '\n') + "1 6\n", {1, 1, 0, 0},
     {5, 6, 0, 0}},
    {"more blank lines than the gap allows stop the reading",
     "0 5" + std::string(LONGEST_POSITION_GAP + 1, '\n') + "1 6\n", {1, 0, 0, 0}, {5, 0, 0, 0}},
};

TEST(PositionFileReader, ReadsControlLinesUntilTheFirstBadOrOutOfRangeOne)
{
    // The cases at the bounds count exact lengths. LONGEST_POSITION_TOKEN - 1 zeros and a "5" make
    // a token of just the bound. "0 5 1 6" and "2 7" hold 10 characters, so LONGEST_POSITION_LINE
    // - 10 blanks between them fill the line exactly, and one blank more stops the reading before
    // "2 7". The line break after "0 5" counts toward the gap, so LONGEST_POSITION_GAP - 1 further
    // ones still fit.
    for (const ControlLinesCase& c : CONTROL_LINE_CASES) {
        SCOPED_TRACE(c.what);
        std::istringstream in("0.1 0.2 -3 4 5 6 7.5\n" + c.afterCamera);
        PositionFile file;
        // True even where the control lines stop early: a bad pair ends the reading but keeps the
        // camera and the pairs before it.
        ASSERT_TRUE(readPositionFile(in, 4, file));
        EXPECT_EQ(file.camera.elevation, 0.1f);
        EXPECT_EQ(file.camera.azimuth, 0.2f);
        EXPECT_EQ(file.camera.dolly, -3.0f);
        EXPECT_EQ(file.camera.twist, 4.0f);
        EXPECT_EQ(file.camera.lookAt[0], 5.0f);
        EXPECT_EQ(file.camera.lookAt[1], 6.0f);
        EXPECT_EQ(file.camera.lookAt[2], 7.5f);
        // Both vectors must have one entry per control, named or not. These are assertions because
        // the loop below indexes them and would run past the end of a shorter one.
        ASSERT_EQ(file.named.size(), 4u);
        ASSERT_EQ(file.value.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(file.named[i], c.named[i] != 0) << "control " << i;
            if (file.named[i]) {
                EXPECT_EQ(file.value[i], c.value[i]) << "control " << i;
            }
        }
    }
}

// An early stop is still a successful read, so the reader leaves the place and the offending token
// in the result for the caller to report.
TEST(PositionFileReader, SaysWhereAndAtWhatTheReadingStoppedEarly)
{
    const struct {
        std::string afterCamera;
        size_t line;
        // The token in quotes, cut to its first 40 characters and "..." when longer: 60 sevens and
        // an "x" come back as 40 sevens. A token past the length bound is not quoted at all but
        // described in words. For a bad value it is the value that is named, and for an index with
        // no value the index.
        std::string at;
    } cases[] = {
        {"0 5\n1 6\n", 0, ""},
        {"0 5\n1 6", 0, ""},
        {"0 5\n# a comment\n1 6\n", 3, "'#'"},
        {"0 5\n3 abc\n", 3, "'abc'"},
        {"0 5\n\n\n3.5 1\n", 5, "'3.5'"},
        {"0 5\n9 1\n", 3, "'9'"},
        {"0 5\n2", 3, "'2'"},
        {"0 5\n1 " + std::string(60, '7') + "x\n", 3, "'" + std::string(40, '7') + "...'"},
        {"0 5\n1 " + std::string(LONGEST_POSITION_TOKEN + 1, '1') + "\n", 3,
         "a number, line or run of blanks longer than a position file has"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterCamera.substr(0, 40));
        std::istringstream in("0.1 0.2 -3 4 5 6 7.5\n" + c.afterCamera);
        PositionFile file;
        ASSERT_TRUE(readPositionFile(in, 4, file));
        EXPECT_EQ(file.stoppedLine, c.line);
        EXPECT_EQ(file.stoppedAt, c.at);
        // The pair before the stop must still have been applied.
        EXPECT_TRUE(file.named[0]);
    }
}

TEST(PositionFileReader, RejectsAShortOrNonNumericCameraLineAndLeavesTheResult)
{
    // In turn: nothing at all, six numbers instead of seven, a word, a hexadecimal number, a token
    // one character over its bound, and a line made too long by its blanks. The valid "0 5" after
    // some of them must not rescue the file.
    const std::string badCameras[] = {
        "",
        "0.1 0.2 0.3 0.4 0.5 0.6",
        "0.1 0.2 x 0.4 0.5 0.6 0.7\n0 5\n",
        "0.1 0x1E 0.3 0.4 0.5 0.6 0.7\n0 5\n",
        "0.1 0.2 0.3 0.4 0.5 0.6 " + std::string(LONGEST_POSITION_TOKEN, '0') + "7\n0 5\n",
        "0.1 0.2 0.3 0.4 0.5 0.6" + std::string(LONGEST_POSITION_LINE, ' ') + "0.7\n0 5\n",
    };
    for (const std::string& text : badCameras) {
        SCOPED_TRACE(text.substr(0, 60));
        std::istringstream in(text);
        PositionFile file;
        // Marks that a successful read would replace. The vectors even have the wrong size for
        // four controls, so a reader that resized them before checking the camera line would be
        // noticed.
        file.camera.dolly = 99.0f;
        file.named = {true};
        file.value = {42.0f};
        EXPECT_FALSE(readPositionFile(in, 4, file));
        EXPECT_EQ(file.camera.dolly, 99.0f);
        EXPECT_EQ(file.camera.elevation, 0.0f);
        EXPECT_EQ(file.named, std::vector<bool>{true});
        EXPECT_EQ(file.value, std::vector<float>{42.0f});
    }
}

// A stream buffer that serves `text` in pieces of `piece` characters and
// then fails as a buffer does that runs out of memory: by throwing, which
// the stream turns into its bad state.
class FailingBuffer : public std::streambuf {
public:
    // The parameters hide the members of the same name: inside the parentheses `text` and `piece`
    // are the arguments.
    FailingBuffer(std::string text, size_t piece) : text(std::move(text)), piece(piece) {}

protected:
    // Called by the stream once the current piece is used up, so each call hands out the next
    // piece and the one after the last throws. With 32 characters and pieces of 24 the calls serve
    // 24, then 8, then fail.
    int_type underflow() override
    {
        if (served >= text.size())
            throw std::bad_alloc();
        char* start = &text[served];
        const size_t count = std::min(piece, text.size() - served);
        served += count;
        setg(start, start, start + count);
        // to_int_type keeps a character of value 0xFF from being taken for the end-of-file mark.
        return traits_type::to_int_type(*start);
    }

private:
    // The stream reads straight out of this string through the pointers given to setg, so it must
    // not change while the buffer is in use.
    std::string text;
    size_t piece;
    size_t served = 0;
};

TEST(PositionFileReader, AStreamThatFailsPartwayIsAnErrorWithNothingRead)
{
    // The failure comes after whole lines, after the camera line, and in
    // the middle of a token.
    const std::string text = "0.1 0.2 -3 4 5 6 7.5\n0 5\n1 6\n2 7";
    for (size_t piece : {size_t(1), size_t(8), size_t(24), size_t(29)}) {
        SCOPED_TRACE(piece);
        FailingBuffer buffer(text, piece);
        std::istream in(&buffer);
        PositionFile file;
        file.named = {true};
        // The camera line and two pairs arrived whole, yet the result must be false: a stream gone
        // bad discards what was parsed, unlike a bad token, which keeps it.
        EXPECT_FALSE(readPositionFile(in, 4, file));
        EXPECT_EQ(file.named, std::vector<bool>{true});
    }
}

// A read error is no end of the file: the buffer over the file tells the
// two apart, though the stream sees both as the end.
TEST(PositionFileReader, TheFileBufferTellsAReadErrorFromTheEnd)
{
    struct Source {
        std::string text;
        size_t offset;
        bool fails;  // after its first 30 bytes
    };
    // Zeroed so that the write, seek and close functions, which are not set, are null and not
    // indeterminate.
    cookie_io_functions_t functions{};
    functions.read = [](void* cookie, char* out, size_t size) -> ssize_t {
        Source* source = static_cast<Source*>(cookie);
        // The text is 33 bytes long and its first 29 end after "1 6\n". A source that fails after
        // 30 therefore delivers the index "2" but not its value, which is why control 2 is
        // expected to be named only when no read fails.
        const size_t end = source->fails ? 30 : source->text.size();
        if (source->fails && source->offset >= end) {
            errno = EIO;
            // For a cookie stream -1 is a read error and 0 is the end of the file. The source that
            // does not fail reaches the end by returning a count of 0.
            return -1;
        }
        const size_t count = std::min(size, end - source->offset);
        source->text.copy(out, count, source->offset);
        source->offset += count;
        return ssize_t(count);
    };
    for (bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "a read fails" : "no read fails");
        Source source{"0.1 0.2 -3 4 5 6 7.5\n0 5\n1 6\n2 7\n", 0, fails};
        FILE* stream = fopencookie(&source, "r", functions);
        ASSERT_NE(stream, nullptr);
        FileInputBuffer buffer(stream);
        std::istream in(&buffer);
        PositionFile file;
        EXPECT_TRUE(readPositionFile(in, 4, file)) << "the stream alone sees an end";
        EXPECT_EQ(file.named[2], !fails);
        EXPECT_EQ(buffer.readFailed(), fails);
    }
}

// The file of the report: a camera line, "0 5", "1 ", then zero bytes to
// 2 GiB, sparse so it takes no disk. Read in a child process, whose peak
// memory and time are measured; a watchdog ends the child at the bounds,
// so a reader that would take the whole file cannot take the machine.
TEST(PositionFileReader, AHugeFileOfOneTokenEndsAtOnceInBoundedMemory)
{
    const std::string path = testFilePath("position_huge_", ".pos");
    writeText(path, "0.3 2.9 -17 0 0 0 0\n0 5\n1 ");
    // truncate lengthens the file and fills it with zero bytes, which are not blanks, so they form
    // one token. The LL matters: 2 << 30 does not fit a 32-bit int.
    ASSERT_EQ(truncate(path.c_str(), 2LL << 30), 0);

    const long MOST_EXTRA_KIB = 64 * 1024;
    const double MOST_SECONDS = 10.0;
    const auto started = std::chrono::steady_clock::now();
    // Output still buffered at the fork would exist in both processes and could be written twice.
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILE* input = openFileForReading(path.c_str());
        // The child leaves through _exit, which skips the exit handlers and buffers it shares with
        // the test program. Status 2 means the file did not open, 1 that it read wrongly and 0
        // that it read as expected.
        if (input == nullptr)
            _exit(2);
        FileInputBuffer buffer(input);
        std::istream in(&buffer);
        PositionFile file;
        const bool read = readPositionFile(in, 4, file);
        const bool asExpected = read && !buffer.readFailed() && file.named[0] && file.value[0] == 5.0f
            && !file.named[1];
        _exit(asExpected ? 0 : 1);
    }

    // Watched by its resident memory, against this process's, which the
    // child starts with.
    const long ownKiB = residentKiB(getpid());
    int status = 0;
    struct rusage usage {};
    bool stopped = false;
    double seconds = 0.0;
    long mostSeenKiB = 0;
    // With WNOHANG, wait4 returns 0 while the child still runs. When the child has ended it
    // returns its id and fills in `status` and `usage`, which the checks below rely on.
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const long kiB = residentKiB(child);
        mostSeenKiB = std::max(mostSeenKiB, kiB);
        // A reading of 0, from a status file that could not be read, never trips the memory limit;
        // the time limit still holds then.
        if (kiB > ownKiB + MOST_EXTRA_KIB || seconds > MOST_SECONDS) {
            kill(child, SIGKILL);
            // Waits for the killed child, so that no zombie is left and `usage` is filled on this
            // path too.
            ASSERT_EQ(wait4(child, &status, 0, &usage), child);
            stopped = true;
            break;
        }
        usleep(2000);
    }
    // Measured again because a fast child can end before the loop body has run even once, leaving
    // `seconds` at 0.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::remove(path.c_str());

    EXPECT_FALSE(stopped) << "stopped after " << seconds << " s at " << mostSeenKiB << " KiB resident";
    EXPECT_LT(seconds, MOST_SECONDS);
    // On Linux ru_maxrss is the peak in KiB, so this also catches a rise that came and went
    // between two polls.
    EXPECT_LT(usage.ru_maxrss, ownKiB + MOST_EXTRA_KIB) << "KiB at most in the child, this process has " << ownKiB;
    // A child ended by a signal has no exit status, so this must hold before WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status)) << "the reading child was killed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the file did not read as its camera line and \"0 5\"";
    std::cout << "a 2 GiB file of one token: " << seconds << " s, peak " << usage.ru_maxrss
              << " KiB resident in the child (this process " << ownKiB << " KiB)\n";
}

// ---------------------------------------------------------------------------
// The File menu's commands on the application, with the robot's controls
// and a plain view
// ---------------------------------------------------------------------------

// The camera and every control, as the application holds them.
struct Pose {
    float elevation, azimuth, dolly, twist;
    Vec3f lookAt;
    std::vector<double> values;
};

// The usual course of a test is moveAway, current to take a snapshot, a save or an open, then
// expectPose against the snapshot with the expected changes made to it.
class PositionCommandsTest : public testing::Test {
protected:
    // Runs once before the suite's first test. The application and windows it stores are not
    // rebuilt between tests, so whatever a test changes stays until the next SetUp.
    static void SetUpTestSuite()
    {
        windows = startRobotApplication(createPlainView);
        app = ModelerApplication::Instance();
    }

    void SetUp() override
    {
        windows->view()->camera = Camera();
        for (int i = 0; i < NUM_CONTROLS; ++i)
            app->SetControlValue(i, 0.0);
        path = testFilePath("position_file_test_", ".pos");
        std::remove(path.c_str());
        // Comes last, so that damage found later stems from the test and not from the resets
        // above.
        forgetDamage(windows->view());
    }

    void TearDown() override { std::remove(path.c_str()); }

    static Pose current()
    {
        const Camera& camera = windows->view()->camera;
        // Filled by position, so the order must follow the fields of Pose; three of the four
        // floats could be swapped without the compiler noticing.
        Pose pose{camera.getElevation(), camera.getAzimuth(), camera.getDolly(),
                  camera.getTwist(), camera.getLookAt(), {}};
        for (int i = 0; i < NUM_CONTROLS; ++i)
            pose.values.push_back(app->GetControlValue(i));
        return pose;
    }

    // Compares exactly, without a tolerance. A caller must therefore put its expected numbers
    // through the same rounding as the code, as with throughFile.
    static void expectPose(const Pose& actual, const Pose& expected)
    {
        EXPECT_EQ(actual.elevation, expected.elevation);
        EXPECT_EQ(actual.azimuth, expected.azimuth);
        EXPECT_EQ(actual.dolly, expected.dolly);
        EXPECT_EQ(actual.twist, expected.twist);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(actual.lookAt[k], expected.lookAt[k]) << "look-at " << k;
        EXPECT_EQ(actual.values, expected.values);
    }

    // A pose away from every default, with fractions that "%f" rounds.
    static void moveAway()
    {
        // Some tests call this and later expect no damage at all, without clearing it in between,
        // so moving the pose here must not mark the view.
        Camera& camera = windows->view()->camera;
        camera.setElevation(1.2345678f);
        camera.setAzimuth(-0.7654321f);
        camera.setDolly(-31.415926f);
        camera.setTwist(0.3333333f);
        camera.setLookAt(Vec3f(1.0000004f, -2.5f, 0.1234567f));
        for (int i = 0; i < NUM_CONTROLS; ++i)
            app->SetControlValue(i, (i % 2 ? -1 : 1) * (i + 0.1234567));
    }

    // The error line, then the file and `reason`.
    static bool openExpectingError(const std::string& file, const std::string& reason)
    {
        // The capture must begin before the open and end before the result is returned, or the
        // message would reach the test output or the next capture.
        testing::internal::CaptureStderr();
        const bool opened = windows->files().openPositionFileFrom(file.c_str(), standardError);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Error: couldn't read position file " + file + "\nmodeler: " + file + ": " + reason +
                      "\n");
        return opened;
    }

    static ModelerApplication* app;
    static ModelerWindows* windows;
    std::string path;
};

ModelerApplication* PositionCommandsTest::app = nullptr;
ModelerWindows* PositionCommandsTest::windows = nullptr;

TEST_F(PositionCommandsTest, SavingTheDefaultCameraAndZeroPoseWritesTheExactText)
{
    ASSERT_EQ(windows->files().savePositionFileTo(path.c_str()), SAVED);
    EXPECT_EQ(contentsOf(path), DEFAULT_CAMERA_LINE + zeroPoseLines());
    EXPECT_EQ(windows->view()->damage(), 0) << "saving redraws nothing";
}

TEST_F(PositionCommandsTest, SaveThenOpenRestoresEverythingThroughPrintfAndAFloat)
{
    moveAway();
    const Pose saved = current();
    ASSERT_EQ(windows->files().savePositionFileTo(path.c_str()), SAVED);

    // Back to the defaults, so that the pose checked below can only have come from the file.
    windows->view()->camera = Camera();
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, 0.0);
    ASSERT_TRUE(windows->files().openPositionFileFrom(path.c_str(), standardError));

    Pose expected = saved;
    // For example, 1.2345678 is saved as "1.234568" and read back as the float nearest to that,
    // not as the float that was saved.
    expected.elevation = throughFile(saved.elevation);
    expected.azimuth = throughFile(saved.azimuth);
    // A negative azimuth stays negative; only the elevation gets a turn added.
    ASSERT_LT(expected.azimuth, 0.0f);
    expected.dolly = throughFile(saved.dolly);
    expected.twist = throughFile(saved.twist);
    for (int k = 0; k < 3; ++k)
        expected.lookAt[k] = throughFile(saved.lookAt[k]);
    for (double& value : expected.values)
        value = throughFile(value);
    expectPose(current(), expected);
    EXPECT_TRUE(windows->view()->camera.isDirty());
    EXPECT_NE(windows->view()->damage(), 0);
}

TEST_F(PositionCommandsTest, OpenAppliesNamedControlsClampedAndLeavesTheRest)
{
    moveAway();
    // Taken after moveAway, so every control the file does not name must keep its moved value.
    // That includes control 1, whose line comes after the stop.
    Pose expected = current();
    writeText(path,
              "0.5 1.5 -15 0 1 2 3\n"
              "11 45\n"     // "Right Arm Twist" stops at its maximum, 0
              "12 -200\n"   // "Left Elbow" stops at its minimum, -135
              "3 10\n"
              "3 20\n" +    // the last line for an index wins
                  std::to_string(NUM_CONTROLS) + " 7\n" +  // not a control: the reading ends here
                  "1 6\n");
    // The open succeeds although an index out of range ended the reading; what came before it is
    // applied.
    ASSERT_TRUE(windows->files().openPositionFileFrom(path.c_str(), standardError));

    expected.elevation = 0.5f;
    expected.azimuth = 1.5f;
    expected.dolly = -15.0f;
    expected.twist = 0.0f;
    expected.lookAt = Vec3f(1, 2, 3);
    expected.values[11] = 0.0;
    expected.values[12] = -135.0;
    expected.values[3] = 20.0;
    expectPose(current(), expected);
    EXPECT_NE(windows->view()->damage(), 0);
}

TEST_F(PositionCommandsTest, ACameraLineAloneMovesTheCameraKeepsTheControlsAndRedraws)
{
    moveAway();
    Pose expected = current();
    writeText(path, "-0.25 2 -40 1 0 1 0\n");
    ASSERT_TRUE(windows->files().openPositionFileFrom(path.c_str(), standardError));

    // The setter turns a negative elevation into the same angle above zero.
    expected.elevation = -0.25f + 6.2831855f;
    expected.azimuth = 2.0f;
    expected.dolly = -40.0f;
    expected.twist = 1.0f;
    expected.lookAt = Vec3f(0, 1, 0);
    expectPose(current(), expected);
    EXPECT_NE(windows->view()->damage(), 0);
}

TEST_F(PositionCommandsTest, AFileThatCannotBeReadChangesNothing)
{
    moveAway();
    const Pose before = current();

    const std::string missing = testing::TempDir() + "no_such_position_file.pos";
    std::remove(missing.c_str());
    EXPECT_FALSE(openExpectingError(missing, "no such file"));
    const std::string noFolder = testing::TempDir() + "no_such_folder/pose.pos";
    EXPECT_FALSE(openExpectingError(noFolder, "the folder " + testing::TempDir() + "no_such_folder does not exist"));
    std::string folder = testing::TempDir();
    // The error line repeats the path as given, so trailing slashes are taken off to leave a plain
    // folder name. The size check keeps a lone "/" whole.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    EXPECT_FALSE(openExpectingError(folder, "it is a folder"));
    expectPose(current(), before);

    // Where the camera line fails: its line, or the last one read.
    const struct {
        const char* text;
        int line;
    } notPositionFiles[] = {
        {"0.1 0.2 0.3\n0 5\n", 2}, {"0.1 0.2\nx 0.4 0.5 0.6 0.7\n0 5\n", 2},
        {"0.1 0.2 0.3 0.4\n", 1}, {"", 1}, {"\n\n# a comment\n", 3},
    };
    for (const auto& c : notPositionFiles) {
        SCOPED_TRACE(c.text);
        writeText(path, c.text);
        EXPECT_FALSE(openExpectingError(path, "not a position file (line " + std::to_string(c.line) + ")"));
        expectPose(current(), before);
    }
    EXPECT_EQ(windows->view()->damage(), 0);
}

TEST_F(PositionCommandsTest, SaveFailuresAreReportedAndCreateNothing)
{
    // /dev/full can be opened but refuses every write for lack of space, which separates a write
    // failure from the open failure below.
    EXPECT_EQ(windows->files().savePositionFileTo("/dev/full"), WRITE_FAILED);

    const std::string missing = testing::TempDir() + "no_such_directory/pose.pos";
    EXPECT_EQ(windows->files().savePositionFileTo(missing.c_str()), OPEN_FAILED);
    EXPECT_FALSE(fileExists(missing));
}

// A FIFO as the chosen file: nothing waits for a writer or a reader, the
// open gives its error line, the save its open failure, and nothing moves.
TEST_F(PositionCommandsTest, AFifoIsRefusedAtOnceByOpenAndSave)
{
    moveAway();
    const Pose before = current();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

    // Starts as the opposite of the expected result, so a call that never ran would fail the
    // check. `saved` below starts as SAVED for the same reason.
    bool opened = true;
    EXPECT_FALSE(callBlockedOnFifo(path, [&] { opened = openExpectingError(path, "it is not a regular file"); }))
        << "opening waited for a writer";
    EXPECT_FALSE(opened);
    SaveResult saved = SAVED;
    EXPECT_FALSE(callBlockedOnFifo(path, [&] { saved = windows->files().savePositionFileTo(path.c_str()); }))
        << "saving waited for a reader";
    EXPECT_EQ(saved, OPEN_FAILED);
    expectPose(current(), before);
    EXPECT_EQ(windows->view()->damage(), 0);
}

}  // namespace

namespace {

// The bound is on the file's size, said in words and in bytes; a file of
// exactly the bound is still read.
TEST(PositionFileSizeTest, AFileOverTheBoundIsRefusedWithItsSize)
{
    EXPECT_EQ(positionFileSizeProblem(0), "");
    EXPECT_EQ(positionFileSizeProblem(LARGEST_POSITION_FILE), "");
    // 64 MiB is 67108864 bytes. One more still rounds to "64.0 MiB", so only the byte count shows
    // that the file is over the bound.
    EXPECT_EQ(positionFileSizeProblem(LARGEST_POSITION_FILE + 1),
              "it is 64.0 MiB (67108865 bytes), more than the 64.0 MiB a position file may be");
    EXPECT_EQ(positionFileSizeProblem(2LL << 30),
              "it is 2.0 GiB (2147483648 bytes), more than the 64.0 MiB a position file may be");
}

}  // namespace
