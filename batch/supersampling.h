// A picture drawn at `factor` times its size in each direction, made the
// size asked for: each pixel the average of its factor x factor samples,
// rounded to the nearest level, the same bytes every run. With the depths
// (where nothing was drawn a sample keeps the cleared depth) the result
// has alpha: the share of the pixel's samples that were drawn, and the
// average colour of those samples alone, so an edge keeps its colour
// instead of darkening toward the cleared background.
#pragma once

#include <vector>

// The depth a sample keeps where nothing was drawn.
const unsigned CLEARED_DEPTH = 0xFFFFFFFFu;

// `samples`: (width * factor) x (height * factor) pixels of packed RGB, in
// the capture's layout (bottom row first); `depths` one a sample in the
// same layout, or null for a picture without alpha. `pixels` becomes
// width x height pixels of RGB, or RGBA with the depths. Factor 1 with
// the depths copies each sample, with alpha 255 or 0.
void downsample(const unsigned char* samples, const unsigned* depths, int width, int height,
                int factor, std::vector<unsigned char>& pixels);
