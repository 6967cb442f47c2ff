// The averaging of an antialiased picture against its definition, one
// pixel at a time: each channel the mean of the pixel's samples (of its
// drawn samples alone, with alpha the drawn share), rounded halves up.
// Random samples and depths, every factor, with and without alpha, so the
// fast averaging writes the same bytes as the plain one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "batch/supersampling.h"

namespace {

// The definition, written plainly.
std::vector<unsigned char> meanOfSamples(const std::vector<unsigned char>& samples,
                                         const unsigned* depths, int width, int height, int factor)
{
    const int channels = depths != nullptr ? 4 : 3;
    std::vector<unsigned char> pixels(size_t(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned sum[3] = {0, 0, 0}, drawn = 0;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    const size_t s = (size_t(y) * factor + sy) * width * factor + x * factor + sx;
                    if (depths != nullptr && depths[s] == CLEARED_DEPTH)
                        continue;
                    ++drawn;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += samples[s * 3 + c];
                }
            unsigned char* pixel = &pixels[(size_t(y) * width + x) * channels];
            for (int c = 0; c < 3; ++c)
                pixel[c] = drawn == 0 ? 0 : (sum[c] + drawn / 2) / drawn;
            if (depths != nullptr)
                pixel[3] = (drawn * 255 + factor * factor / 2) / (factor * factor);
        }
    return pixels;
}

TEST(SupersamplingTest, EveryFactorWithAndWithoutAlphaIsTheMeanOfItsSamples)
{
    std::mt19937 random(7);
    const int width = 37, height = 23;
    for (int factor = 1; factor <= 4; ++factor) {
        const size_t count = size_t(width) * factor * height * factor;
        std::vector<unsigned char> samples(count * 3);
        std::vector<unsigned> depths(count);
        for (unsigned char& level : samples)
            level = static_cast<unsigned char>(random() % 256);
        // Runs of background, as round the robot, and the extremes.
        for (size_t i = 0; i < count; ++i)
            depths[i] = (i / 5) % 3 == 0 ? CLEARED_DEPTH : unsigned(random() % 1000);
        samples[0] = samples[1] = samples[2] = 255;
        const unsigned* const withAndWithout[] = {nullptr, depths.data()};
        for (const unsigned* depth : withAndWithout) {
            SCOPED_TRACE("factor " + std::to_string(factor) + (depth ? " with alpha" : ""));
            std::vector<unsigned char> pixels;
            downsample(samples.data(), depth, width, height, factor, pixels);
            EXPECT_TRUE(pixels == meanOfSamples(samples, depth, width, height, factor));
        }
    }
}

}  // namespace
