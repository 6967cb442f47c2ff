/*
 * Checks the BMP writer and reader through files on disk. The writer's output is compared byte by
 * byte with headers and rows worked out by hand, then written images are read back and compared
 * with their pixels. For the reader's refusals, a valid file is written, damaged in memory, stored
 * again under the same path and read. The tests share a fixture that holds the path and clears the
 * file before and after a test; parameterized fixtures derive from it to add row widths, empty
 * sizes, round trips and kinds of damage.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "export/bmp.h"
#include "export/save_result.h"
#include "tests/support/test_files.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// The 14-byte file header plus the 40-byte info header; rows written by writeBmp start here.
const size_t HEADERS = 54;

// Replaces the whole file. The stream closes on return, so a read that follows sees the bytes;
// write errors are not reported.
void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// True for anything stat can reach, including directories and devices, which is how the /dev/full
// tests use it.
bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Has no bounds check, so at + 3 must lie inside the file; callers assert the size first. The top
// byte is cast before its shift because a byte of 128 or more shifted by 24 would not fit a signed
// int.
uint32_t le32(const Bytes& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void putLe16(Bytes& bytes, size_t at, uint16_t value)
{
    bytes[at] = value & 0xff;
    bytes[at + 1] = value >> 8;
}

void putLe32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = (value >> (8 * i)) & 0xff;
}

// Distinct, irregular bytes, so a swapped channel, a shifted row or a
// flipped image shows up.
Bytes patternPixels(int width, int height)
{
    Bytes pixels(static_cast<size_t>(width) * height * 3);
    // The seed depends only on the size, so a second call with the same size gives the same bytes
    // and can serve as the expected value.
    uint32_t state = 12345u + width * 31u + height;
    for (unsigned char& byte : pixels) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after very few
        // steps.
        byte = static_cast<unsigned char>(state >> 16);
    }
    return pixels;
}

class BmpTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = testFilePath("bmp_test_", ".bmp");
        // A file left by an earlier run must not pass for this test's output. Failure is ignored
        // because usually there is nothing to remove.
        std::remove(path.c_str());
    }

    void TearDown() override { std::remove(path.c_str()); }

    // A valid file to break: 2 x 2 pixels, rows of 8 bytes.
    Bytes validFile()
    {
        Bytes pixels = patternPixels(2, 2);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns one.
        EXPECT_EQ(writeBmp(path.c_str(), 2, 2, pixels.data()), SAVED);
        return fileBytes(path);
    }

    std::string path;
};

TEST_F(BmpTest, HeadersAreTheExpectedBytes)
{
    Bytes pixels = patternPixels(3, 2);
    ASSERT_EQ(writeBmp(path.c_str(), 3, 2, pixels.data()), SAVED);

    // 3 pixels make 9 bytes, padded to rows of 12: 24 bytes of rows.
    const Bytes expected = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        0x12, 0x0b, 0, 0, 0x12, 0x0b, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
    };
    // The size field is 54 + 24 = 78, and the resolution bytes 0x12, 0x0b read as 0x0b12 = 2834.
    Bytes file = fileBytes(path);
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + HEADERS), expected);
}

TEST_F(BmpTest, RowsAreBottomFirstInBlueGreenRedWithZeroPadding)
{
    // Bottom row first, as OpenGL reads the frame back.
    const Bytes pixels = {
        1, 2, 3, 4, 5, 6,
        7, 8, 9, 10, 11, 12,
    };
    ASSERT_EQ(writeBmp(path.c_str(), 2, 2, pixels.data()), SAVED);

    const Bytes expectedRows = {
        3, 2, 1, 6, 5, 4, 0, 0,
        9, 8, 7, 12, 11, 10, 0, 0,
    };
    Bytes file = fileBytes(path);
    ASSERT_EQ(file.size(), HEADERS + expectedRows.size());
    EXPECT_EQ(Bytes(file.begin() + HEADERS, file.end()), expectedRows);
}

// Swapping red and blue in place inside the writer would fail here.
TEST_F(BmpTest, LeavesTheCallersBufferUnchanged)
{
    const Bytes original = patternPixels(5, 3);
    Bytes pixels = original;
    ASSERT_EQ(writeBmp(path.c_str(), 5, 3, pixels.data()), SAVED);
    EXPECT_EQ(pixels, original);
}

TEST_F(BmpTest, ViewOf340By295MakesAFileOf300954Bytes)
{
    Bytes pixels = patternPixels(340, 295);
    ASSERT_EQ(writeBmp(path.c_str(), 340, 295, pixels.data()), SAVED);
    Bytes file = fileBytes(path);
    // Rows of 340 x 3 = 1020 bytes need no padding, so 1020 x 295 + 54 = 300954.
    EXPECT_EQ(file.size(), 300954u);
    EXPECT_EQ(le32(file, 2), 300954u);
    EXPECT_EQ(le32(file, 18), 340u);
    EXPECT_EQ(le32(file, 22), 295u);
    EXPECT_EQ(le32(file, 34), 0u);
    EXPECT_EQ(le32(file, 38), 2834u);
    EXPECT_EQ(le32(file, 42), 2834u);
}

// rowLength is width x 3 rounded up to a multiple of 4, and padding is the difference: 341 pixels
// make 1023 bytes, so 1024 and 1.
struct RowCase {
    int width;
    size_t rowLength;
    size_t padding;
};

// Names the case by its width; the default printer would dump the record's
// padding bytes, which hold no value.
void PrintTo(const RowCase& row, std::ostream* out)
{
    *out << row.width << " pixels wide";
}

class BmpRowTest : public BmpTest, public testing::WithParamInterface<RowCase> {};

TEST_P(BmpRowTest, RowsArePaddedToFourBytesWithZeros)
{
    const RowCase row = GetParam();
    const int height = 3;
    // All ones, so a padding byte copied from the pixels would not be zero.
    Bytes pixels(static_cast<size_t>(row.width) * height * 3, 0xff);
    ASSERT_EQ(writeBmp(path.c_str(), row.width, height, pixels.data()), SAVED);

    Bytes file = fileBytes(path);
    ASSERT_EQ(file.size(), HEADERS + row.rowLength * height);
    EXPECT_EQ(le32(file, 2), file.size());
    for (int r = 0; r < height; ++r) {
        size_t rowStart = HEADERS + r * row.rowLength;
        size_t pixelEnd = rowStart + row.width * 3;
        // Checks the table entry against itself, so a wrong padding value cannot weaken the loop
        // below unnoticed.
        EXPECT_EQ(pixelEnd + row.padding, rowStart + row.rowLength);
        EXPECT_EQ(file[pixelEnd - 1], 0xff) << "row " << r;
        for (size_t i = pixelEnd; i < rowStart + row.rowLength; ++i)
            EXPECT_EQ(file[i], 0) << "row " << r << ", padding byte " << i - pixelEnd;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, BmpRowTest,
                         testing::Values(RowCase{340, 1020, 0}, RowCase{341, 1024, 1},
                                         RowCase{342, 1028, 2}, RowCase{343, 1032, 3}));

struct EmptyCase {
    int width;
    int height;
};

void PrintTo(const EmptyCase& image, std::ostream* out)
{
    *out << image.width << " x " << image.height;
}

class BmpEmptyTest : public BmpTest, public testing::WithParamInterface<EmptyCase> {};

// The size is still recorded in the headers even when one side is zero. The reader refuses such
// files, as the ZeroWidth and ZeroHeight cases below expect.
TEST_P(BmpEmptyTest, ZeroSizeGivesTheHeadersAlone)
{
    const EmptyCase image = GetParam();
    // No pixels exist, so none may be read.
    ASSERT_EQ(writeBmp(path.c_str(), image.width, image.height, nullptr), SAVED);
    Bytes file = fileBytes(path);
    ASSERT_EQ(file.size(), HEADERS);
    EXPECT_EQ(le32(file, 2), HEADERS);
    EXPECT_EQ(le32(file, 10), HEADERS);
    EXPECT_EQ(le32(file, 18), static_cast<uint32_t>(image.width));
    EXPECT_EQ(le32(file, 22), static_cast<uint32_t>(image.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpEmptyTest,
                         testing::Values(EmptyCase{0, 295}, EmptyCase{340, 0}, EmptyCase{0, 0}));

class BmpRoundTripTest : public BmpTest, public testing::WithParamInterface<int> {};

TEST_P(BmpRoundTripTest, ReadGivesBackWhatWasWritten)
{
    const int width = GetParam();
    const int height = 7;
    const Bytes pixels = patternPixels(width, height);
    ASSERT_EQ(writeBmp(path.c_str(), width, height, pixels.data()), SAVED);

    int readWidth = 0;
    int readHeight = 0;
    // The caller owns the returned array and frees it with delete[]. It holds the rows without
    // padding, in the order writeBmp takes them, so it compares directly with the input.
    unsigned char* read = readBmp(path.c_str(), &readWidth, &readHeight);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    EXPECT_EQ(Bytes(read, read + pixels.size()), pixels);
    delete[] read;
}

// Rows that need zero, one, two and three padding bytes.
INSTANTIATE_TEST_SUITE_P(Paddings, BmpRoundTripTest, testing::Values(1, 2, 3, 4, 340, 341, 342, 343));

// Four stray bytes between headers and rows move the pixels to offset 58. A reader that assumed 54
// would return the stray bytes as the first pixels. The size field still says 70 although the file
// now has 74 bytes, so the reader must accept that mismatch too.
TEST_F(BmpTest, ReadFollowsThePixelOffset)
{
    Bytes file = validFile();
    const Bytes gap = {0xde, 0xad, 0xbe, 0xef};
    file.insert(file.begin() + HEADERS, gap.begin(), gap.end());
    putLe32(file, 10, HEADERS + gap.size());
    writeFile(path, file);

    int width = 0;
    int height = 0;
    unsigned char* read = readBmp(path.c_str(), &width, &height);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Bytes(read, read + 12), patternPixels(2, 2));
    delete[] read;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The lambdas capture nothing, which lets them convert to a plain function pointer.
struct BrokenCase {
    const char* name;
    void (*breakFile)(Bytes& file);
};

void PrintTo(const BrokenCase& broken, std::ostream* out)
{
    *out << broken.name;
}

class BmpBrokenTest : public BmpTest, public testing::WithParamInterface<BrokenCase> {};

// The rows take 16 bytes after the 54 of headers. Offset 71 is beyond the 70-byte file, while 55
// leaves only 15 bytes, one too few. LastByteMissing drops just a padding byte of the last row,
// yet the file must still be refused.
TEST_P(BmpBrokenTest, ReadGivesNull)
{
    Bytes file = validFile();
    GetParam().breakFile(file);
    writeFile(path, file);

    // A value no successful read would give, so the checks below show that a failed read leaves
    // both outputs untouched.
    int width = -7;
    int height = -7;
    unsigned char* read = readBmp(path.c_str(), &width, &height);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -7);
    // Does nothing for null; it frees the array if the expectation above fails.
    delete[] read;
}

// The valid file is 2 x 2 with rows of 8 bytes: 70 bytes in all.
INSTANTIATE_TEST_SUITE_P(
    Files, BmpBrokenTest,
    testing::Values(
        BrokenCase{"Empty", [](Bytes& f) { f.clear(); }},
        BrokenCase{"HeadersCutShort", [](Bytes& f) { f.resize(30); }},
        BrokenCase{"NotBM", [](Bytes& f) { f[1] = 'A'; }},
        BrokenCase{"EightBit", [](Bytes& f) { putLe16(f, 28, 8); }},
        BrokenCase{"ThirtyTwoBit", [](Bytes& f) { putLe16(f, 28, 32); }},
        BrokenCase{"LastByteMissing", [](Bytes& f) { f.pop_back(); }},
        BrokenCase{"NegativeHeight", [](Bytes& f) { putLe32(f, 22, static_cast<uint32_t>(-2)); }},
        BrokenCase{"NegativeWidth", [](Bytes& f) { putLe32(f, 18, static_cast<uint32_t>(-2)); }},
        BrokenCase{"ZeroWidth", [](Bytes& f) { putLe32(f, 18, 0); }},
        BrokenCase{"ZeroHeight", [](Bytes& f) { putLe32(f, 22, 0); }},
        BrokenCase{"HugeWidthAndHeight",
                   [](Bytes& f) {
                       putLe32(f, 18, 0x7fffffff);
                       putLe32(f, 22, 0x7fffffff);
                   }},
        // 3 x width wraps to 2 in 32 bits, which would make rows of 4 bytes.
        BrokenCase{"RowBytesWrapIn32Bits", [](Bytes& f) { putLe32(f, 18, 0x55555556); }},
        // 3 x 65536 x 65536 wraps to 0 in 32 bits.
        BrokenCase{"ImageBytesWrapIn32Bits",
                   [](Bytes& f) {
                       // A needed size of 0 would fit any file, so a length check done in 32 bits
                       // would let this one through.
                       putLe32(f, 18, 65536);
                       putLe32(f, 22, 65536);
                   }},
        BrokenCase{"OffsetPastTheEnd", [](Bytes& f) { putLe32(f, 10, 71); }},
        BrokenCase{"OffsetTooLateForTheRows", [](Bytes& f) { putLe32(f, 10, 55); }},
        BrokenCase{"OffsetFarOutside", [](Bytes& f) { putLe32(f, 10, 0xffffffff); }}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(BmpTest, ReadOfAMissingFileGivesNull)
{
    int width = 0;
    int height = 0;
    EXPECT_EQ(readBmp((path + ".missing").c_str(), &width, &height), nullptr);
}

// On Linux, fopen can open a directory for reading and only the read itself fails, so checking the
// open alone is not enough.
TEST_F(BmpTest, ReadOfADirectoryGivesNull)
{
    int width = 0;
    int height = 0;
    EXPECT_EQ(readBmp(testing::TempDir().c_str(), &width, &height), nullptr);
}

// The writer must report the missing directory and not create it.
TEST_F(BmpTest, MissingDirectoryIsAnOpenFailureAndLeavesNoFile)
{
    std::string inMissing = testing::TempDir() + "bmp_test_no_such_dir/out.bmp";
    Bytes pixels = patternPixels(4, 4);
    EXPECT_EQ(writeBmp(inMissing.c_str(), 4, 4, pixels.data()), OPEN_FAILED);
    EXPECT_FALSE(exists(inMissing));
}

// /dev/full opens normally but refuses writes for lack of space, which separates WRITE_FAILED from
// OPEN_FAILED.
TEST_F(BmpTest, FullDeviceIsAWriteFailure)
{
    if (!exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Bytes pixels = patternPixels(340, 295);
    EXPECT_EQ(writeBmp("/dev/full", 340, 295, pixels.data()), WRITE_FAILED);
}

// 54 bytes fit in a usual stdio buffer, so with buffered output the error may appear only at the
// flush or close, whose result then has to be checked.
TEST_F(BmpTest, FullDeviceIsAWriteFailureEvenForHeadersAlone)
{
    if (!exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(writeBmp("/dev/full", 0, 0, nullptr), WRITE_FAILED);
}

}  // namespace
