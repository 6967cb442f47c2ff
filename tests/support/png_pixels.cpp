/*
 * Decodes a PNG into one packed buffer in two steps, the header for the size and then the pixels,
 * and counts the pixels in which two such buffers differ.
 */
#include "tests/support/png_pixels.h"

#include <png.h>

#include <algorithm>
#include <cstring>

std::vector<unsigned char> pngPixels(const std::string& path, int& width, int& height,
                                     int channels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Set after the header read, which stores the file's own format here, and before
    // PNG_IMAGE_SIZE, which takes the channel count from it.
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // A negative row stride stores the rows bottom first.
    const png_int_32 stride = -static_cast<png_int_32>(image.width * channels);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr))
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

size_t differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    // The sizes are in bytes, three to a pixel: 12 bytes against 6 count as 4 pixels.
    if (a.size() != b.size())
        return std::max(a.size(), b.size()) / 3;
    size_t count = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        count += !std::equal(&a[i], &a[i] + 3, &b[i]);
    return count;
}
