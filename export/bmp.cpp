/*
 * Writes and reads 24-bit BMP pictures, converting between packed red, green, blue rows in memory
 * and the padded blue, green, red rows of the file. Writing goes from writeBmp to writeBmpTo,
 * which sends the headers and then one row at a time. readBmp and isWholeBmpFile share readPixels,
 * which checks the headers against the file's size before it allocates the pixel buffer. Row order
 * is kept both ways, so the first row in memory is the bottom of the picture.
 */
#include "export/bmp.h"

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "export/file_save.h"
#include "export/regular_file.h"

namespace {

const uint16_t BMP_TYPE = 19778; // "BM" read as a little-endian word
const uint32_t FILE_HEADER_SIZE = 14;
const uint32_t INFO_HEADER_SIZE = 40;
const uint32_t HEADERS_SIZE = FILE_HEADER_SIZE + INFO_HEADER_SIZE;
const uint16_t BITS_PER_PIXEL = 24;
const uint32_t NO_COMPRESSION = 0;
const int32_t PIXELS_PER_METRE = 2834; // about 72 per inch

// The fields stand in file order, 14 bytes and then 40, but the struct is never written or read as
// one block, because the compiler may pad it after the 2-byte type. The writer sets only the file
// size, width and height and leaves the rest at these defaults.
struct BmpHeaders {
    uint16_t type = BMP_TYPE;
    uint32_t fileSize = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint32_t pixelOffset = HEADERS_SIZE;

    uint32_t infoSize = INFO_HEADER_SIZE;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = BITS_PER_PIXEL;
    uint32_t compression = NO_COMPRESSION;
    // Stays 0 when written, which the format allows for uncompressed pixels.
    uint32_t imageSize = 0;
    int32_t xPixelsPerMetre = PIXELS_PER_METRE;
    int32_t yPixelsPerMetre = PIXELS_PER_METRE;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
};

// Widths up to INT_MAX keep this and its product with any int height well
// inside 64 bits, so neither can overflow.
uint64_t rowLengthInFile(int width)
{
    // Rows in the file fill a multiple of 4 bytes: width 5 gives 15 pixel bytes, remainder 3, so
    // 16 in the file, while width 4 gives 12 and no padding.
    uint64_t pixelBytes = static_cast<uint64_t>(width) * 3;
    uint64_t m = pixelBytes % 4;
    return m == 0 ? pixelBytes : pixelBytes + 4 - m;
}

// Byte order is spelled out so the file is the same on any host.
void writeField(FILE* file, uint32_t value, int size)
{
    // The size may be at most 4, the room in this array. The low byte goes first, so 19778, which
    // is 0x4D42, becomes 0x42, 0x4D at size 2.
    unsigned char bytes[4];
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    fwrite(bytes, 1, size, file);
}

// Rebuilds a little-endian value of at most 4 bytes; a short read returns false and leaves the
// value untouched. The overloads below take the size from the field's type, so changing a type in
// BmpHeaders changes how many bytes readHeaders consumes.
bool readField(FILE* file, int size, uint32_t* value)
{
    unsigned char bytes[4];
    if (fread(bytes, 1, size, file) != static_cast<size_t>(size))
        return false;
    *value = 0;
    for (int i = 0; i < size; ++i)
        *value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return true;
}

bool readField(FILE* file, uint16_t* value)
{
    uint32_t wide;
    if (!readField(file, 2, &wide))
        return false;
    *value = static_cast<uint16_t>(wide);
    return true;
}

bool readField(FILE* file, uint32_t* value)
{
    return readField(file, 4, value);
}

// Keeps the sign of the stored bits: 0xFFFFFFFE becomes -2, so readPixels can recognise a top-down
// height.
bool readField(FILE* file, int32_t* value)
{
    uint32_t bits;
    if (!readField(file, 4, &bits))
        return false;
    *value = static_cast<int32_t>(bits);
    return true;
}

void writeHeaders(FILE* file, const BmpHeaders& h)
{
    writeField(file, h.type, 2);
    writeField(file, h.fileSize, 4);
    writeField(file, h.reserved1, 2);
    writeField(file, h.reserved2, 2);
    writeField(file, h.pixelOffset, 4);

    writeField(file, h.infoSize, 4);
    writeField(file, static_cast<uint32_t>(h.width), 4);
    writeField(file, static_cast<uint32_t>(h.height), 4);
    writeField(file, h.planes, 2);
    writeField(file, h.bitCount, 2);
    writeField(file, h.compression, 4);
    writeField(file, h.imageSize, 4);
    writeField(file, static_cast<uint32_t>(h.xPixelsPerMetre), 4);
    writeField(file, static_cast<uint32_t>(h.yPixelsPerMetre), 4);
    writeField(file, h.coloursUsed, 4);
    writeField(file, h.coloursImportant, 4);
}

// The order must match writeHeaders. The chain stops at the first field that is cut short, leaving
// that one and the later ones at their defaults.
bool readHeaders(FILE* file, BmpHeaders* h)
{
    return readField(file, &h->type) && readField(file, &h->fileSize)
        && readField(file, &h->reserved1) && readField(file, &h->reserved2)
        && readField(file, &h->pixelOffset)
        && readField(file, &h->infoSize) && readField(file, &h->width)
        && readField(file, &h->height) && readField(file, &h->planes)
        && readField(file, &h->bitCount) && readField(file, &h->compression)
        && readField(file, &h->imageSize) && readField(file, &h->xPixelsPerMetre)
        && readField(file, &h->yPixelsPerMetre) && readField(file, &h->coloursUsed)
        && readField(file, &h->coloursImportant);
}

// -1 when the stream cannot be measured (a pipe, say).
long sizeOfFile(FILE* file)
{
    // This leaves the stream at its end, so the caller has to seek before it reads.
    if (fseek(file, 0, SEEK_END) != 0)
        return -1;
    return ftell(file);
}

// Rows move towards the start of the buffer as their padding is dropped,
// so each pixel's source bytes are taken before its output overwrites them.
void packRowsAsRgb(unsigned char* buffer, int width, int height, uint64_t rowLength)
{
    size_t packedRow = static_cast<size_t>(width) * 3;
    // With width 5, row 1 moves from byte 16 to 15 and row 2 from 32 to 30. Going forwards through
    // rows and pixels, no write reaches a pixel that is still to be read; going backwards would
    // overwrite some.
    for (int r = 0; r < height; ++r) {
        const unsigned char* source = buffer + r * rowLength;
        unsigned char* target = buffer + r * packedRow;
        for (int x = 0; x < width; ++x) {
            unsigned char blue = source[3 * x];
            unsigned char green = source[3 * x + 1];
            unsigned char red = source[3 * x + 2];
            target[3 * x] = red;
            target[3 * x + 1] = green;
            target[3 * x + 2] = blue;
        }
    }
}

// Returns a new[] array that the caller must release with delete[], or null with width and height
// untouched. On success the stream stands just after the last row's padding, which isWholeBmpFile
// relies on.
unsigned char* readPixels(FILE* file, int* width, int* height)
{
    long fileSize = sizeOfFile(file);
    if (fileSize < 0 || fseek(file, 0, SEEK_SET) != 0)
        return nullptr;

    BmpHeaders h;
    if (!readHeaders(file, &h))
        return nullptr;
    if (h.type != BMP_TYPE || h.bitCount != BITS_PER_PIXEL)
        return nullptr;
    // A negative height marks a top-down image, which this reader does not take.
    if (h.width <= 0 || h.height <= 0)
        return nullptr;

    uint64_t rowLength = rowLengthInFile(h.width);
    uint64_t imageSize = rowLength * static_cast<uint64_t>(h.height);
    uint64_t available = static_cast<uint64_t>(fileSize);
    // The offset is compared first so that the unsigned subtraction cannot wrap. A 5 by 2 picture
    // takes 32 bytes, so at offset 54 the file must hold at least 86.
    if (h.pixelOffset > available || imageSize > available - h.pixelOffset)
        return nullptr;

    if (fseek(file, static_cast<long>(h.pixelOffset), SEEK_SET) != 0)
        return nullptr;
    size_t bytes = static_cast<size_t>(imageSize);
    unsigned char* buffer = new (std::nothrow) unsigned char[bytes];
    if (buffer == nullptr)
        return nullptr;
    if (fread(buffer, 1, bytes, file) != bytes) {
        delete[] buffer;
        return nullptr;
    }

    // Packing happens in place, so the array stays at its padded size: for 5 by 2 pixels the
    // picture fills the first 30 of 32 bytes.
    packRowsAsRgb(buffer, h.width, h.height, rowLength);
    *width = h.width;
    *height = h.height;
    return buffer;
}

}  // namespace

SaveResult writeBmp(const char* path, int width, int height, const unsigned char* pixels)
{
    FileSave save = beginFileSave(path, "wb");
    if (save.file == nullptr)
        return OPEN_FAILED;
    writeBmpTo(save.file, width, height, pixels);
    return finishFileSave(save);
}

// Leaves the stream open. True means that it has recorded no error so far; bytes still buffered
// can fail later, when the stream is flushed or closed.
bool writeBmpTo(FILE* file, int width, int height, const unsigned char* pixels)
{
    assert(width >= 0 && height >= 0);
    uint64_t rowLength = rowLengthInFile(width);
    uint64_t imageSize = rowLength * static_cast<uint64_t>(height);

    BmpHeaders h;
    h.fileSize = static_cast<uint32_t>(HEADERS_SIZE + imageSize);
    h.width = width;
    h.height = height;
    writeHeaders(file, h);

    // A width of 0 gives a file of headers alone.
    if (rowLength > 0) {
        // Zero-filled once: the copies below never reach the padding.
        std::vector<unsigned char> row(rowLength, 0);
        size_t pixelBytes = static_cast<size_t>(width) * 3;
        for (int r = 0; r < height; ++r) {
            memcpy(row.data(), pixels + r * pixelBytes, pixelBytes);
            for (size_t i = 0; i < pixelBytes; i += 3)
                std::swap(row[i], row[i + 2]);
            if (fwrite(row.data(), 1, row.size(), file) != row.size())
                break;
        }
    }
    // The error flag persists, so this one test also covers the header writes, whose results are
    // not checked one by one, and the early exit from the row loop.
    return ferror(file) == 0;
}

// The caller owns the returned array and releases it with delete[]. Bytes after the last row do
// not make the read fail.
unsigned char* readBmp(const char* path, int* width, int* height)
{
    FILE* file = fopen(path, "rb");
    if (file == nullptr)
        return nullptr;
    unsigned char* pixels = readPixels(file, width, height);
    fclose(file);
    return pixels;
}

bool isWholeBmpFile(const std::string& path)
{
    FILE* file = openFileForReading(path.c_str());
    if (file == nullptr)
        return false;
    int width = 0, height = 0;
    unsigned char* pixels = readPixels(file, &width, &height);
    // The file must end exactly where the pixels do: the 5 by 2 picture passes at 86 bytes and
    // fails at 87. fgetc returns EOF for a read error too, so ferror tells that apart from a real
    // end.
    const bool whole = pixels != nullptr && fgetc(file) == EOF && !ferror(file);
    delete[] pixels;
    fclose(file);
    return whole;
}
