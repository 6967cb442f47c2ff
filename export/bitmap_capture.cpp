#include "export/bitmap_capture.h"

#include <GL/gl.h>

#include "viewing/draw_errors.h"
#include "export/picture_file.h"

std::vector<unsigned char> captureFrame(const FrameSource& frame)
{
    forgetOpenGlErrors();
    frame.drawNow();
    std::vector<unsigned char> pixels(static_cast<size_t>(frame.width) * frame.height * 3);
    glReadBuffer(GL_BACK);
    readFramePixels(frame.width, frame.height, pixels.data());
    return pixels;
}

void readFramePixels(int width, int height, unsigned char* pixels)
{
    // Rows come packed, with no alignment gap, which is the buffer layout
    // writeBmp takes. Both settings stay in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, width);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
}

SaveResult exportBitmapFile(const FrameSource& frame, const char* path, std::string* drawFailure)
{
    std::vector<unsigned char> pixels = captureFrame(frame);
    const std::string failure = pictureDrawFailure(frame.width, frame.height);
    if (!failure.empty()) {
        if (drawFailure != nullptr)
            *drawFailure = failure;
        return DRAW_FAILED;
    }
    // A name that ends in .png gets a PNG of the same pixels, through the
    // command line's writer; any other name the BMP.
    return writePictureFile(path, frame.width, frame.height, pixels.data());
}
