// The context the command line draws in, with no window and no display.
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <string>
#include <utility>

#include "viewing/offscreen_context.h"

namespace {

TEST(OffscreenContextTest, ClosingFreesThePictureBuffer)
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    {
        OffscreenContext context;
        std::string error;
        ASSERT_TRUE(context.open(64, 48, error)) << error;
        display = eglGetCurrentDisplay();
        surface = eglGetCurrentSurface(EGL_DRAW);
        ASSERT_NE(surface, EGL_NO_SURFACE);
        EGLint height = 0;
        ASSERT_TRUE(eglQuerySurface(display, surface, EGL_HEIGHT, &height));
        EXPECT_EQ(height, 48);
    }
    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE);
    EGLint height = 0;
    EXPECT_FALSE(eglQuerySurface(display, surface, EGL_HEIGHT, &height)) << "the buffer is still there";
    EXPECT_EQ(eglGetError(), EGL_BAD_SURFACE);
}

// Each side is checked against the renderer's limit on its own: a picture
// too wide or too tall is refused with its size, and nothing is current.
TEST(OffscreenContextTest, ASizeBeyondTheLimitOnEitherSideIsRefused)
{
    OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.open(16, 16, error)) << error;
    const int beyond = 1 << 20;
    for (const auto& size : {std::pair<int, int>{beyond, 16}, std::pair<int, int>{16, beyond},
                             std::pair<int, int>{0, 16}, std::pair<int, int>{16, 0}}) {
        const std::string text = std::to_string(size.first) + "x" + std::to_string(size.second);
        SCOPED_TRACE(text);
        EXPECT_FALSE(context.open(size.first, size.second, error));
        EXPECT_NE(error.find("the size " + text + " is outside the renderer's 1x1 to "), std::string::npos)
            << error;
        EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    }
}

}  // namespace
