// PNG pictures through libpng: 8-bit RGB, no interlacing. The pixel buffer
// is the capture's layout (rows of red, green, blue bytes, packed, bottom
// row first); the file holds the rows top first, as PNG wants them.
#pragma once

#include <cstdio>
#include <string>

// Writes the whole picture to `file` and flushes it; false when libpng or
// the stream failed. The file is not closed. `channels` is 3 (RGB) or 4
// (RGBA, straight alpha).
bool writePng(FILE* file, int width, int height, const unsigned char* pixels, int channels = 3);

// True when `path` is a regular file holding one whole PNG: the signature,
// then chunks each of the length it states and with its checksum, from
// the header chunk to the end chunk and the end of the file.
bool isWholePngFile(const std::string& path);
