// The OpenGL view that shows the model: frame set-up (viewport,
// perspective, camera, lights) and the mouse, which drives the camera with
// Ctrl held and the colour picking without it.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include "export/frame_source.h"
#include "viewing/camera.h"
#include "viewing/picking.h"
#include "viewing/control_access.h"

class ModelerView : public Fl_Gl_Window {
public:
    ModelerView(int x, int y, int w, int h, const char* label);
    ~ModelerView() override;

    // Prepares a frame; a derived view calls it first, then draws its model.
    void draw() override;
    int handle(int event) override;

    // Runs after every mouse release has been handled.
    virtual void mouseReleased();

    // The view as the exports draw it: its size now, and a direct draw in
    // its own context.
    FrameSource frameSource();

    // Issues the colour, three pick codes, only during a picking render.
    void setPickColor(unsigned char r, unsigned char g, unsigned char b);

    // The picking press: renders the model in pick colours and reads the
    // pixel under (x, y) into the pick state.
    void pickAt(int x, int y);

    bool picking;
    Camera camera;
    // Which picked channels a drag edits; the model sets it, and a view
    // without one edits nothing by dragging.
    DragRule dragRule;
    // What the pick colours name and a drag edits; the application hands
    // the view its controls once it is installed.
    ControlAccess controlAccess;
    // The colour buffer's bits per channel during a picking render.
    int pickBits[NUM_CHANNELS] = {8, 8, 8};
};
