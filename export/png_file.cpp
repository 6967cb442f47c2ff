#include "export/png_file.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace {

// libpng's own messages would go to standard error as extra lines; the
// caller reports the failure in one line of its own.
void ignoreWarning(png_structp, png_const_charp)
{
}

void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

}  // namespace

bool writePng(FILE* file, int width, int height, const unsigned char* pixels, int channels)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Made before the jump point: nothing between setjmp and a longjmp may
    // own memory that the jump would skip freeing.
    std::vector<png_const_bytep> rows(height > 0 ? height : 0);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        rows[y] = pixels + static_cast<size_t>(height - 1 - y) * rowBytes;

    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One filter for every row: libpng's trial of all five on each row
    // costs more than the encoding itself, for files hardly smaller; the
    // row above is what a rendered picture resembles most.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    // zlib's fastest kind of search at its most thorough: a film's frame
    // at 1920 x 1080 encodes in half the time of the default level, for a
    // file about a third larger, and a film is mostly encoding.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), height);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return fflush(file) == 0 && ferror(file) == 0;
}
