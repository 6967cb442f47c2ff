// 24-bit uncompressed BMP files. Pixel buffers are rows of red, green, blue
// bytes packed with no gap, bottom row first, as OpenGL reads them back
// with a pack alignment of 1.
#pragma once

#include <cstdio>
#include <string>

#include "export/save_result.h"

// Nothing is written on OPEN_FAILED; a zero width or height gives the
// headers alone. `pixels` is only read.
SaveResult writeBmp(const char* path, int width, int height, const unsigned char* pixels);

// The same file written to `file`, which stays open; false when a write
// failed (the stream's error flag is set).
bool writeBmpTo(FILE* file, int width, int height, const unsigned char* pixels);

// A new buffer (free it with delete[]) and the image size, or null when the
// file cannot be read or is not a 24-bit bottom-up BMP with a positive size
// whose pixel rows the file holds in full. `width` and `height` are set
// only on success.
unsigned char* readBmp(const char* path, int* width, int* height);

// True when `path` is a regular file holding one whole BMP as readBmp
// takes it, and nothing after its last row.
bool isWholeBmpFile(const std::string& path);
