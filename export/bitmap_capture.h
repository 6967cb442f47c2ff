// Capture of the model view as pixels, and the bitmap export made of it:
// one direct draw into the back buffer, read back bottom row first.
#pragma once

#include <vector>

#include "export/save_result.h"

class ModelerView;

// view->w() * view->h() * 3 bytes of red, green, blue; the view's context
// is made current and the view drawn once (no buffer swap).
std::vector<unsigned char> captureView(ModelerView* view);

// Reads width x height pixels of the current read buffer into `pixels`
// (width * height * 3 bytes), bottom row first, rows packed.
void readFramePixels(int width, int height, unsigned char* pixels);

// Captures `view` and writes it to `path` at the view's size: a PNG when
// the name ends in .png (any case), a 24-bit BMP otherwise.
SaveResult exportBitmapFile(ModelerView* view, const char* path);
