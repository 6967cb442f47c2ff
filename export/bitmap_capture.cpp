#include "export/bitmap_capture.h"

#include <FL/gl.h>

#include "export/picture_file.h"
#include "viewing/modeler_view.h"

std::vector<unsigned char> captureView(ModelerView* view)
{
    int width = view->w();
    int height = view->h();
    view->make_current();
    view->draw();

    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    readFramePixels(width, height, pixels.data());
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

SaveResult exportBitmapFile(ModelerView* view, const char* path)
{
    std::vector<unsigned char> pixels = captureView(view);
    // Nothing between the capture and here can change the view's size. A
    // name that ends in .png gets a PNG of the same pixels, through the
    // command line's writer; any other name the BMP.
    return writePictureFile(path, view->w(), view->h(), pixels.data());
}
