// readBmp on arbitrary files. Whatever it accepts must come back unchanged
// through writeBmp and a second read.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "export/bmp.h"
#include "temp_file.h"

namespace {

void failIf(bool failed, const char* what)
{
    if (failed) {
        fprintf(stderr, "bmp_fuzz: %s\n", what);
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempFile input("bmp_input");
    static TempFile copy("bmp_copy");
    input.write(data, size);

    int width = 0;
    int height = 0;
    unsigned char* pixels = readBmp(input.path(), &width, &height);
    if (pixels == nullptr)
        return 0;
    failIf(width <= 0 || height <= 0, "accepted a file without pixels");
    // The file holds every row, so the image cannot outgrow the input.
    size_t bytes = static_cast<size_t>(width) * height * 3;
    failIf(bytes > size, "image larger than its file");

    failIf(writeBmp(copy.path(), width, height, pixels) != SAVED, "could not write the copy");
    int copyWidth = 0;
    int copyHeight = 0;
    unsigned char* copyPixels = readBmp(copy.path(), &copyWidth, &copyHeight);
    failIf(copyPixels == nullptr, "rejected its own copy");
    failIf(copyWidth != width || copyHeight != height, "copy has another size");
    failIf(memcmp(copyPixels, pixels, bytes) != 0, "copy has other pixels");
    delete[] copyPixels;
    delete[] pixels;
    return 0;
}
