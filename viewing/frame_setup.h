// The set-up of every frame of the model, with no window: viewport,
// perspective, the camera in the projection matrix, an identity model-view
// matrix and the two lights fixed in the world. The window's view and the
// command line's off-screen frames both start each draw with it.
#pragma once

class Camera;

struct FrameSetUp {
    int width = 1;
    int height = 1;
    // The corner of the part drawn, in pixels of the whole frame, when the
    // frame is drawn a tile at a time into a buffer smaller than it: the
    // viewport is the whole frame's, moved so that corner is the buffer's.
    int tileLeft = 0;
    int tileBottom = 0;
    // The first frame in this context, or the first since a resize: the
    // shading, depth test, lights and normalisation are switched on.
    bool firstInContext = true;
    // A pick render, which must stay unlit.
    bool picking = false;
    // The vertical field of view, in degrees: the film's frame shown in
    // the window widens it (viewing/film_frame.h).
    double fieldOfView = 0.0;  // 0: FIELD_OF_VIEW
};

// Sets up the frame in the current context and clears it with its clear
// colour; the camera's view goes into the projection matrix.
void setUpFrame(const FrameSetUp& frame, Camera& camera);
