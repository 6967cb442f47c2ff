// A top-level window that opens a position file dropped on it from a file
// manager, as File > Open Position File does, and refuses during the drag
// a file it cannot open; every other event it handles as a plain window.
// Its user data is the window holder.
#pragma once

#include <FL/Fl_Window.H>

#include <optional>
#include <string>

class FileDropWindow : public Fl_Window {
public:
    FileDropWindow(int w, int h, const char* title);
    ~FileDropWindow() override;

    int handle(int event) override;

private:
    // Opens the dropped file once the drop itself is over.
    static void openDropCallback(void* window);
    void openDrop();

    // Whether the drag now over the window offers a file it opens; asked
    // of the drag's source once a drag, at its first move over the window.
    bool dragOpens();

    std::string droppedPath;
    std::optional<bool> dragOffersOpenable;
};
