// The cached surfaces (display lists compiled once and replayed) against the
// reference path (immediate-mode GLU calls on a fresh quadric per surface):
// the real robot view, its frames read back from the back buffer in every
// draw mode and quality, still, animated and in the pick render, must come
// out byte for byte the same. So must the window's frames and pick renders
// that leave out the hidden disks against the full stream.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <GL/glu.h>

#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "draw/draw_settings.h"
#include "draw/primitives.h"
#include "export/bitmap_capture.h"
#include "robot/animation_state.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"
#include "tests/support/drawn_robot_test.h"
#include "tests/support/gl_window.h"

namespace {

typedef std::vector<unsigned char> Pixels;

struct ModeCase {
    const char* name;
    DrawMode mode;
};
const ModeCase MODES[] = {{"Normal", NORMAL}, {"Wireframe", WIREFRAME}, {"Flat", FLAT}};

struct QualityCase {
    const char* name;
    Quality quality;
};
const QualityCase QUALITIES[] = {{"High", HIGH}, {"Medium", MEDIUM}, {"Low", LOW}, {"Poor", POOR}};

// A pose and a camera. The close views put the near plane through the head
// and the eye inside the left upper arm, where the insides of surfaces show.
struct Scene {
    const char* name;
    float elevation, azimuth, dolly;
    Vec3f lookAt;
    std::vector<std::pair<int, double>> pose;
};

const Vec3f HEAD_CENTRE(0.0f, 4.5f, 0.0f);

const Scene SCENES[] = {
    {"rest pose, default camera", 0.2f, 3.14159265f, -20.0f, Vec3f(), {}},
    {"posed, orbited from above",
     0.9f,
     2.2f,
     -14.0f,
     Vec3f(0.0f, 2.0f, 0.0f),
     {{0, 35}, {1, 20}, {2, -15}, {3, 40}, {4, 20}, {6, 60}, {7, -45}, {8, 90}, {9, -30},
      {10, 50}, {12, -90}, {13, -20}, {14, 45}, {15, 90}, {16, 90}, {17, -60}}},
    {"seen from below", -0.7f, 0.6f, -9.0f, Vec3f(0.0f, 3.0f, 0.0f), {{6, 120}, {9, -120}}},
    {"near plane through the head", 0.2f, 3.14159265f, -1.0f, HEAD_CENTRE, {}},
    // The eye at (-1.3, 3.7, 0), in the shoulder ball and the upper arm,
    // looking out along the arm.
    {"eye inside the left upper arm", 0.0f, -1.5707963f, -3.0f, Vec3f(-4.3f, 3.7f, 0.0f), {}},
};

size_t differingBytes(const Pixels& a, const Pixels& b)
{
    if (a.size() != b.size())
        return a.size() > b.size() ? a.size() : b.size();
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

size_t litBytes(const Pixels& pixels)
{
    size_t count = 0;
    for (unsigned char p : pixels)
        count += p != 0;
    return count;
}

class CachedSurfacesTest : public DrawnRobotTest {
protected:
    void TearDown() override
    {
        DrawSettings* settings = DrawSettings::instance();
        settings->cachedSurfaces = true;
        settings->leaveOutHiddenDisks = true;
        settings->setDrawMode(NORMAL);
        settings->setQuality(MEDIUM);
        app->animating = false;
        view->camera = Camera();
    }

    static void showScene(const Scene& scene)
    {
        view->camera = Camera();
        view->camera.setElevation(scene.elevation);
        view->camera.setAzimuth(scene.azimuth);
        view->camera.setDolly(scene.dolly);
        view->camera.setLookAt(scene.lookAt);
        for (int i = 0; i < NUM_CONTROLS; ++i)
            app->SetControlValue(i, 0);
        for (const auto& control : scene.pose)
            app->SetControlValue(control.first, control.second);
    }

    static Pixels frame(bool cached)
    {
        DrawSettings::instance()->cachedSurfaces = cached;
        return captureFrame(view->frameSource());
    }

    // The whole back buffer after the picking render of a press.
    static Pixels pickFrame(bool cached)
    {
        DrawSettings::instance()->cachedSurfaces = cached;
        view->pickAt(view->w() / 2, view->h() / 2);
        std::vector<unsigned char> pixels(size_t(view->w()) * view->h() * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, view->w(), view->h(), GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

TEST_F(CachedSurfacesTest, FramesAndPickRendersMatchTheImmediatePathInEveryModeAndQuality)
{
    DrawSettings* settings = DrawSettings::instance();
    for (const Scene& scene : SCENES) {
        showScene(scene);
        for (const ModeCase& m : MODES) {
            for (const QualityCase& q : QUALITIES) {
                SCOPED_TRACE(std::string(scene.name) + ", " + m.name + ", " + q.name);
                settings->setDrawMode(m.mode);
                settings->setQuality(q.quality);
                Pixels immediate = frame(false);
                Pixels cached = frame(true);
                ASSERT_GT(litBytes(immediate), 0u) << "the scene shows nothing";
                EXPECT_EQ(differingBytes(cached, immediate), 0u);
                // Cached again: replaying the compiled lists, not compiling.
                EXPECT_EQ(differingBytes(frame(true), immediate), 0u);
                EXPECT_EQ(differingBytes(pickFrame(true), pickFrame(false)), 0u);
            }
        }
    }
    EXPECT_GT(settings->surfaceLists.size(), 0);
}

// The window's own frames and pick renders, and the picks they give, with
// and without the disks that their joint balls hide.
TEST_F(CachedSurfacesTest, LeavingOutHiddenDisksChangesNoFrameNorPick)
{
    DrawSettings* settings = DrawSettings::instance();
    for (const Scene& scene : SCENES) {
        showScene(scene);
        for (const ModeCase& m : MODES) {
            for (const QualityCase& q : QUALITIES) {
                SCOPED_TRACE(std::string(scene.name) + ", " + m.name + ", " + q.name);
                settings->setDrawMode(m.mode);
                settings->setQuality(q.quality);
                settings->leaveOutHiddenDisks = false;
                Pixels full = frame(true);
                resetPicks(pickState);
                Pixels fullPick = pickFrame(true);
                PickState fullPicks = pickState;
                settings->leaveOutHiddenDisks = true;
                ASSERT_GT(litBytes(full), 0u) << "the scene shows nothing";
                EXPECT_EQ(differingBytes(frame(true), full), 0u);
                resetPicks(pickState);
                EXPECT_EQ(differingBytes(pickFrame(true), fullPick), 0u);
                for (int channel = 0; channel < NUM_CHANNELS; ++channel)
                    EXPECT_EQ(pickState.pickedControl[channel], fullPicks.pickedControl[channel]);
            }
        }
    }
}

TEST_F(CachedSurfacesTest, AnimatedFramesWithBallsMatchTheImmediatePath)
{
    DrawSettings* settings = DrawSettings::instance();
    const int FRAMES = 4;
    app->animating = true;
    settings->setQuality(POOR);
    // Far enough into the game that balls are in flight.
    for (int i = 0; i < 30; ++i)
        frame(true);

    for (const ModeCase& m : MODES) {
        for (const QualityCase& q : QUALITIES) {
            SCOPED_TRACE(std::string(m.name) + ", " + q.name);
            settings->setDrawMode(m.mode);
            settings->setQuality(q.quality);
            const AnimationState start = {view->robot, app->GetPose()};
            std::vector<Pixels> immediate, cached;
            int ballsDrawn = 0;
            for (int i = 0; i < FRAMES; ++i) {
                immediate.push_back(frame(false));
                for (const Ball& ball : view->robot.balls)
                    ballsDrawn += ball.active;
            }
            view->robot = start.robot;
            app->SetPose(start.pose);
            for (int i = 0; i < FRAMES; ++i)
                cached.push_back(frame(true));
            EXPECT_GT(ballsDrawn, 0) << "no ball in flight: the frames test the robot alone";
            for (int i = 0; i < FRAMES; ++i)
                EXPECT_EQ(differingBytes(cached[i], immediate[i]), 0u) << "frame " << i;
        }
    }
}

// Hiding the window destroys its context and showing it makes a new one,
// often at the same address, that holds none of the compiled lists.
TEST_F(CachedSurfacesTest, ANewContextGetsItsSurfacesCompiledAgain)
{
    DrawSettings::instance()->setQuality(LOW);
    frame(true);
    Fl_Window* modelWindow = app->windows->modelWindow();
    modelWindow->hide();
    processEvents();
    showAndWait(modelWindow);
    showAndWait(view);
    ASSERT_TRUE(runToolkitUntil([this] { return view->valid() != 0; }))
        << "the toolkit never drew the view";
    Pixels immediate = frame(false);
    ASSERT_GT(litBytes(immediate), 0u);
    EXPECT_EQ(differingBytes(frame(true), immediate), 0u);
}

// A window of its own, with the view's depth test and lights, drawing a
// row of spheres of sizes that never repeat.
TEST(SurfaceListsTest, PastTheLimitNewSurfacesAreDrawnImmediately)
{
    TestGlWindow* window = openGlContext(96, 96);
    window->make_current();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, 1.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -6.0);

    DrawSettings* settings = DrawSettings::instance();
    settings->setQuality(POOR);
    auto spheres = [&](bool cached, int first, int count) {
        settings->cachedSurfaces = cached;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = first; i < first + count; ++i)
            drawSphere(1.0 + i * 1e-6);
        Pixels pixels(96 * 96 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 96, 96, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    spheres(true, 0, SurfaceLists::MAX_LISTS + 8);
    EXPECT_EQ(settings->surfaceLists.size(), SurfaceLists::MAX_LISTS);
    Pixels beyond = spheres(true, SurfaceLists::MAX_LISTS, 8);
    ASSERT_GT(litBytes(beyond), 0u);
    EXPECT_EQ(differingBytes(beyond, spheres(false, SurfaceLists::MAX_LISTS, 8)), 0u);
    settings->cachedSurfaces = true;
    settings->surfaceLists.forget();
    EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR));
}

}  // namespace
