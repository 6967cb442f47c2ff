#include "export/bitmap_capture.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/gl.h>

#include "app/modeler_windows.h"
#include "export/bmp.h"
#include "viewing/modeler_view.h"

std::vector<unsigned char> captureView(ModelerView* view)
{
    int width = view->w();
    int height = view->h();
    view->make_current();
    view->draw();

    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    // Rows come packed, with no alignment gap, which is the buffer layout
    // writeBmp takes. Both settings stay in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, width);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

SaveResult ModelerWindows::saveBitmapFileTo(const char* path)
{
    modelWindow->show();
    std::vector<unsigned char> pixels = captureView(view);
    // The size is taken after showing, since a window manager may resize a
    // window it maps; nothing between the capture and here can change it.
    return writeBmp(path, view->w(), view->h(), pixels.data());
}

void ModelerWindows::saveBitmapFile()
{
    // Made on first use and kept; the file name typed last stays in it, but
    // where the user wandered and which filter they picked do not.
    if (bitmapChooser == nullptr)
        bitmapChooser = new Fl_File_Chooser(".", "*.bmp", Fl_File_Chooser::CREATE, "Save BMP File");
    bitmapChooser->directory(".");
    bitmapChooser->filter("*.bmp");
    bitmapChooser->preview(0);
    bitmapChooser->show();
    // Switched off again on every pass: the user can tick the dialog's
    // preview box while it waits.
    while (bitmapChooser->visible()) {
        bitmapChooser->preview(0);
        Fl::wait();
    }

    const char* path = bitmapChooser->value(1);
    if (path == nullptr)
        return;
    SaveResult result = saveBitmapFileTo(path);
    if (result != SAVED)
        fl_alert("%s", saveErrorMessage(result));
}
