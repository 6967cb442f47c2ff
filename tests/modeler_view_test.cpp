/*
 * Tests a modeler view in a real OpenGL window by sending it mouse events written by hand.
 * TestView draws the normal frame, notes the GL state it finds, then draws two coloured quads for
 * picks to hit. setPointer() fills in the toolkit's event fields, handle() acts on them, and the
 * tests read back the camera, the control values, pickState and the recorded frames. One view and
 * one application serve the whole process, so the fixture puts camera, controls, picks and size
 * back around each test. processEvents() is what lets a requested redraw happen.
 */
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "tests/support/gl_window.h"
#include "viewing/modeler_view.h"
#include "viewing/pick_target.h"
#include "viewing/picking.h"
#include "tests/support/finite.h"

namespace {

// The view's GL state as a derived view sees it when it starts drawing.
struct FrameState {
    // Whether the frame was a pick render, copied from the view when the state was read.
    bool picking = false;
    GLboolean depthTest = GL_FALSE, lighting = GL_FALSE, light0 = GL_FALSE, light1 = GL_FALSE,
              normalize = GL_FALSE;
    GLint shadeModel = 0;
    GLint matrixMode = 0;
    // x, y, width and height, in the order OpenGL returns them.
    GLint viewport[4] = {};
    Mat4f projection, modelview;  // as OpenGL holds them, column-major
    // OpenGL keeps light positions in eye coordinates, already multiplied by the model-view of the
    // moment they were set.
    GLfloat light0Position[4] = {}, light1Position[4] = {};
    GLfloat light0Diffuse[4] = {}, light1Diffuse[4] = {};
    GLfloat clearColor[4] = {};
};

// Asks the current context, so the view's own context has to be current. The picking flag comes
// from the caller because OpenGL does not hold it.
FrameState readFrameState(bool picking)
{
    FrameState s;
    s.picking = picking;
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.light0 = glIsEnabled(GL_LIGHT0);
    s.light1 = glIsEnabled(GL_LIGHT1);
    s.normalize = glIsEnabled(GL_NORMALIZE);
    glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, s.projection.m);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.m);
    glGetLightfv(GL_LIGHT0, GL_POSITION, s.light0Position);
    glGetLightfv(GL_LIGHT1, GL_POSITION, s.light1Position);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, s.light0Diffuse);
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, s.light1Diffuse);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColor);
    return s;
}

// Two pick targets in normalised device coordinates, one upper left and one
// lower right, so a pixel row counted from the wrong end misses both.
struct Target {
    float x0, y0, x1, y1;
    // The number of the control each channel stands for, red, green and blue in turn.
    unsigned char color[3];
};
// Blue 255 on the first target stands for no control: a press there is expected to pick 0, 1 and
// -1. Control 1 is green on the first target and blue on the second, so a mix-up of channels
// changes the wrong value.
const Target TARGETS[2] = {
    {-0.9f, 0.2f, -0.1f, 0.8f, {0, 1, 255}},
    {0.1f, -0.8f, 0.9f, -0.2f, {2, 3, 1}},
};

// Pick renders pass through this draw() too, so the targets land in the picked image and lastFrame
// may describe a pick render instead of a normal frame.
class TestView : public ModelerView {
public:
    TestView(int x, int y, int w, int h, const char* label) : ModelerView(x, y, w, h, label)
    {
        // The robot's rule: a left drag moves red sideways and green up and
        // down, a right drag green sideways and blue up and down.
        dragRule.channel[LEFT_OR_MIDDLE_DRAG][HORIZONTAL] = RED_CHANNEL;
        dragRule.channel[LEFT_OR_MIDDLE_DRAG][VERTICAL] = GREEN_CHANNEL;
        dragRule.channel[RIGHT_DRAG][HORIZONTAL] = GREEN_CHANNEL;
        dragRule.channel[RIGHT_DRAG][VERTICAL] = BLUE_CHANNEL;
    }

    void draw() override
    {
        ModelerView::draw();
        // Read the state before drawTargets(), which overwrites both matrices with the identity.
        FrameState state = readFrameState(picking);
        // Kept once for the life of the process: later tests still see the very first frame here,
        // whichever of them runs first.
        if (draws == 0)
            firstFrame = state;
        lastFrame = state;
        // Counts every draw, pick renders and direct calls included. drawNow() watches this number
        // to learn that a redraw has happened.
        ++draws;
        drawTargets();
    }

    // Only counts the calls, so a test can compare the number before and after a release.
    void mouseReleased() override { ++releases; }

    int draws = 0;
    int releases = 0;
    FrameState firstFrame, lastFrame;

private:
    // Matrices of their own put the targets on known pixels whatever the
    // camera.
    void drawTargets()
    {
        // With both matrices the identity, vertices are normalised device coordinates. Nothing
        // restores the camera's projection afterwards, so the base class has to load it again for
        // the next frame.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (const Target& t : TARGETS) {
            // Takes effect only during a pick render. In a normal frame the quads take whatever
            // colour and lighting are current.
            setPickColor(t.color[0], t.color[1], t.color[2]);
            glBegin(GL_QUADS);
            glVertex2f(t.x0, t.y0);
            glVertex2f(t.x1, t.y0);
            glVertex2f(t.x1, t.y1);
            glVertex2f(t.x0, t.y1);
            glEnd();
        }
    }
};

// The factory handed to Init(). installedView() casts the view it gets back to TestView.
ModelerView* createTestView(int x, int y, int w, int h, const char* label)
{
    return new TestView(x, y, w, h, label);
}

const int NUM_TEST_CONTROLS = 4;
// Starts and ranges differ from control to control, so an edit that reaches the wrong control or
// clamps to the wrong range shows in the expected values.
ControlSpec testControls[NUM_TEST_CONTROLS] = {
    ControlSpec("Zero", -10, 10, 1, 0),
    ControlSpec("One", 0, 100, 1, 50),
    ControlSpec("Two", -90, 90, 1, 5),
    ControlSpec("Three", -45, 45, 1, -20),
};

// The target centres further down are plain pixel numbers worked out for this size. Change it and
// they must be worked out again.
const int VIEW_W = 340;
const int VIEW_H = 296;

// Runs the toolkit until done() holds. The bound only keeps a broken view
// from hanging the suite; a loaded machine under the sanitizers can take
// seconds to map a window.
bool waitUntil(const std::function<bool()>& done)
{
    // A steady clock, so that a change of the system time cannot shorten or stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        processEvents();
        // Asked again after the events have run, so a condition they have just met does not cost
        // another wait of up to 10 ms.
        if (!done())
            Fl::wait(0.01);
    }
    return true;
}

// The application can be initialised once per process, so every test
// shares the one view it installs.
TestView* installedView()
{
    // The initialiser of a function's static runs once, on the first call. Later calls return the
    // same pointer, null if the installed view is not a TestView.
    static TestView* view = [] {
        ModelerApplication* app = ModelerApplication::Instance();
        app->Init(createTestView, testControls, NUM_TEST_CONTROLS);
        app->windows->show();
        TestView* installed = dynamic_cast<TestView*>(app->windows->view());
        // A timeout is not reported here. SetUp() notices it because draws is still 0.
        if (installed)
            waitUntil([installed] { return installed->visible() && installed->draws > 0; });
        processEvents();
        return installed;
    }();
    return view;
}

// Writes the fields behind Fl::event_x(), event_y(), event_button() and event_state(). The button
// is stored as a key number, FL_Button plus 1 to 3 for left, middle and right. The state is
// replaced whole, so no Shift or held-button bit is left over. Real events write the same fields.
void setPointer(int x, int y, int button, bool ctrl)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_keysym = FL_Button + button;
    Fl::e_state = ctrl ? FL_CTRL : 0;
}

double control(int index)
{
    return ModelerApplication::Instance()->GetControlValue(index);
}

// Compares the four settings that place the camera. The mouse mode is not among them, so tests
// check it separately.
void expectSameCamera(Camera& actual, Camera& expected)
{
    EXPECT_FLOAT_EQ(actual.getAzimuth(), expected.getAzimuth());
    EXPECT_FLOAT_EQ(actual.getElevation(), expected.getElevation());
    EXPECT_FLOAT_EQ(actual.getDolly(), expected.getDolly());
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(actual.getLookAt()[i], expected.getLookAt()[i]) << "look-at " << i;
}

// The tolerance is 1e-4 for elements up to 1 in size and grows with larger ones: an expected -20
// may be off by 0.002. Both matrices must be in OpenGL's layout, as they are compared element by
// element.
void expectColumnMajorNear(const Mat4f& actual, const Mat4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4 * std::max(1.0f, std::fabs(expected.m[i])))
            << "element " << i;
}

class ModelerViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        view = installedView();
        ASSERT_NE(view, nullptr) << "the factory's view was not installed";
        ASSERT_GT(view->draws, 0) << "the view was never drawn";
        // Earlier tests leave their camera, control values and picks in the shared objects, so
        // each test starts by setting them all back.
        view->camera = Camera();
        for (int i = 0; i < NUM_TEST_CONTROLS; ++i)
            ModelerApplication::Instance()->SetControlValue(i, testControls[i].value);
        resetPicks(pickState);
        processEvents();
    }

    void TearDown() override
    {
        // Resize only if a test changed the size, since a resize makes the view set itself up
        // again on its next draw.
        if (view->w() != VIEW_W || view->h() != VIEW_H)
            view->resize(0, 0, VIEW_W, VIEW_H);
        processEvents();
    }

    // Requests a redraw and lets the toolkit run it.
    void drawNow()
    {
        // redraw() only marks the view as damaged, so the count is taken first and the wait ends
        // when it has gone up. A failed assertion here leaves this helper but not the test that
        // called it.
        int before = view->draws;
        view->redraw();
        ASSERT_TRUE(waitUntil([this, before] { return view->draws > before; }))
            << "the toolkit did not redraw the view";
    }

    TestView* view = nullptr;
};

// Reads the recorded first frame rather than the current state, which other tests may have changed
// since.
TEST_F(ModelerViewTest, FirstDrawEnablesTheFixedFunctionState)
{
    const FrameState& first = view->firstFrame;
    EXPECT_EQ(first.depthTest, GL_TRUE);
    EXPECT_EQ(first.lighting, GL_TRUE);
    EXPECT_EQ(first.light0, GL_TRUE);
    EXPECT_EQ(first.light1, GL_TRUE);
    EXPECT_EQ(first.normalize, GL_TRUE);
    EXPECT_EQ(first.shadeModel, GL_SMOOTH);
    EXPECT_FALSE(first.picking);
}

TEST_F(ModelerViewTest, LaterDrawsLeaveTheEnablesAlone)
{
    // The GL calls below act on the current context, and after event handling that need not be the
    // view's.
    view->make_current();
    glDisable(GL_NORMALIZE);
    glDisable(GL_LIGHT1);
    drawNow();
    EXPECT_EQ(view->lastFrame.normalize, GL_FALSE);
    EXPECT_EQ(view->lastFrame.light1, GL_FALSE);
    EXPECT_EQ(view->lastFrame.lighting, GL_TRUE);
    // Later draws do not turn these back on, so the test must, or the tests after it would run
    // without them.
    view->make_current();
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHT1);
}

// An export's direct draw, which the toolkit does not see, sets up the
// context as a first draw does and says so: the toolkit's next frame keeps
// what it set up.
TEST_F(ModelerViewTest, ADirectDrawMarksTheContextSetUp)
{
    // Clears valid(), so the next draw counts as a first one and runs the set-up.
    view->invalidate();
    ASSERT_FALSE(view->valid());
    // This is the frame source's drawNow(), which draws at once, not the fixture's helper, which
    // waits for the toolkit.
    view->frameSource().drawNow();
    EXPECT_TRUE(view->valid());
    EXPECT_TRUE(view->context_valid());
    view->make_current();
    // Serves as a marker: had the direct draw left the view invalid, the toolkit's next frame
    // would run the set-up and turn this on again.
    glDisable(GL_NORMALIZE);
    drawNow();
    EXPECT_EQ(view->lastFrame.normalize, GL_FALSE) << "the next frame set the context up again";
    view->make_current();
    glEnable(GL_NORMALIZE);
}

// The camera sits in the projection matrix; the model draws under an
// identity model-view, with the lights fixed in the world.
TEST_F(ModelerViewTest, FrameHoldsPerspectiveTimesViewAndAnIdentityModelView)
{
    // The cases cover aspect ratios of about 1.15, 2 and 0.5, an elevation past a quarter turn
    // (2.5 against 1.57), one near a full turn, and a dolly of each sign.
    struct Case {
        int w, h;
        float elevation, azimuth, dolly;
        Vec3f lookAt;
    };
    const Case cases[] = {
        {VIEW_W, VIEW_H, 0.2f, 3.1415927f, -20.0f, Vec3f(0, 0, 0)},
        {VIEW_W, VIEW_H, 0.8f, -1.0f, -35.0f, Vec3f(1, 2, -3)},
        {200, 100, 2.5f, 0.4f, -15.0f, Vec3f(0, 2, 0)},
        {120, 240, 5.9f, 2.0f, 12.0f, Vec3f(-2, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", elevation " << c.elevation);
        view->resize(0, 0, c.w, c.h);
        view->camera.setElevation(c.elevation);
        view->camera.setAzimuth(c.azimuth);
        view->camera.setDolly(c.dolly);
        view->camera.setLookAt(c.lookAt);
        drawNow();
        const FrameState& frame = view->lastFrame;

        Camera& camera = view->camera;
        const Vec3f& eye = camera.getPosition();
        // Taken from the camera rather than fixed at (0, 1, 0), so the expected view uses the same
        // up direction when the camera has gone over the top.
        const Vec3f& up = camera.getUpVector();
        view->make_current();
        // OpenGL builds the expected matrix itself, perspective first and view second, and hands
        // it back in the same layout as the recorded one. Push and pop keep the view's own
        // projection, and the matrix mode goes back to model-view.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(30.0, double(c.w) / c.h, 1.0, 100.0);
        gluLookAt(eye[0], eye[1], eye[2], c.lookAt[0], c.lookAt[1], c.lookAt[2], up[0], up[1],
                  up[2]);
        Mat4f expected;
        glGetFloatv(GL_PROJECTION_MATRIX, expected.m);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);

        expectColumnMajorNear(frame.projection, expected);
        expectColumnMajorNear(frame.modelview, Mat4f());
        EXPECT_EQ(frame.matrixMode, GL_MODELVIEW);
        EXPECT_EQ(frame.viewport[0], 0);
        EXPECT_EQ(frame.viewport[1], 0);
        EXPECT_EQ(frame.viewport[2], c.w);
        EXPECT_EQ(frame.viewport[3], c.h);

        // A last component of 0 makes a light directional. The recorded values equal these world
        // directions only because the model-view is the identity; a view matrix there would turn
        // them with the camera.
        const GLfloat light0[4] = {4, 2, -4, 0};
        const GLfloat light1[4] = {-2, 1, 5, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(frame.light0Position[i], light0[i]) << "light 0, " << i;
            EXPECT_FLOAT_EQ(frame.light1Position[i], light1[i]) << "light 1, " << i;
            EXPECT_FLOAT_EQ(frame.light0Diffuse[i], 1.0f);
            EXPECT_FLOAT_EQ(frame.light1Diffuse[i], 1.0f);
        }
    }
}

// A camera that gives no view keeps the last view drawn, and the view says
// why on standard error once, until the camera gives a view again.
TEST_F(ModelerViewTest, ACameraWithNoViewKeepsTheLastOneAndSaysWhyOnce)
{
    drawNow();
    // A copy, because the next draw overwrites lastFrame.
    const FrameState before = view->lastFrame;
    testing::internal::CaptureStderr();
    // At dolly 0 the camera gives no view. Two frames are drawn this way, so a message printed per
    // frame would appear twice. The targets left the identity in the projection, so a match below
    // means the kept view was loaded again.
    view->camera.setDolly(0.0f);
    drawNow();
    drawNow();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, std::string("modeler: ") + NO_VIEW_REASON + "; the last view is kept\n");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(view->lastFrame.projection.m[i], before.projection.m[i]) << i;
    testing::internal::CaptureStderr();
    // A frame with a good view comes in between, after which the next failure has to be reported
    // again.
    view->camera.setDolly(-20.0f);
    drawNow();
    view->camera.setDolly(0.0f);
    drawNow();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("modeler: ") + NO_VIEW_REASON + "; the last view is kept\n");
}

TEST_F(ModelerViewTest, CollapsedViewStillGetsAFiniteProjection)
{
    struct Size {
        int w, h;
    };
    // A height of 0 would make width over height a division by zero, and 0 by 0 has no ratio at
    // all.
    const Size sizes[] = {{VIEW_W, 0}, {0, 0}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        // Only the widget's size: the X window itself cannot be 0 high.
        view->Fl_Widget::resize(0, 0, size.w, size.h);
        // draw() is called directly, without the toolkit making the context current first.
        view->make_current();
        view->draw();
        EXPECT_TRUE(isFinite(view->lastFrame.projection));
        EXPECT_EQ(view->lastFrame.viewport[2], size.w);
        EXPECT_EQ(view->lastFrame.viewport[3], size.h);
    }
    // The size is put back the same way it was changed, so TearDown() finds it right and does not
    // resize the window.
    view->Fl_Widget::resize(0, 0, VIEW_W, VIEW_H);
}

TEST_F(ModelerViewTest, PickColourIsIssuedOnlyWhilePicking)
{
    view->make_current();
    // A known colour to start from: the pick colour set next must leave it untouched, as no pick
    // is under way.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    view->setPickColor(10, 20, 30);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[0], 0.25f);
    EXPECT_FLOAT_EQ(color[1], 0.5f);
    EXPECT_FLOAT_EQ(color[2], 0.75f);

    {
        PickTarget target(view->pickBits);
        TargetInUse use(target);
        // Channels arrive as bytes, so 10 reads back as 10 / 255 and 255 as 1. The colour stays
        // current after the block ends, which is why it can be read outside.
        view->setPickColor(10, 20, 255);
    }
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[0], 10 / 255.0f);
    EXPECT_FLOAT_EQ(color[1], 20 / 255.0f);
    EXPECT_FLOAT_EQ(color[2], 1.0f);
    EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR));
}

// Ctrl presses start camera gestures and pick nothing, even over a target.
TEST_F(ModelerViewTest, CtrlButtonsDriveTheCamera)
{
    struct Case {
        int button;
        int mode;
    };
    const Case cases[] = {
        {FL_LEFT_MOUSE, ROTATE}, {FL_MIDDLE_MOUSE, PAN}, {FL_RIGHT_MOUSE, DOLLY}, {4, NONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        view->camera = Camera();
        Camera reference;
        int releases = view->releases;

        // This is the centre of the first target, where a press without Ctrl would pick controls 0
        // and 1.
        setPointer(85, 74, c.button, true);
        EXPECT_EQ(view->handle(FL_PUSH), 1);
        EXPECT_EQ(view->camera.getMouseMode(), c.mode);
        EXPECT_FALSE(anyPicked(pickState));
        EXPECT_NE(view->damage(), 0) << "no redraw requested";
        // Runs the redraw and so clears the damage. Without it the next damage check would pass on
        // the old request.
        processEvents();

        setPointer(85 + 30, 74 - 45, c.button, true);
        EXPECT_EQ(view->handle(FL_DRAG), 1);
        EXPECT_NE(view->damage(), 0) << "no redraw requested";
        // A second camera gets the same press and drag directly, so the test checks that the view
        // passes on the right mode and points, not the camera's own arithmetic.
        reference.pressAt(c.mode, 85, 74);
        reference.dragTo(85 + 30, 74 - 45);
        expectSameCamera(view->camera, reference);
        for (int i = 0; i < NUM_TEST_CONTROLS; ++i)
            EXPECT_EQ(control(i), testControls[i].value) << "control " << i;
        processEvents();

        // The pointer is still where the drag ended, so the release, which counts as a last drag,
        // moves nothing further.
        EXPECT_EQ(view->handle(FL_RELEASE), 1);
        EXPECT_NE(view->damage(), 0) << "no redraw requested";
        EXPECT_EQ(view->camera.getMouseMode(), NONE);
        EXPECT_EQ(view->releases, releases + 1);

        // After the release the drag only tracks the pointer.
        Camera released = view->camera;
        setPointer(10, 10, c.button, true);
        view->handle(FL_DRAG);
        expectSameCamera(view->camera, released);
        processEvents();
    }
}

// No press comes first: the hook runs even for a release that ends no gesture, and for a button
// with no gesture of its own.
TEST_F(ModelerViewTest, EveryReleaseRunsTheHook)
{
    const int buttons[] = {FL_LEFT_MOUSE, FL_MIDDLE_MOUSE, FL_RIGHT_MOUSE, 4};
    for (int button : buttons) {
        int releases = view->releases;
        setPointer(5, 5, button, false);
        EXPECT_EQ(view->handle(FL_RELEASE), 1);
        EXPECT_EQ(view->releases, releases + 1) << "button " << button;
    }
}

TEST_F(ModelerViewTest, OtherEventsAreNotHandled)
{
    // A camera gesture is left running on purpose. Any event below wrongly taken for a drag would
    // turn the camera towards (200, 200).
    setPointer(85, 74, FL_LEFT_MOUSE, true);
    view->handle(FL_PUSH);
    const int events[] = {FL_MOVE,  FL_ENTER,      FL_LEAVE, FL_KEYDOWN,
                          FL_KEYUP, FL_MOUSEWHEEL, FL_FOCUS, FL_SHORTCUT};
    for (int event : events) {
        setPointer(200, 200, FL_LEFT_MOUSE, true);
        EXPECT_EQ(view->handle(event), 0) << "event " << event;
    }
    EXPECT_EQ(view->camera.getMouseMode(), ROTATE);
    Camera untouched;
    expectSameCamera(view->camera, untouched);
    // Back to the press point before letting go, so that the release does not turn the camera.
    setPointer(85, 74, FL_LEFT_MOUSE, true);
    view->handle(FL_RELEASE);
}

// Pointer positions of the targets' centres and of the background, in the
// view's pixels with y downwards.
const int TARGET_A_X = 85, TARGET_A_Y = 74;
// The first target's centre is (-0.5, 0.5) in device coordinates: x = 0.5 / 2 * 340 = 85 and,
// counted from the top, y = 0.5 / 2 * 296 = 74. The second's is (0.5, -0.5), which gives 255 and
// 222.
const int TARGET_B_X = 255, TARGET_B_Y = 222;
// Column 170 is the middle of the view, in the gap the targets leave between -0.1 and 0.1.
const int BACKGROUND_X = 170, BACKGROUND_Y = 20;

TEST_F(ModelerViewTest, PressPicksTheControlsUnderThePointerAndDragEditsThem)
{
    // Another context is current when the press arrives, as after any
    // other window drew.
    static TestGlWindow* other = openGlContext(64, 64);

    // Each pixel of drag is worth half a unit, to the right or down for more. In the first case 40
    // pixels would add 20 to control 0, which stops at its maximum of 10, and 10 pixels take
    // control 1 from 50 to 55. In the fifth, 10 pixels take control 3 from -20 to -15 and -300
    // would take control 1 to -100, so it stops at 0.
    struct Case {
        int x, y, button;
        // By channel: red, green, blue, with -1 where no control is picked.
        int picked[3];
        int dx, dy;
        double values[NUM_TEST_CONTROLS];  // after the drag
    };
    // Start values 0, 50, 5, -20; ranges [-10, 10], [0, 100], [-90, 90], [-45, 45].
    const Case cases[] = {
        {TARGET_A_X, TARGET_A_Y, 1, {0, 1, -1}, 40, 10, {10, 55, 5, -20}},
        {TARGET_A_X, TARGET_A_Y, 2, {0, 1, -1}, -6, -8, {-3, 46, 5, -20}},
        {TARGET_A_X, TARGET_A_Y, 3, {0, 1, -1}, 20, 10, {0, 60, 5, -20}},
        {TARGET_B_X, TARGET_B_Y, 1, {2, 3, 1}, -30, 8, {0, 50, -10, -16}},
        {TARGET_B_X, TARGET_B_Y, 3, {2, 3, 1}, 10, -300, {0, 0, 5, -15}},
        {BACKGROUND_X, BACKGROUND_Y, 1, {-1, -1, -1}, 25, 25, {0, 50, 5, -20}},
        {TARGET_A_X, TARGET_A_Y, 1, {0, 1, -1}, 0, 0, {0, 50, 5, -20}},
        // No pixel to read beyond the right edge, whatever the last pick read.
        {VIEW_W + 5, TARGET_A_Y, 1, {-1, -1, -1}, -20, 0, {0, 50, 5, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.x << ", " << c.y << ", button "
                                        << c.button);
        for (int i = 0; i < NUM_TEST_CONTROLS; ++i)
            ModelerApplication::Instance()->SetControlValue(i, testControls[i].value);
        view->camera = Camera();
        processEvents();
        // Must follow processEvents(), which may draw the view and make its context current again.
        other->make_current();

        setPointer(c.x, c.y, c.button, false);
        EXPECT_EQ(view->handle(FL_PUSH), 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pickState.pickedControl[i], c.picked[i]) << "channel " << i;
            // -1 is no index into testControls, so there is no start value to compare.
            if (c.picked[i] != -1) {
                EXPECT_EQ(pickState.pickedValue[i], testControls[c.picked[i]].value);
            }
        }
        EXPECT_EQ(pickState.pressX, c.x);
        EXPECT_EQ(pickState.pressY, c.y);

        // The pick render ran unlit on white; the normal state is back.
        EXPECT_TRUE(view->lastFrame.picking);
        EXPECT_EQ(view->lastFrame.lighting, GL_FALSE);
        EXPECT_EQ(view->lastFrame.clearColor[0], 1.0f);
        EXPECT_FALSE(view->picking);
        EXPECT_NE(view->damage(), 0) << "no redraw requested";
        // The clear colour, lighting and pack alignment belong to a context, so the view's must be
        // current for these reads to mean anything.
        view->make_current();
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(clear[0], 0.0f);
        EXPECT_EQ(clear[1], 0.0f);
        EXPECT_EQ(clear[2], 0.0f);
        EXPECT_EQ(clear[3], 1.0f);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
        GLint packAlignment = 0;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        EXPECT_EQ(packAlignment, 4) << "whole-image reads rely on the default alignment";

        setPointer(c.x + c.dx, c.y + c.dy, c.button, false);
        EXPECT_EQ(view->handle(FL_DRAG), 1);
        for (int i = 0; i < NUM_TEST_CONTROLS; ++i)
            EXPECT_DOUBLE_EQ(control(i), c.values[i]) << "control " << i;
        Camera untouched;
        expectSameCamera(view->camera, untouched);

        // The release is at the last drag point, so it must leave the values as they are and only
        // drop the picks.
        EXPECT_EQ(view->handle(FL_RELEASE), 1);
        EXPECT_FALSE(anyPicked(pickState));
        for (int i = 0; i < NUM_TEST_CONTROLS; ++i)
            EXPECT_DOUBLE_EQ(control(i), c.values[i]) << "control " << i;
        // Lets the requested redraw run, so that lastFrame now describes a normal frame instead of
        // the pick render.
        processEvents();
        EXPECT_FALSE(view->lastFrame.picking);
        EXPECT_EQ(view->lastFrame.lighting, GL_TRUE);
        EXPECT_EQ(view->lastFrame.clearColor[0], 0.0f);
    }
}

// A quick drag: one motion on the way, then the release somewhere else,
// with no motion event there. The release point counts as the last drag,
// for the camera gestures and for part drags alike.
TEST_F(ModelerViewTest, TheReleasePointIsTheLastDragOfAGesture)
{
    struct Case {
        const char* what;
        int x, y, button;
        bool ctrl;
        int mode;                          // the camera gesture, or NONE
        double values[NUM_TEST_CONTROLS];  // after the release
    };
    // Start values 0, 50, 5, -20; the release is 40 right and 10 down of the press.
    const Case cases[] = {
        {"Ctrl + left orbits", TARGET_A_X, TARGET_A_Y, FL_LEFT_MOUSE, true, ROTATE, {0, 50, 5, -20}},
        {"Ctrl + middle pans", TARGET_A_X, TARGET_A_Y, FL_MIDDLE_MOUSE, true, PAN, {0, 50, 5, -20}},
        {"Ctrl + right dollies", TARGET_A_X, TARGET_A_Y, FL_RIGHT_MOUSE, true, DOLLY,
         {0, 50, 5, -20}},
        {"left drag on a part", TARGET_A_X, TARGET_A_Y, FL_LEFT_MOUSE, false, NONE,
         {10, 55, 5, -20}},
        {"right drag on a part", TARGET_B_X, TARGET_B_Y, FL_RIGHT_MOUSE, false, NONE,
         {0, 55, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < NUM_TEST_CONTROLS; ++i)
            ModelerApplication::Instance()->SetControlValue(i, testControls[i].value);
        view->camera = Camera();
        processEvents();

        setPointer(c.x, c.y, c.button, c.ctrl);
        view->handle(FL_PUSH);
        setPointer(c.x + 6, c.y + 2, c.button, c.ctrl);
        view->handle(FL_DRAG);
        setPointer(c.x + 40, c.y + 10, c.button, c.ctrl);
        EXPECT_EQ(view->handle(FL_RELEASE), 1);

        // Stays a default camera for the part drags, which must not move the view.
        Camera expected;
        if (c.mode != NONE) {
            expected.pressAt(c.mode, c.x, c.y);
            // The drag on the way is replayed as well, so the expected camera takes the same steps
            // as the view's.
            expected.dragTo(c.x + 6, c.y + 2);
            expected.dragTo(c.x + 40, c.y + 10);
        }
        expectSameCamera(view->camera, expected);
        EXPECT_EQ(view->camera.getMouseMode(), NONE);
        for (int i = 0; i < NUM_TEST_CONTROLS; ++i)
            EXPECT_DOUBLE_EQ(control(i), c.values[i]) << "control " << i;
        EXPECT_FALSE(anyPicked(pickState));
        processEvents();
    }
}

TEST_F(ModelerViewTest, PressBeforeTheFirstDrawAfterAResizeStillPicksUnlit)
{
    // A resize invalidates the view; a press that comes before the toolkit
    // redraws it runs the one-time set-up inside the pick render.
    view->invalidate();
    setPointer(TARGET_A_X, TARGET_A_Y, 1, false);
    EXPECT_EQ(view->handle(FL_PUSH), 1);
    EXPECT_TRUE(view->lastFrame.picking);
    // The set-up turns lighting on, so the pick render has to turn it off after that. Lit targets
    // would give shaded colours that name the wrong controls.
    EXPECT_EQ(view->lastFrame.lighting, GL_FALSE);
    EXPECT_EQ(pickState.pickedControl[0], 0);
    EXPECT_EQ(pickState.pickedControl[1], 1);
    EXPECT_EQ(view->handle(FL_RELEASE), 1);
    view->make_current();
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
}

}  // namespace
