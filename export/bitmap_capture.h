// Capture of the model view as pixels, and the bitmap export made of it:
// one direct draw into the back buffer, read back bottom row first.
#pragma once

#include <string>
#include <vector>

#include "export/frame_source.h"
#include "export/save_result.h"

// frame.width * frame.height * 3 bytes of red, green, blue; the frame is
// drawn once (no buffer swap) and read from the back buffer.
std::vector<unsigned char> captureFrame(const FrameSource& frame);

// Reads width x height pixels of the current read buffer into `pixels`
// (width * height * 3 bytes), bottom row first, rows packed.
void readFramePixels(int width, int height, unsigned char* pixels);

// Captures `frame` and writes it to `path` at its size: a PNG when the
// name ends in .png (any case), a 24-bit BMP otherwise. DRAW_FAILED, with
// nothing written and the reason in `drawFailure` when one is given, when
// OpenGL reported an error while drawing or reading the picture.
SaveResult exportBitmapFile(const FrameSource& frame, const char* path,
                            std::string* drawFailure = nullptr);
