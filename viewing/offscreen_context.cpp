#include "viewing/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <vector>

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

std::string eglErrorText()
{
    char number[16];
    std::snprintf(number, sizeof number, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(" (EGL error ") + number + ")";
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

bool OffscreenContext::open(int width, int height, std::string& error)
{
    close();
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay eglDisplay = EGL_NO_DISPLAY;
    if (getPlatformDisplay != nullptr)
        eglDisplay =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglDisplay == EGL_NO_DISPLAY || !eglInitialize(eglDisplay, nullptr, nullptr)) {
        error = "no off-screen OpenGL: Mesa's surfaceless EGL platform is missing";
        return false;
    }
    display = eglDisplay;

    EGLConfig config = nullptr;
    if (!eglBindAPI(EGL_OPENGL_API) || (config = windowVisualConfig(eglDisplay)) == nullptr) {
        error = "no off-screen OpenGL with 8-bit colour and a 32-bit depth buffer" + eglErrorText();
        close();
        return false;
    }
    EGLint widest = 0;
    EGLint tallest = 0;
    eglGetConfigAttrib(eglDisplay, config, EGL_MAX_PBUFFER_WIDTH, &widest);
    eglGetConfigAttrib(eglDisplay, config, EGL_MAX_PBUFFER_HEIGHT, &tallest);
    if (width < 1 || height < 1 || width > widest || height > tallest) {
        error = "the size " + sizeText(width, height) + " is outside the renderer's 1x1 to " +
                sizeText(widest, tallest);
        close();
        return false;
    }

    // Asking for no version gives the newest compatibility-profile context;
    // a profile may only be named from version 3.2 up.
    const EGLint contextAttributes[] = {EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLContext eglContext = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    if (eglContext == EGL_NO_CONTEXT) {
        error = "no off-screen OpenGL context" + eglErrorText();
        close();
        return false;
    }
    context = eglContext;
    EGLSurface eglSurface = eglCreatePbufferSurface(eglDisplay, config, surfaceAttributes);
    if (eglSurface == EGL_NO_SURFACE) {
        error = "the renderer cannot make a " + sizeText(width, height) + " picture" +
                eglErrorText();
        close();
        return false;
    }
    surface = eglSurface;
    if (!eglMakeCurrent(eglDisplay, eglSurface, eglSurface, eglContext)) {
        error = "the off-screen OpenGL context cannot be made current" + eglErrorText();
        close();
        return false;
    }

    // The fixed-function pipeline the view draws with is only in a
    // compatibility profile; the viewport must also take the whole size.
    GLint profile = 0;
    GLint viewportLimit[2] = {0, 0};
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportLimit);
    if ((profile & GL_CONTEXT_CORE_PROFILE_BIT) != 0) {
        error = "no off-screen OpenGL: the context has no fixed-function pipeline";
        close();
        return false;
    }
    if (width > viewportLimit[0] || height > viewportLimit[1]) {
        error = "the size " + sizeText(width, height) + " is beyond the renderer's viewport of " +
                sizeText(viewportLimit[0], viewportLimit[1]);
        close();
        return false;
    }
    return true;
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
    display = nullptr;
}
