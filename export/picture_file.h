// A captured picture written as the file its name asks for: .png through
// libpng, anything else (the command line takes .bmp) as the 24-bit BMP
// that Save Bitmap File writes.
#pragma once

#include <cstdio>
#include <string>

#include "export/save_result.h"

enum class PictureFormat { BMP, PNG };

// PNG for a name that ends in .png, in any case; BMP for any other.
PictureFormat pictureFormatOf(const std::string& path);

// True for a name that ends in .png, in any case.
bool isPngName(const std::string& path);

// `pixels` is a capture of width x height (bottom row first, packed RGB).
SaveResult writePictureFile(const std::string& path, int width, int height,
                            const unsigned char* pixels);

// The whole picture in `format` to `file`, which stays open; false when
// a write failed. `channels` is 3 (RGB) or, for PNG alone, 4 (RGBA).
bool writePicture(FILE* file, PictureFormat format, int width, int height,
                  const unsigned char* pixels, int channels = 3);

// True when `path` is a regular file holding a whole picture in `format`.
bool isWholePictureFile(const std::string& path, PictureFormat format);
