#include "viewing/draw_errors.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// OpenGL keeps one flag per kind of error; a context that is gone may
// report one for ever, so the questions stop after a few.
const int MOST_ERRORS_ASKED = 16;

}  // namespace

void forgetOpenGlErrors()
{
    for (int asked = 0; asked < MOST_ERRORS_ASKED && glGetError() != GL_NO_ERROR; ++asked) {
    }
}

namespace {

std::string sizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// The first error OpenGL reports, or GL_OUT_OF_MEMORY where that is among
// them; all are asked, so none is left for a later question.
GLenum reportedError()
{
    GLenum first = GL_NO_ERROR;
    for (int asked = 0; asked < MOST_ERRORS_ASKED; ++asked) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        if (first == GL_NO_ERROR || error == GL_OUT_OF_MEMORY)
            first = error;
    }
    return first;
}

}  // namespace

std::string pictureDrawFailure(int width, int height)
{
    const GLenum error = reportedError();
    if (error == GL_NO_ERROR)
        return std::string();
    if (error == GL_OUT_OF_MEMORY)
        return "not enough memory to draw a picture of " + sizeText(width, height);
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    return "OpenGL failed to draw a picture of " + sizeText(width, height) + " (OpenGL error " +
           code + ")";
}

std::string pictureBufferFailure(int width, int height)
{
    if (reportedError() == GL_NO_ERROR)
        return std::string();
    return "not enough memory to draw a picture of " + sizeText(width, height);
}
