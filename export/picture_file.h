// A captured picture written as the file its name asks for: .png through
// libpng, anything else (the command line takes .bmp) as the 24-bit BMP
// that Save Bitmap File writes.
#pragma once

#include <string>

#include "export/save_result.h"

// `pixels` is a capture of width x height (bottom row first, packed RGB).
SaveResult writePictureFile(const std::string& path, int width, int height,
                            const unsigned char* pixels);

// True for a name that ends in .png, in any case.
bool isPngName(const std::string& path);
