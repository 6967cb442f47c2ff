// Whether OpenGL drew a picture: the errors it reports for one picture's
// draw and read-back. Out of memory, a picture too large or a context
// without the fixed-function pipeline leave a black or part-drawn picture
// and no other sign.
#pragma once

#include <string>

// Forgets what earlier OpenGL calls left, so that what follows is judged
// alone.
void forgetOpenGlErrors();

// Why the picture of width x height drawn and read since
// forgetOpenGlErrors failed, or an empty string when OpenGL reported
// nothing: "not enough memory to draw a picture of W x H", or the error
// OpenGL gave.
std::string pictureDrawFailure(int width, int height);

// The same, for a renderer that could not even make the picture's
// buffers: any error is then taken for the memory they needed.
std::string pictureBufferFailure(int width, int height);
