/*
 * Averages tiles in the background, one at a time, swapping buffers with the caller. add takes the
 * samples and starts average, which shrinks the tile and copies it row by row into the picture.
 * The picture is complete only after a final wait.
 */
#include "batch/tile_averaging.h"

#include <algorithm>
#include <system_error>

#include "batch/supersampling.h"

TileAveraging::TileAveraging(Picture& picture, int factor) : picture(picture), factor(factor) {}

void TileAveraging::add(std::vector<unsigned char>& drawn, std::vector<unsigned>& drawnDepths,
                        int left, int bottom, int width, int height)
{
    // Must come before the swaps, as a running thread still reads these buffers.
    wait();
    samples.swap(drawn);
    depths.swap(drawnDepths);
    try {
        thread = std::thread([this, left, bottom, width, height] {
            average(left, bottom, width, height);
        });
    } catch (const std::system_error&) {
        // No thread to be had (under a limit, say): averaged here.
        average(left, bottom, width, height);
    }
}

void TileAveraging::wait()
{
    if (thread.joinable())
        thread.join();
}

void TileAveraging::average(int left, int bottom, int width, int height)
{
    downsample(samples.data(), depths.empty() ? nullptr : depths.data(), width / factor,
               height / factor, factor, tile);
    const size_t pixelSize = static_cast<size_t>(picture.channels);
    const size_t across = static_cast<size_t>(width / factor) * pixelSize;
    // At factor 2 a tile at left 512, bottom 256 lands at column 256, row 128, so corners must be
    // multiples of the factor.
    for (int row = 0; row < height / factor; ++row)
        std::copy_n(&tile[row * across], across,
                    &picture.pixels[((static_cast<size_t>(bottom / factor) + row) * picture.width +
                                     left / factor) *
                                    pixelSize]);
}
