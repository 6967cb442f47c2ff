#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"
#include "tests/support/gl_window.h"
#include "viewing/picking.h"

namespace {

typedef std::vector<unsigned char> Pixels;

const int MODEL_WIDTH = 340;
const int MODEL_HEIGHT = 296;
// Without a window manager both windows map at (0, 0); the model window
// goes aside so that no other window covers the frame read back.
const int MODEL_WINDOW_X = 500;

// The middle of the trunk: the base translation (0, 2, 0) plus half the
// trunk's height, inside the wedge from every side.
const double TRUNK_MIDDLE[3] = {0.0, 3.0, 0.0};

struct FrameCheck {
    GLint viewport[4] = {};
    GLdouble projection[16] = {};
    unsigned error = GL_NO_ERROR;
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
        fillRobotControls();
        ModelerApplication* app = ModelerApplication::Instance();
        app->Init(createRobotView, controls, NUM_CONTROLS);
        windows = app->windows;
        windows->modelWindow->position(MODEL_WINDOW_X, 0);
        Fl::visual(FL_DOUBLE);
        windows->show();
        showAndWait(windows->modelWindow);
        showAndWait(windows->view);
    }

    void SetUp() override
    {
        view = static_cast<RobotView*>(windows->view);
        resetPicks(pickState);
        restoreSize();
        glErrorNow();
    }

    void TearDown() override { restoreSize(); }

    static void restoreSize()
    {
        windows->modelWindow->size(MODEL_WIDTH, MODEL_HEIGHT);
        drawOnScreen();
    }

    // The toolkit's own redraw: flush makes the context current, draws and
    // swaps.
    static FrameCheck drawOnScreen()
    {
        windows->view->redraw();
        processEvents();
        Fl::flush();
        windows->view->make_current();
        glFinish();
        FrameCheck check;
        check.error = glErrorNow();
        glGetIntegerv(GL_VIEWPORT, check.viewport);
        glGetDoublev(GL_PROJECTION_MATRIX, check.projection);
        return check;
    }

    static ModelerWindows* windows;
    RobotView* view = nullptr;
};

ModelerWindows* ResizeTest::windows = nullptr;

TEST_F(ResizeTest, Explore)
{
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1, 1}, {MODEL_WIDTH, 0}, {0, 0}, {MODEL_WIDTH, MODEL_HEIGHT}};
    for (const Size& s : sizes) {
        windows->modelWindow->size(s.w, s.h);
        FrameCheck check = drawOnScreen();
        printf("req %dx%d window %dx%d view %dx%d valid %d viewport %d %d err %x finite %d\n", s.w,
               s.h, windows->modelWindow->w(), windows->modelWindow->h(), view->w(), view->h(),
               view->valid(), check.viewport[2], check.viewport[3], check.error,
               allFinite(check.projection));
        processEvents();
        Fl::wait(0.2);
        processEvents();
        printf("   later window %dx%d view %dx%d\n", windows->modelWindow->w(),
               windows->modelWindow->h(), view->w(), view->h());
    }
}

}  // namespace
