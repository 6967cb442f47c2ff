// The pixels of a PNG file, decoded by libpng's own reader, in the
// capture's layout: bottom row first, packed.
#pragma once

#include <string>
#include <vector>

// RGB (3 channels) or RGBA (4) whatever the file holds; empty when it
// cannot be read. `width` and `height` are set on success.
std::vector<unsigned char> pngPixels(const std::string& path, int& width, int& height,
                                     int channels = 3);
