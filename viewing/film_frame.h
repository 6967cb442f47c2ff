// Camera > Show Film Frame: the film's frame outlined in the model view,
// the view outside it dimmed. The view then shows, inside the frame, what
// the film's own perspective shows (FIELD_OF_VIEW high, at the film's
// aspect), so what is framed there is what is filmed.
#pragma once

// A film's picture size; none (0) when no frame is shown.
struct FilmShape {
    int width = 0;
    int height = 0;
};

// A rectangle of the view in pixels, from its bottom left corner.
struct ViewRect {
    int x, y, width, height;
};

// The largest rectangle of the film's shape in a view of viewWidth x
// viewHeight pixels, centred.
ViewRect filmFrameIn(int viewWidth, int viewHeight, FilmShape film);

// The view's vertical field of view, in degrees, that makes a frame
// `frameHeight` pixels high of a view `viewHeight` high show FIELD_OF_VIEW.
double viewFieldFor(int viewHeight, int frameHeight);

// Outlines `frame` in a view of width x height pixels and dims the rest,
// over what is drawn; the OpenGL state is left as it was.
void drawFilmFrame(int width, int height, const ViewRect& frame);
