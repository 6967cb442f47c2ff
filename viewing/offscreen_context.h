// An OpenGL context with no window and no display: Mesa's surfaceless EGL
// platform, a desktop compatibility-profile context (the model view draws
// with the fixed-function pipeline) and a pixel buffer of the picture's
// size to draw into, with the buffers of the window's visual.
//
// A pixel buffer, not a framebuffer object: Mesa rasterises into its own
// framebuffer objects upside down from its window-system buffers, and a
// few edge pixels of a picture then come out differently from the window.
#pragma once

#include <string>

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current, drawing to and reading from a width x
    // height buffer. False, with the reason in `error`, when there is no
    // such context or the renderer cannot hold a picture of that size.
    bool open(int width, int height, std::string& error);

    // True once any context has been opened in this process: the renderer
    // has started threads of its own then, which a fork does not take along.
    static bool openedInThisProcess();

private:
    // The steps of open, in order; each says in `error` what failed.
    bool startDisplay(std::string& error);
    bool chooseConfig(std::string& error);
    bool fitsBuffers(int width, int height, std::string& error);
    bool createContext(std::string& error);
    bool createSurface(int width, int height, std::string& error);
    bool makeCurrent(std::string& error);
    bool hasFixedFunctionPipeline(std::string& error);
    bool fitsViewport(int width, int height, std::string& error);
    bool holdsBuffers(int width, int height, std::string& error);
    void close();

    void* display = nullptr;  // EGLDisplay
    void* config = nullptr;   // EGLConfig
    void* context = nullptr;  // EGLContext
    void* surface = nullptr;  // EGLSurface
};
