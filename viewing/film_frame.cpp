/*
 * Fits a film's shape into the view, finds the field of view that keeps the film's perspective
 * inside the fitted rectangle, and draws the dimming and outline. The rectangle from filmFrameIn
 * feeds both other steps: its height sets the field before the model is drawn, and drawFilmFrame
 * then paints round it.
 */
#include "viewing/film_frame.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "viewing/projection.h"

namespace {

const double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;
// How much of the picture outside the frame shows through.
const float DIMMED = 0.5f;
const float OUTLINE[3] = {1.0f, 0.8f, 0.0f};

}  // namespace

ViewRect filmFrameIn(int viewWidth, int viewHeight, FilmShape film)
{
    // With no usable size the whole view is the frame, which also keeps the divisions below from
    // zero.
    if (viewWidth <= 0 || viewHeight <= 0 || film.width <= 0 || film.height <= 0)
        return {0, 0, std::max(viewWidth, 0), std::max(viewHeight, 0)};
    const double aspect = double(film.width) / film.height;
    int width = viewWidth;
    int height = int(std::lround(viewWidth / aspect));
    // A 1920x1080 film in an 800x300 view would need 450 rows, so it becomes 533x300 at x = 133.
    if (height > viewHeight) {
        height = viewHeight;
        width = std::min(viewWidth, int(std::lround(viewHeight * aspect)));
    }
    height = std::max(height, 1);
    width = std::max(width, 1);
    return {(viewWidth - width) / 2, (viewHeight - height) / 2, width, height};
}

double viewFieldFor(int viewHeight, int frameHeight)
{
    if (viewHeight <= 0 || frameHeight <= 0)
        return FIELD_OF_VIEW;
    // The tangent, not the angle, grows with the height: a 450-pixel frame in 600 rows scales it
    // by 4/3.
    const double half = std::tan(FIELD_OF_VIEW / 2.0 * DEGREES_TO_RADIANS) * viewHeight / frameHeight;
    return 2.0 * std::atan(half) / DEGREES_TO_RADIANS;
}

void drawFilmFrame(int width, int height, const ViewRect& frame)
{
    // Attributes include the matrix mode but not the matrices, which are pushed separately.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f - DIMMED);
    const int right = frame.x + frame.width;
    const int top = frame.y + frame.height;
    // The four strips never overlap, since blending twice would darken the corners further.
    glRecti(0, 0, width, frame.y);          // below
    glRecti(0, top, width, height);         // above
    glRecti(0, frame.y, frame.x, top);      // left
    glRecti(right, frame.y, width, top);    // right
    glDisable(GL_BLEND);
    glColor3fv(OUTLINE);
    glLineWidth(1.0f);
    // Through the middle of the frame's border pixels.
    glBegin(GL_LINE_LOOP);
    glVertex2f(frame.x + 0.5f, frame.y + 0.5f);
    glVertex2f(right - 0.5f, frame.y + 0.5f);
    glVertex2f(right - 0.5f, top - 0.5f);
    glVertex2f(frame.x + 0.5f, top - 0.5f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}
