#include "export/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "export/regular_file.h"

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

const unsigned char SIGNATURE[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// A chunk's length field says at most this much (the format's own limit).
const unsigned long LONGEST_CHUNK = 0x7fffffffUL;

unsigned long bigEndian(const unsigned char* bytes)
{
    return (unsigned long)bytes[0] << 24 | (unsigned long)bytes[1] << 16 |
           (unsigned long)bytes[2] << 8 | bytes[3];
}

// The chunks of `file` read through to the end chunk, each checked.
bool holdsWholePng(FILE* file)
{
    unsigned char signature[8];
    if (fread(signature, 1, sizeof signature, file) != sizeof signature ||
        std::memcmp(signature, SIGNATURE, sizeof signature) != 0)
        return false;
    // A chunk is read through a buffer of this size, whatever its length
    // field claims, so a torn file asks for no more memory than this.
    std::vector<unsigned char> data(1 << 16);
    for (bool first = true;; first = false) {
        unsigned char head[8];
        if (fread(head, 1, sizeof head, file) != sizeof head)
            return false;
        const unsigned long length = bigEndian(head);
        if (length > LONGEST_CHUNK || (first && std::memcmp(head + 4, "IHDR", 4) != 0))
            return false;
        uLong checksum = crc32(0L, head + 4, 4);
        for (unsigned long left = length; left > 0;) {
            const size_t part = std::min<unsigned long>(left, data.size());
            if (fread(data.data(), 1, part, file) != part)
                return false;
            checksum = crc32(checksum, data.data(), uInt(part));
            left -= part;
        }
        unsigned char stored[4];
        if (fread(stored, 1, sizeof stored, file) != sizeof stored || checksum != bigEndian(stored))
            return false;
        if (std::memcmp(head + 4, "IEND", 4) == 0)
            return fgetc(file) == EOF && !ferror(file);
    }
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

bool isWholePngFile(const std::string& path)
{
    FILE* file = openFileForReading(path.c_str());
    if (file == nullptr)
        return false;
    const bool whole = holdsWholePng(file);
    fclose(file);
    return whole;
}
