// The pixels of a PNG file, decoded by libpng's own reader, in the
// capture's layout: bottom row first, packed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// RGB (3 channels) or RGBA (4) whatever the file holds; empty when it
// cannot be read. `width` and `height` are set on success.
std::vector<unsigned char> pngPixels(const std::string& path, int& width, int& height,
                                     int channels = 3);

// How many RGB pixels two packed captures differ in (all of them when their
// sizes differ), for a failure message.
size_t differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
