/*
 * Shrinks an oversized picture by averaging a square block of samples into each output pixel. An
 * empty background vector selects RGB output; otherwise undrawn samples are left out of the colour
 * average and lower the alpha instead. Rows keep their order, and the arithmetic is all in
 * integers.
 */
#include "batch/supersampling.h"

#include <cstddef>

namespace {

// `sum` / `count` to the nearest whole number, halves up.
unsigned char roundedShare(unsigned sum, unsigned count)
{
    // Adding half the divisor first rounds halves up: 5 / 2 becomes (5 + 1) / 2 = 3.
    return static_cast<unsigned char>((sum + count / 2) / count);
}

}  // namespace

void downsample(const unsigned char* samples, const std::vector<bool>& background, int width,
                int height, int factor, std::vector<unsigned char>& pixels)
{
    const bool alpha = !background.empty();
    const int channels = alpha ? 4 : 3;
    const size_t sampleRow = static_cast<size_t>(width) * factor;
    const unsigned perPixel = static_cast<unsigned>(factor * factor);
    pixels.resize(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            unsigned drawn = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const size_t sample =
                        (static_cast<size_t>(y) * factor + sy) * sampleRow + x * factor + sx;
                    if (alpha && background[sample])
                        continue;
                    ++drawn;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += samples[sample * 3 + c];
                }
            }
            unsigned char* pixel = &pixels[(static_cast<size_t>(y) * width + x) * channels];
            for (int c = 0; c < 3; ++c)
                pixel[c] = drawn == 0 ? 0 : roundedShare(sum[c], drawn);
            // Alpha divides by the whole block, not by the drawn samples: 3 of 4 drawn gives (765
            // + 2) / 4 = 191.
            if (alpha)
                pixel[3] = roundedShare(drawn * 255, perPixel);
        }
    }
}
