#include "viewing/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include "viewing/draw_errors.h"

namespace {

// The window's visual on Mesa: 8 bits a colour channel and no alpha, a
// 32-bit depth buffer, no stencil, no multisampling. A depth buffer of
// another precision decides some close depth tests otherwise.
const EGLint WINDOW_VISUAL[][2] = {
    {EGL_RED_SIZE, 8},     {EGL_GREEN_SIZE, 8},   {EGL_BLUE_SIZE, 8}, {EGL_ALPHA_SIZE, 0},
    {EGL_DEPTH_SIZE, 32},  {EGL_STENCIL_SIZE, 0}, {EGL_SAMPLES, 0},
};

bool matchesWindowVisual(EGLDisplay display, EGLConfig config)
{
    for (const auto& wanted : WINDOW_VISUAL) {
        EGLint value = -1;
        if (!eglGetConfigAttrib(display, config, wanted[0], &value) || value != wanted[1])
            return false;
    }
    return true;
}

EGLConfig windowVisualConfig(EGLDisplay display)
{
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT, EGL_DEPTH_SIZE, 32, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, nullptr, 0, &count) || count < 1)
        return nullptr;
    std::vector<EGLConfig> configs(count);
    if (!eglChooseConfig(display, attributes, configs.data(), count, &count))
        return nullptr;
    for (EGLint i = 0; i < count; ++i)
        if (matchesWindowVisual(display, configs[i]))
            return configs[i];
    return nullptr;
}

const struct {
    EGLint code;
    const char* name;
} EGL_ERROR_NAMES[] = {
    {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"}, {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
    {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},             {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
    {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},           {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
    {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
    {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},         {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
    {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},     {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
    {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
};

// The step that failed and EGL's own word for why, as one message.
std::string eglFailure(const std::string& step, EGLint code = eglGetError())
{
    for (const auto& known : EGL_ERROR_NAMES)
        if (known.code == code)
            return "no off-screen OpenGL: " + step + " failed (" + known.name + ")";
    char number[16];
    std::snprintf(number, sizeof number, "0x%04x", static_cast<unsigned>(code));
    return "no off-screen OpenGL: " + step + " failed (EGL error " + number + ")";
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

OffscreenContext::~OffscreenContext()
{
    close();
}

namespace {

bool anyOpened = false;

}  // namespace

bool OffscreenContext::openedInThisProcess()
{
    return anyOpened;
}

bool OffscreenContext::open(int width, int height, std::string& error)
{
    close();
    anyOpened = true;
    const bool opened = startDisplay(error) && chooseConfig(error) &&
                        fitsBuffers(width, height, error) && createContext(error) &&
                        createSurface(width, height, error) && makeCurrent(error) &&
                        hasFixedFunctionPipeline(error) && fitsViewport(width, height, error) &&
                        holdsBuffers(width, height, error);
    if (!opened)
        close();
    return opened;
}

bool OffscreenContext::startDisplay(std::string& error)
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "no off-screen OpenGL: this EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay eglDisplay =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglDisplay == EGL_NO_DISPLAY) {
        error = eglFailure("getting Mesa's surfaceless EGL platform");
        return false;
    }
    if (!eglInitialize(eglDisplay, nullptr, nullptr)) {
        error = eglFailure("starting EGL on Mesa's surfaceless platform (eglInitialize)");
        return false;
    }
    display = eglDisplay;
    return true;
}

bool OffscreenContext::chooseConfig(std::string& error)
{
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = eglFailure("choosing desktop OpenGL (eglBindAPI)");
        return false;
    }
    config = windowVisualConfig(display);
    if (config == nullptr) {
        error = "no off-screen OpenGL with 8-bit colour and a 32-bit depth buffer";
        return false;
    }
    return true;
}

bool OffscreenContext::fitsBuffers(int width, int height, std::string& error)
{
    EGLint widest = 0;
    EGLint tallest = 0;
    eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_WIDTH, &widest);
    eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_HEIGHT, &tallest);
    if (width >= 1 && height >= 1 && width <= widest && height <= tallest)
        return true;
    error = "the size " + sizeText(width, height) + " is outside the renderer's 1x1 to " +
            sizeText(widest, tallest);
    return false;
}

bool OffscreenContext::createContext(std::string& error)
{
    // Asking for no version gives the newest compatibility-profile context;
    // a profile may only be named from version 3.2 up.
    const EGLint attributes[] = {EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        context = nullptr;
        error = eglFailure("creating the OpenGL context (eglCreateContext)");
        return false;
    }
    return true;
}

bool OffscreenContext::createSurface(int width, int height, std::string& error)
{
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, attributes);
    if (surface != EGL_NO_SURFACE)
        return true;
    surface = nullptr;
    const EGLint code = eglGetError();
    if (code == EGL_BAD_ALLOC)
        error = "not enough memory to draw a picture of " + std::to_string(width) + " x " +
                std::to_string(height);
    else
        error = eglFailure("making a " + sizeText(width, height) + " picture buffer (eglCreatePbufferSurface)", code);
    return false;
}

bool OffscreenContext::makeCurrent(std::string& error)
{
    if (eglMakeCurrent(display, surface, surface, context))
        return true;
    error = eglFailure("making the OpenGL context current (eglMakeCurrent)");
    return false;
}

// The view draws with the fixed-function pipeline, which a core profile
// and a forward-compatible context (as MESA_GL_VERSION_OVERRIDE=3.1FC
// makes) do not have: every picture would come out black.
bool OffscreenContext::hasFixedFunctionPipeline(std::string& error)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version != nullptr)
        std::sscanf(version, "%d.%d", &major, &minor);
    // Context flags came with OpenGL 3.0, profiles with 3.2.
    GLint flags = 0;
    GLint profile = 0;
    if (major >= 3)
        glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    if (major > 3 || (major == 3 && minor >= 2))
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    const bool core = (profile & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
    const bool forwardCompatible = (flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0;
    if (!core && !forwardCompatible)
        return true;
    error = std::string("no off-screen OpenGL: the context (OpenGL ") + (version ? version : "?") +
            (core ? ", core profile" : ", forward-compatible") +
            ") has no fixed-function pipeline to draw with";
    return false;
}

// The viewport must also take the whole size.
bool OffscreenContext::fitsViewport(int width, int height, std::string& error)
{
    GLint viewportLimit[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportLimit);
    if (width <= viewportLimit[0] && height <= viewportLimit[1])
        return true;
    error = "the size " + sizeText(width, height) + " is beyond the renderer's viewport of " +
            sizeText(viewportLimit[0], viewportLimit[1]);
    return false;
}

// A renderer short of memory makes the context current with no buffers
// behind it, or buffers it could not size; it says so only as an OpenGL
// error, and reading one pixel back brings out the missing buffer.
bool OffscreenContext::holdsBuffers(int width, int height, std::string& error)
{
    unsigned char pixel[4];
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    error = pictureBufferFailure(width, height);
    return error.empty();
}

void OffscreenContext::close()
{
    if (display == nullptr)
        return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != nullptr)
        eglDestroySurface(display, surface);
    if (context != nullptr)
        eglDestroyContext(display, context);
    // The display stays initialised: it is the process's one (a later
    // open gets it back), and terminating it unloads Mesa's driver, after
    // which the leak checker can no longer tell the driver's own
    // allocations, kept until exit, from the program's.
    surface = nullptr;
    context = nullptr;
    config = nullptr;
    display = nullptr;
}
