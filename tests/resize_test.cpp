// The real application with its "Model" window squeezed to nothing by the
// toolkit and restored: every draw and pick in between must leave OpenGL
// without errors and the projection finite, and the restored window must
// show the robot as before.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <FL/x.H>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"
#include "tests/support/gl_window.h"
#include "tests/support/robot_application.h"
#include "tests/support/screen_lock.h"
#include "viewing/picking.h"

namespace {

// X pixel values, top row first; 0 is black.
typedef std::vector<unsigned long> Pixels;

const int MODEL_WIDTH = 340;
const int MODEL_HEIGHT = 296;
// Without a window manager both windows map at (0, 0); the model window
// goes aside, out of the way of the controls windows other test programs
// show there. Every case of this program puts it in the same place, so
// they all take their turn at the screen with the other programs that read
// it back, and no window covers the frame read.
const int MODEL_WINDOW_X = 500;
// The middle of the full-size view, outside the window once it is squeezed.
const int OUTSIDE_X = MODEL_WIDTH / 2;
const int OUTSIDE_Y = MODEL_HEIGHT / 2;

// The middle of the trunk: the base translation (0, 2, 0) plus half the
// trunk's height, inside the wedge seen from any side.
const double TRUNK_MIDDLE[3] = {0.0, 3.0, 0.0};

struct Size {
    int w, h;
};

// Squeezed sizes. X windows are at least 1 x 1, so the toolkit first draws
// at the size asked for and then at the size the X server settles on.
const Size SQUEEZED[] = {{1, 1}, {MODEL_WIDTH, 0}, {0, 0}, {0, MODEL_HEIGHT}};

// What one draw left behind in the view's context.
struct Frame {
    unsigned error = GL_NO_ERROR;
    GLint viewport[4] = {};
    GLdouble projection[16] = {};
};

bool allFinite(const GLdouble m[16])
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i]))
            return false;
    return true;
}

class ResizeTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        waitForTheScreen();
        windows = initRobotApplication(createRobotView);
        windows->modelWindow()->position(MODEL_WINDOW_X, 0);
        Fl::visual(FL_DOUBLE);
        showApplication(windows);
    }

    void SetUp() override
    {
        view = windows->view();
        view->camera = Camera();
        resetPicks(pickState);
        windows->modelWindow()->size(MODEL_WIDTH, MODEL_HEIGHT);
        processEvents();
        drawOnScreen();
        // An error an earlier test left behind is not this test's.
        glErrorNow();
    }

    void TearDown() override
    {
        resetPicks(pickState);
        windows->modelWindow()->size(MODEL_WIDTH, MODEL_HEIGHT);
        processEvents();
    }

    // The toolkit's own redraw (make current, draw, swap), with no event
    // handled first, so the draw sees the size just set.
    Frame drawOnScreen()
    {
        view->redraw();
        Fl::flush();
        return frameState();
    }

    Frame frameState()
    {
        view->make_current();
        glFinish();
        Frame frame;
        frame.error = glErrorNow();
        glGetIntegerv(GL_VIEWPORT, frame.viewport);
        glGetDoublev(GL_PROJECTION_MATRIX, frame.projection);
        return frame;
    }

    void expectSoundFrame(const Frame& frame)
    {
        EXPECT_EQ(frame.error, unsigned(GL_NO_ERROR));
        EXPECT_TRUE(allFinite(frame.projection));
        // The draw ran at the window's current size.
        EXPECT_EQ(frame.viewport[2], view->w());
        EXPECT_EQ(frame.viewport[3], view->h());
    }

    void lookAtTrunk()
    {
        view->camera.setLookAt(Vec3f(float(TRUNK_MIDDLE[0]), float(TRUNK_MIDDLE[1]),
                                     float(TRUNK_MIDDLE[2])));
    }

    // What the screen shows, read from the X server: Mesa's software
    // driver reads its front buffer back as black.
    Pixels screenPixels()
    {
        const int width = view->w();
        const int height = view->h();
        Pixels pixels;
        XImage* image = XGetImage(fl_display, fl_xid(view), 0, 0, width, height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }

    // (x, y) in OpenGL window coordinates, the bottom row being 0.
    static bool lit(const Pixels& pixels, int x, int y)
    {
        return pixels[static_cast<size_t>(MODEL_HEIGHT - 1 - y) * MODEL_WIDTH + x] != 0;
    }

    static ModelerWindows* windows;
    ModelerView* view = nullptr;
};

ModelerWindows* ResizeTest::windows = nullptr;

TEST_F(ResizeTest, SqueezedWindowDrawsWithoutErrorsAndWithAFiniteProjection)
{
    for (const Size& size : SQUEEZED) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        windows->modelWindow()->size(size.w, size.h);
        ASSERT_EQ(view->w(), size.w) << "the view does not follow its window";
        ASSERT_EQ(view->h(), size.h) << "the view does not follow its window";
        expectSoundFrame(drawOnScreen());

        processEvents();
        SCOPED_TRACE(testing::Message() << "settled at " << view->w() << " x " << view->h());
        expectSoundFrame(drawOnScreen());
    }
}

// With the camera looking at the trunk, a 1 x 1 view's only pixel shows
// it, so the pick must read that pixel and name the trunk's controls.
TEST_F(ResizeTest, PickInAOnePixelWindowReadsItsOnlyPixel)
{
    lookAtTrunk();
    windows->modelWindow()->size(1, 1);
    processEvents();
    expectSoundFrame(drawOnScreen());

    view->pickAt(0, 0);
    EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR));
    EXPECT_EQ(pickState.pickedControl[0], 0);
    EXPECT_EQ(pickState.pickedControl[1], 1);
    EXPECT_EQ(pickState.pickedControl[2], 2);

    // The normal frame's state is back for the redraw the pick requested.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLfloat clear[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], 0.0f);
    EXPECT_EQ(clear[1], 0.0f);
    EXPECT_EQ(clear[2], 0.0f);
    expectSoundFrame(drawOnScreen());
}

// Outside the drawable there is no pixel to read back, so nothing may be
// picked, whatever the buffer the pixel was meant to land in held before.
TEST_F(ResizeTest, PickOutsideASqueezedWindowPicksNothing)
{
    for (const Size& size : SQUEEZED) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        windows->modelWindow()->size(size.w, size.h);
        for (int settled = 0; settled < 2; ++settled) {
            SCOPED_TRACE(settled ? "settled" : "as asked");
            resetPicks(pickState);
            view->pickAt(OUTSIDE_X, OUTSIDE_Y);
            EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR));
            EXPECT_FALSE(anyPicked(pickState))
                << "picked " << pickState.pickedControl[0] << ", " << pickState.pickedControl[1]
                << ", " << pickState.pickedControl[2];
            expectSoundFrame(drawOnScreen());
            processEvents();
        }
    }
}

// A press outside right after one on the trunk: the second pick must not
// name the trunk's controls again from the colour the first one read.
TEST_F(ResizeTest, PickOutsideAfterAPickInsideNamesNothing)
{
    lookAtTrunk();
    windows->modelWindow()->size(1, 1);
    processEvents();
    drawOnScreen();

    // A pixel that is never read back would keep what the first pick left
    // on the stack, so no call may come between the two picks.
    view->pickAt(0, 0);
    PickState inside = pickState;
    resetPicks(pickState);
    view->pickAt(OUTSIDE_X, OUTSIDE_Y);
    PickState outside = pickState;

    ASSERT_EQ(inside.pickedControl[0], 0) << "the first pick missed the trunk";
    EXPECT_FALSE(anyPicked(outside))
        << "picked " << outside.pickedControl[0] << ", " << outside.pickedControl[1] << ", "
        << outside.pickedControl[2];
    EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR));
}

TEST_F(ResizeTest, RestoredWindowShowsTheRobotAsBefore)
{
    Frame before = drawOnScreen();
    Pixels original = screenPixels();
    ASSERT_EQ(original.size(), size_t(MODEL_WIDTH) * MODEL_HEIGHT);

    for (const Size& size : SQUEEZED) {
        windows->modelWindow()->size(size.w, size.h);
        drawOnScreen();
        processEvents();
        drawOnScreen();
    }
    windows->modelWindow()->size(MODEL_WIDTH, MODEL_HEIGHT);
    processEvents();
    Frame after = drawOnScreen();
    expectSoundFrame(after);
    ASSERT_EQ(view->w(), MODEL_WIDTH);
    ASSERT_EQ(view->h(), MODEL_HEIGHT);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(after.projection[i], before.projection[i]) << "element " << i;

    // Where the trunk's middle lands, the robot is drawn; the corner, far
    // from it, is the black background.
    const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble winX = 0, winY = 0, winZ = 0;
    ASSERT_EQ(gluProject(TRUNK_MIDDLE[0], TRUNK_MIDDLE[1], TRUNK_MIDDLE[2], identity,
                         after.projection, after.viewport, &winX, &winY, &winZ),
              GL_TRUE);
    const int trunkX = int(winX);
    const int trunkY = int(winY);
    ASSERT_TRUE(trunkX > 1 && trunkX < MODEL_WIDTH - 2 && trunkY > 1 && trunkY < MODEL_HEIGHT - 2)
        << "the trunk is not in the view: " << trunkX << ", " << trunkY;

    Pixels restored = screenPixels();
    ASSERT_EQ(restored.size(), original.size());
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_TRUE(lit(restored, trunkX + dx, trunkY + dy))
                << "no robot at " << trunkX + dx << ", " << trunkY + dy;
    EXPECT_FALSE(lit(restored, 0, 0));
    EXPECT_TRUE(restored == original) << "the restored frame differs from the one before";
}

}  // namespace
