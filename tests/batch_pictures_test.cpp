// Pictures for publishing from the real program: --antialias averages a
// picture drawn at N times the size, --background paints or clears what
// the robot leaves; each against a reference the test computes from
// plain renders.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/png_pixels.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// An odd size, so no row or column falls on a round number.
const int WIDTH = 75;
const int HEIGHT = 41;

std::string sizeText(int factor)
{
    return std::to_string(WIDTH * factor) + "x" + std::to_string(HEIGHT * factor);
}

class BatchPicturesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const std::string& path : written)
            std::remove(path.c_str());
    }

    // The bow pose rendered with `more` options at `factor` times the
    // size; its pixels with `channels` channels.
    Bytes render(int factor, std::vector<std::string> more, int channels = 3)
    {
        written.push_back(testFilePath("picture" + std::to_string(written.size()), ".png"));
        std::vector<std::string> arguments = {"--pose", sourceDir() + "/examples/bow.pos",
                                              "--quality", "high", "--size", sizeText(factor),
                                              "--render", written.back()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        ProgramRun run = runWithoutDisplay(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        int width = 0;
        int height = 0;
        Bytes pixels = pngPixels(written.back(), width, height, channels);
        EXPECT_EQ(width, WIDTH * factor);
        EXPECT_EQ(height, HEIGHT * factor);
        return pixels;
    }

    std::vector<std::string> written;
};

// Each pixel is the rounded mean of its 2 x 2 samples in a render at twice
// the size.
TEST_F(BatchPicturesTest, AntialiasTwoIsTheMeanOfATwiceAsLargeRender)
{
    const Bytes large = render(2, {});
    const Bytes smooth = render(1, {"--antialias", "2"});
    ASSERT_EQ(smooth.size(), static_cast<size_t>(WIDTH) * HEIGHT * 3);
    ASSERT_EQ(large.size(), smooth.size() * 4);
    size_t differing = 0;
    size_t between = 0;  // pixels whose samples differ: the smoothed edges
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                unsigned lowest = 255;
                for (int sy = 0; sy < 2; ++sy)
                    for (int sx = 0; sx < 2; ++sx) {
                        const unsigned char sample =
                            large[((2 * y + sy) * 2 * WIDTH + 2 * x + sx) * 3 + c];
                        sum += sample;
                        lowest = std::min<unsigned>(lowest, sample);
                    }
                between += lowest * 4 != sum;
                differing += smooth[(y * WIDTH + x) * 3 + c] != (sum + 2) / 4;
            }
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(between, 0u) << "the picture has no edge to smooth";
    // The same bytes every run; and --antialias 1 is the plain picture.
    EXPECT_TRUE(render(1, {"--antialias", "2"}) == smooth);
    EXPECT_TRUE(render(1, {"--antialias", "1"}) == render(1, {}));
}

// Transparent: alpha 0 exactly where the black picture is black and a
// white background shows white, which is where nothing is drawn; 255
// elsewhere, with the black picture's colours.
TEST_F(BatchPicturesTest, TransparentIsAlphaZeroExactlyWhereNothingIsDrawn)
{
    const Bytes black = render(1, {});
    const Bytes white = render(1, {"--background", "#ffffff"});
    const Bytes clear = render(1, {"--background", "transparent"}, 4);
    ASSERT_EQ(clear.size(), static_cast<size_t>(WIDTH) * HEIGHT * 4);
    ASSERT_EQ(black.size(), white.size());
    size_t empty = 0;
    size_t wrong = 0;
    for (size_t p = 0; p < static_cast<size_t>(WIDTH) * HEIGHT; ++p) {
        const unsigned char* b = &black[p * 3];
        const unsigned char* w = &white[p * 3];
        const unsigned char* t = &clear[p * 4];
        const bool nothing = b[0] == 0 && b[1] == 0 && b[2] == 0 && w[0] == 255 && w[1] == 255 &&
                             w[2] == 255;
        empty += nothing;
        if (nothing)
            wrong += t[3] != 0 || t[0] != 0 || t[1] != 0 || t[2] != 0;
        else
            wrong += t[3] != 255 || t[0] != b[0] || t[1] != b[1] || t[2] != b[2];
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(empty, 0u);
    EXPECT_LT(empty, static_cast<size_t>(WIDTH) * HEIGHT);
    // A colour shows where nothing is drawn, and only there.
    const Bytes grey = render(1, {"--background", "#203040"});
    for (size_t p = 0; p < static_cast<size_t>(WIDTH) * HEIGHT; ++p) {
        const bool nothing = clear[p * 4 + 3] == 0;
        const unsigned char expected[3] = {0x20, 0x30, 0x40};
        for (int c = 0; c < 3 && nothing; ++c)
            ASSERT_EQ(grey[p * 3 + c], expected[c]) << "pixel " << p;
    }
}

// Antialiased and transparent: alpha is the share of drawn samples, the
// colour the mean of the drawn samples alone, so edges do not darken.
TEST_F(BatchPicturesTest, TransparentAntialiasWeighsOnlyTheDrawnSamples)
{
    const Bytes large = render(2, {"--background", "transparent"}, 4);
    const Bytes smooth = render(1, {"--background", "transparent", "--antialias", "2"}, 4);
    ASSERT_EQ(large.size(), smooth.size() * 4);
    size_t differing = 0;
    size_t partial = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            unsigned sum[3] = {0, 0, 0};
            unsigned drawn = 0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    const unsigned char* sample = &large[((2 * y + sy) * 2 * WIDTH + 2 * x + sx) * 4];
                    if (sample[3] == 0)
                        continue;
                    ++drawn;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += sample[c];
                }
            const unsigned char* pixel = &smooth[(y * WIDTH + x) * 4];
            partial += drawn == 1 || drawn == 2 || drawn == 3;
            differing += pixel[3] != (drawn * 255 + 2) / 4;
            for (int c = 0; c < 3; ++c)
                differing += pixel[c] != (drawn == 0 ? 0 : (sum[c] + drawn / 2) / drawn);
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(partial, 0u);
}

}  // namespace
