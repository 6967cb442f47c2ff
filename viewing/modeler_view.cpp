#include "viewing/modeler_view.h"

#include <FL/Fl.H>
#include <FL/gl.h>

#include <iostream>

#include "draw/draw_settings.h"
#include "viewing/frame_all.h"
#include "viewing/frame_setup.h"
#include "viewing/pick_target.h"
#include "viewing/picking.h"

namespace {

int gestureForButton(int button)
{
    switch (button) {
    case FL_LEFT_MOUSE:
        return ROTATE;
    case FL_MIDDLE_MOUSE:
        return PAN;
    case FL_RIGHT_MOUSE:
        return DOLLY;
    default:
        return NONE;
    }
}

}  // namespace

ModelerView::ModelerView(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label), picking(false)
{
}

ModelerView::~ModelerView() = default;

void ModelerView::draw()
{
    // A new context holds none of the surfaces compiled in the old one,
    // even when it comes back at the old one's address.
    if (!context_valid())
        DrawSettings::instance()->surfaceLists.forget();
    FrameSetUp frame;
    frame.width = w();
    frame.height = h();
    frame.firstInContext = !valid();
    frame.picking = picking;
    // With the film's frame shown, the frame shows the film's perspective.
    const FilmShape shown = film();
    if (shown.width > 0 && h() > 0)
        frame.fieldOfView = viewFieldFor(h(), filmFrameIn(w(), h(), shown).height);
    setUpFrame(frame, camera);
    sayWhetherViewKept();
}

// Once each time the camera starts to give no view, a person who started
// the program from a terminal reads why the view stays as it was; the
// view below the Reporter's room writes it as the Reporter would.
void ModelerView::sayWhetherViewKept()
{
    if (camera.lastViewKept() && !saidViewKept)
        std::cerr << "modeler: " << NO_VIEW_REASON << "; the last view is kept" << std::endl;
    saidViewKept = camera.lastViewKept();
}

int ModelerView::handle(int event)
{
    int x = Fl::event_x();
    int y = Fl::event_y();
    int button = Fl::event_button();
    bool ctrl = (Fl::event_state() & FL_CTRL) != 0;

    switch (event) {
    case FL_PUSH:
        if (ctrl) {
            int gesture = gestureForButton(button);
            if (gesture != NONE)
                camera.pressAt(gesture, x, y);
        } else {
            pickAt(x, y);
        }
        break;
    case FL_DRAG:
        if (anyPicked(pickState)) {
            DragEdit edit = dragEdit(pickState, dragRule, x, y, button);
            for (int i = 0; i < 2; ++i)
                if (edit.control[i] != -1)
                    controlAccess.setValue(edit.control[i], edit.value[i]);
        } else {
            camera.dragTo(x, y);
        }
        break;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        // A key ends a run of wheel notches, whatever it then does.
        if (controlAccess.actionEnded != nullptr)
            controlAccess.actionEnded();
        return 0;
    case FL_MOUSEWHEEL:
        // The toolkit's dy is negative for the wheel turned forward (up).
        if (Fl::event_dy() == 0)
            return 0;
        wheel.turn(camera, Fl::event_dy());
        if (controlAccess.wheelNotchEnded != nullptr)
            controlAccess.wheelNotchEnded();
        break;
    case FL_RELEASE:
        // The release point is the gesture's last drag. A quick drag can end
        // with no motion event there: the toolkit folds a motion that comes
        // just before the release into it, so without this step the last
        // movement would be lost.
        handle(FL_DRAG);
        if (button >= FL_LEFT_MOUSE && button <= FL_RIGHT_MOUSE)
            camera.releaseAt(x, y);
        resetPicks(pickState);
        mouseReleased();
        if (controlAccess.actionEnded != nullptr)
            controlAccess.actionEnded();
        break;
    default:
        return 0;
    }
    redraw();
    return 1;
}

void ModelerView::mouseReleased()
{
}

FrameSource ModelerView::frameSource()
{
    FrameSource frame;
    frame.width = w();
    frame.height = h();
    frame.drawNow = [this] {
        make_current();
        exporting = true;
        draw();
        exporting = false;
        markContextSetUp();
    };
    return frame;
}

void ModelerView::markContextSetUp()
{
    valid(1);
    context_valid(1);
}

DrawnBounds ModelerView::measureModel()
{
    DrawnBounds bounds;
    BoundsTarget target(bounds);
    TargetInUse use(target);
    measuring = true;
    draw();
    measuring = false;
    return bounds;
}

bool ModelerView::frameModel()
{
    const FilmShape shown = film();
    if (shown.width > 0)
        return frameAll(camera, measureModel(), shown.width, shown.height);
    return frameAll(camera, measureModel(), w(), h());
}

void ModelerView::drawFilmFrameOver()
{
    const FilmShape shown = film();
    if (shown.width <= 0 || picking || measuring || exporting)
        return;
    drawFilmFrame(w(), h(), filmFrameIn(w(), h(), shown));
}

void ModelerView::setPickColor(unsigned char r, unsigned char g, unsigned char b)
{
    currentDrawTarget().pickColor(r, g, b);
}

void ModelerView::pickAt(int x, int y)
{
    // The press arrives outside draw(), so the view's context may not be
    // the current one.
    make_current();
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glDisable(GL_LIGHTING);
    // The codes are drawn as levels of the buffer's own depth, so that a
    // 16-bit display keeps them whole; dithering would move them.
    const GLenum channelBits[NUM_CHANNELS] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS};
    for (int channel = 0; channel < NUM_CHANNELS; ++channel)
        glGetIntegerv(channelBits[channel], &pickBits[channel]);
    // Mesa's llvmpipe, which the tests draw with, never dithers, so no test
    // can see this line go; on a 16-bit display with a dithering driver the
    // codes would come back moved.
    glDisable(GL_DITHER);
    picking = true;
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    {
        PickTarget target(pickBits);
        TargetInUse use(target);
        draw();
    }

    // Outside the drawable the read writes nothing, so start from the white
    // background, which names no control. One RGB pixel is 3 bytes, less
    // than the default pack alignment; the alignment is put back for
    // whoever reads whole images later.
    unsigned char colors[3] = {255, 255, 255};
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, h() - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, colors);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    for (int channel = 0; channel < NUM_CHANNELS; ++channel)
        colors[channel] = pickedCode(colors[channel], pickBits[channel], controlAccess.count);
    recordPick(pickState, colors, controlAccess.count, controlAccess.value, x, y);

    picking = false;
    glEnable(GL_DITHER);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_LIGHTING);
    redraw();
}
