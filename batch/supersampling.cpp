/*
 * Shrinks a supersampled picture to its final size in whole-number arithmetic. downsample picks
 * one of three loops by whether there are depths and whether the factor is 1. The two averaging
 * loops add up one row of pixels at a time, then turn the sums into bytes through a table shared
 * by all calls. Depths serve only to tell drawn samples from cleared ones; their values are not
 * otherwise used.
 */
#include "batch/supersampling.h"

#include <algorithm>
#include <cstddef>

namespace {

// The most samples a pixel has: 4 x 4.
const unsigned MOST_SAMPLES = 16;

// shares[count][sum]: `sum` / `count` to the nearest whole number, halves
// up, for every sum of up to `count` levels: a look-up in place of a
// division for every channel of every pixel.
struct Shares {
    // Adding half the count before dividing does the rounding: a sum of 5 over 2 samples gives (5
    // + 1) / 2 = 3. `most` must not pass MOST_SAMPLES, the table's last row.
    explicit Shares(unsigned most)
    {
        for (unsigned count = 1; count <= most; ++count)
            for (unsigned sum = 0; sum <= count * 255; ++sum)
                table[count][sum] = static_cast<unsigned char>((sum + count / 2) / count);
    }
    // Nothing is checked here: `count` may be at most MOST_SAMPLES and `sum` at most `count` *
    // 255.
    unsigned char of(unsigned sum, unsigned count) const { return table[count][sum]; }

    unsigned char table[MOST_SAMPLES + 1][MOST_SAMPLES * 255 + 1] = {};
};

// Built on the first call and kept for the whole run. The language makes this initialisation
// happen once even when threads call together, which matters because averaging runs on background
// threads.
const Shares& shares()
{
    static const Shares all(MOST_SAMPLES);
    return all;
}

// Factor 1 with alpha: each sample as it is, drawn or not.
void copyWithAlpha(const unsigned char* samples, const unsigned* depths, size_t count,
                   unsigned char* pixels)
{
    for (size_t i = 0; i < count; ++i, samples += 3, pixels += 4) {
        const bool drawn = depths[i] != CLEARED_DEPTH;
        pixels[0] = drawn ? samples[0] : 0;
        pixels[1] = drawn ? samples[1] : 0;
        pixels[2] = drawn ? samples[2] : 0;
        pixels[3] = drawn ? 255 : 0;
    }
}

// Each row of pixels summed over its factor rows of samples, a row at a
// time, then each sum looked up.
void averageRows(const unsigned char* samples, int width, int height, int factor,
                 unsigned char* pixels)
{
    // Widened before multiplying, so a large picture's offsets do not overflow an int.
    const size_t sampleRow = static_cast<size_t>(width) * factor * 3;
    const unsigned perPixel = static_cast<unsigned>(factor * factor);
    const Shares& share = shares();
    std::vector<unsigned> sums(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = 0; sy < factor; ++sy) {
            // With factor 3, pixel row 2 takes sample rows 6, 7 and 8. `row` then runs on from
            // pixel to pixel without being set back, as a pixel's samples lie side by side.
            const unsigned char* row = samples + (static_cast<size_t>(y) * factor + sy) * sampleRow;
            for (int x = 0; x < width; ++x) {
                unsigned* sum = &sums[static_cast<size_t>(x) * 3];
                for (int sx = 0; sx < factor; ++sx, row += 3) {
                    sum[0] += row[0];
                    sum[1] += row[1];
                    sum[2] += row[2];
                }
            }
        }
        unsigned char* out = pixels + static_cast<size_t>(y) * width * 3;
        for (size_t i = 0; i < sums.size(); ++i)
            out[i] = share.of(sums[i], perPixel);
    }
}

// The same, counting only the drawn samples, into RGBA.
void averageDrawn(const unsigned char* samples, const unsigned* depths, int width, int height,
                  int factor, unsigned char* pixels)
{
    const size_t samplesAcross = static_cast<size_t>(width) * factor;
    const unsigned perPixel = static_cast<unsigned>(factor * factor);
    const Shares& share = shares();
    std::vector<unsigned> sums(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = 0; sy < factor; ++sy) {
            const size_t first = (static_cast<size_t>(y) * factor + sy) * samplesAcross;
            const unsigned char* row = samples + first * 3;
            const unsigned* depth = depths + first;
            for (int x = 0; x < width; ++x) {
                unsigned* sum = &sums[static_cast<size_t>(x) * 4];
                for (int sx = 0; sx < factor; ++sx, row += 3, ++depth) {
                    // Skipping still runs the loop's own steps, so `row` and `depth` stay on the
                    // same sample.
                    if (*depth == CLEARED_DEPTH)
                        continue;
                    sum[0] += row[0];
                    sum[1] += row[1];
                    sum[2] += row[2];
                    ++sum[3];
                }
            }
        }
        unsigned char* out = pixels + static_cast<size_t>(y) * width * 4;
        for (size_t i = 0; i < sums.size(); i += 4) {
            const unsigned drawn = sums[i + 3];
            // Colour is divided by the drawn samples, alpha by all of them. At factor 2 with one
            // sample of red 200 drawn out of four, red stays 200 and alpha is (255 + 2) / 4 = 64.
            // A pixel with nothing drawn is 0 in all four bytes.
            for (int c = 0; c < 3; ++c)
                out[i + c] = drawn == 0 ? 0 : share.of(sums[i + c], drawn);
            out[i + 3] = share.of(drawn * 255, perPixel);
        }
    }
}

}  // namespace

// `factor` must be from 1 to 4, as 5 x 5 samples would run past the table. Factor 1 without depths
// goes through averageRows, where each sum over one sample is the sample itself.
void downsample(const unsigned char* samples, const unsigned* depths, int width, int height,
                int factor, std::vector<unsigned char>& pixels)
{
    const size_t count = static_cast<size_t>(width) * height;
    pixels.resize(count * (depths != nullptr ? 4 : 3));
    if (depths != nullptr && factor == 1)
        copyWithAlpha(samples, depths, count, pixels.data());
    else if (depths != nullptr)
        averageDrawn(samples, depths, width, height, factor, pixels.data());
    else
        averageRows(samples, width, height, factor, pixels.data());
}
