// A picture drawn at `factor` times its size in each direction, made the
// size asked for: each pixel the average of its factor x factor samples,
// rounded to the nearest level, the same bytes every run. With
// `background` (where nothing was drawn, from the depth buffer) the
// result has alpha: the share of the pixel's samples that were drawn, and
// the average colour of those samples alone, so an edge keeps its colour
// instead of darkening toward the cleared background.
#pragma once

#include <vector>

// `samples`: (width * factor) x (height * factor) pixels of packed RGB, in
// the capture's layout (bottom row first). `background`: one flag a
// sample, true where nothing was drawn; empty for a picture without alpha.
// `pixels` becomes width x height pixels of RGB, or RGBA when
// `background` is given.
void downsample(const unsigned char* samples, const std::vector<bool>& background, int width,
                int height, int factor, std::vector<unsigned char>& pixels);
