// The OpenGL view that shows the model: frame set-up (viewport,
// perspective, camera, lights) and the mouse, which drives the camera with
// Ctrl held and the colour picking without it.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include <functional>
#include <vector>

#include "draw/drawn_bounds.h"
#include "export/frame_source.h"
#include "viewing/camera.h"
#include "viewing/control_access.h"
#include "viewing/film_frame.h"
#include "viewing/picking.h"
#include "viewing/pose.h"
#include "viewing/wheel_dolly.h"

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

    // A frame drawn directly, which the toolkit does not see, has set up
    // the current context as the toolkit's own first draw does: this marks
    // it so, and the next frames keep that set-up and the surfaces
    // compiled in it. The toolkit marks the frames it draws itself.
    void markContextSetUp();

    // Issues the colour, three pick codes, only during a picking render
    // (viewing/pick_target.h).
    void setPickColor(unsigned char r, unsigned char g, unsigned char b);

    // The picking press: renders the model in pick colours and reads the
    // pixel under (x, y) into the pick state.
    void pickAt(int x, int y);

    // Draws the model once without drawing: the space its primitives take,
    // in world coordinates, with the context current. A model leaves out
    // of it what `measuring` tells it to (the robot, its balls).
    DrawnBounds measureModel();
    // Frame All: the camera keeps its direction and frames the model, as
    // measured now, for the view's size, or for the film's while its frame
    // is shown. False when there was nothing.
    bool frameModel();

    // The film frame's outline over a frame just drawn, when it is shown
    // and the frame is for the screen: never in a picking or measuring
    // draw, nor one for an export (frameSource).
    void drawFilmFrameOver();
    // The film whose frame is shown; none while it is not.
    FilmShape film() const { return filmShape ? filmShape() : FilmShape(); }

    bool picking;
    bool measuring = false;
    bool exporting = false;  // a draw for an export, not for the screen
    // The film whose frame is shown, asked at each draw; empty for none.
    std::function<FilmShape()> filmShape;
    // Poses a model draws faint beside the one shown (the onion skin), in
    // this window's own frames only: never in a picking render, a
    // measuring draw or a frame the exports draw.
    std::vector<Pose> ghostPoses;
    bool drawsGhosts() const { return !picking && !measuring && !exporting && !ghostPoses.empty(); }
    bool saidViewKept = false;  // the camera gave no view at the last draw, as said
    void sayWhetherViewKept();
    // The mouse wheel's dolly over this view.
    WheelDolly wheel;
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
