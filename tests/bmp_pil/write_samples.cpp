// Writes BMP files for an independent reader to check: for each size, the
// image through writeBmp and the same pixels raw (bottom row first, red,
// green, blue) beside it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "export/bmp.h"

namespace {

struct Size {
    int width;
    int height;
};

// Every row padding (0 to 3 bytes), a single pixel and the default view.
const Size SIZES[] = {{1, 1}, {2, 3}, {3, 2}, {4, 5}, {7, 4}, {340, 295}, {341, 9}};

std::vector<unsigned char> patternPixels(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    uint32_t state = 2463534242u + width * 7u + height;
    for (unsigned char& byte : pixels) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<unsigned char>(state);
    }
    return pixels;
}

bool writeRaw(const std::string& path, const std::vector<unsigned char>& pixels)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool written = fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    return fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s output-directory\n", argv[0]);
        return 2;
    }
    for (const Size& size : SIZES) {
        std::string base = std::string(argv[1]) + "/sample_" + std::to_string(size.width) + "x"
            + std::to_string(size.height);
        std::vector<unsigned char> pixels = patternPixels(size.width, size.height);
        if (writeBmp((base + ".bmp").c_str(), size.width, size.height, pixels.data()) != SAVED
            || !writeRaw(base + ".rgb", pixels)) {
            fprintf(stderr, "cannot write %s\n", base.c_str());
            return 1;
        }
    }
    return 0;
}
