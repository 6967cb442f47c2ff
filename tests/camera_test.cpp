#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "tests/support/gl_window.h"
#include "viewing/camera.h"
#include "viewing/camera_pose.h"
#include "tests/support/finite.h"

namespace {

void expectVec3f(const Vec3f& v, float x, float y, float z, float tolerance = 1e-4f)
{
    EXPECT_NEAR(v[0], x, tolerance);
    EXPECT_NEAR(v[1], y, tolerance);
    EXPECT_NEAR(v[2], z, tolerance);
}

void expectSameMatrix(const Mat4f& a, const Mat4f& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element (" << i / 4 << ", " << i % 4 << ")";
}

TEST(Camera, DefaultEyeSitsAboveAndBehindTheOrigin)
{
    Camera camera;
    EXPECT_FLOAT_EQ(camera.getElevation(), 0.2f);
    EXPECT_FLOAT_EQ(camera.getAzimuth(), 3.1415927f);
    EXPECT_FLOAT_EQ(camera.getDolly(), -20.0f);
    EXPECT_EQ(camera.getTwist(), 0.0f);
    expectVec3f(camera.getLookAt(), 0, 0, 0, 0);
    expectVec3f(camera.getPosition(), 0, 3.9734f, 19.6013f);
    expectVec3f(camera.getUpVector(), 0, 1, 0, 0);
    EXPECT_FALSE(camera.isDirty());
    EXPECT_EQ(camera.getMouseMode(), NONE);
}

TEST(Camera, NegativeElevationGetsOneTurnAdded)
{
    Camera camera;
    camera.setElevation(-0.1f);
    EXPECT_FLOAT_EQ(camera.getElevation(), 6.1831856f);
    camera.setElevation(-7.0f);
    EXPECT_FLOAT_EQ(camera.getElevation(), -0.7168145f);
    camera.setElevation(0.0f);
    EXPECT_EQ(camera.getElevation(), 0.0f);
}

TEST(Camera, SettersMarkDirtyAndUpdateRecomputesTheEye)
{
    Camera camera;
    camera.setLookAt(Vec3f(1, 2, 3));
    camera.setDolly(-10.0f);
    camera.setElevation(0.0f);
    camera.setAzimuth(0.0f);
    EXPECT_TRUE(camera.isDirty());
    expectVec3f(camera.getPosition(), 0, 3.9734f, 19.6013f);  // stale until updated
    camera.update();
    EXPECT_FALSE(camera.isDirty());
    expectVec3f(camera.getPosition(), 1, 2, -7);

    // A quarter turn of azimuth swings the eye from -z to -x of the look-at
    // point; a quarter turn of elevation lifts it above.
    camera.setAzimuth(1.5707964f);
    camera.update();
    expectVec3f(camera.getPosition(), -9, 2, 3);
    camera.setAzimuth(0.0f);
    camera.setElevation(1.5707964f);
    camera.update();
    expectVec3f(camera.getPosition(), 1, 12, 3);
}

TEST(Camera, UpVectorFlipsBetweenAQuarterAndThreeQuartersOfATurn)
{
    struct Case {
        float elevation;
        float up;
    };
    const Case cases[] = {
        {1.5707964f, 1}, {4.712389f, 1}, {1.6f, -1}, {4.7f, -1},
        {7.9f, -1},      {0.2f, 1},      {6.0f, 1},  {-7.0f, 1},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.setElevation(c.elevation);
        camera.update();
        SCOPED_TRACE(c.elevation);
        expectVec3f(camera.getUpVector(), 0, c.up, 0, 0);
    }
}

TEST(Camera, RotateDragTurnsANinetiethOfARadianPerPixel)
{
    Camera camera;
    camera.pressAt(ROTATE, 100, 100);
    EXPECT_EQ(camera.getMouseMode(), ROTATE);
    camera.dragTo(190, 100);
    EXPECT_NEAR(camera.getAzimuth(), 3.1415927f - 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.getElevation(), 0.2f);
    // Deltas count from the previous event, not from the press.
    camera.dragTo(190, 145);
    camera.dragTo(190, 190);
    EXPECT_NEAR(camera.getElevation(), 1.2f, 1e-6f);
    EXPECT_NEAR(camera.getAzimuth(), 3.1415927f - 1.0f, 1e-6f);

    // Dragging up past the ground plane wraps the elevation by a turn.
    camera.dragTo(190, 190 - 135);
    EXPECT_NEAR(camera.getElevation(), 1.2f - 1.5f + 6.2831855f, 1e-5f);
}

TEST(Camera, DollyDragIsUnclampedThroughZero)
{
    Camera camera;
    camera.pressAt(DOLLY, 50, 300);
    camera.dragTo(80, 50);  // 250 px up; horizontal movement is ignored
    EXPECT_NEAR(camera.getDolly(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.getAzimuth(), 3.1415927f);
    camera.dragTo(80, 0);
    EXPECT_NEAR(camera.getDolly(), 4.0f, 1e-5f);
    camera.dragTo(80, 100);
    EXPECT_NEAR(camera.getDolly(), -4.0f, 1e-5f);
}

TEST(Camera, PanMovesTheLookAtPointAgainstThePointer)
{
    Camera right;
    right.pressAt(PAN, 10, 10);
    right.dragTo(20, 10);
    expectVec3f(right.getLookAt(), -0.3f, 0, 0, 1e-5f);

    Camera down;
    down.pressAt(PAN, 10, 10);
    down.dragTo(10, 20);
    expectVec3f(down.getLookAt(), 0, 0.3f * 0.9801f, 0.3f * -0.1987f, 1e-4f);

    // The eye moves with the look-at point, so the view only slides.
    down.update();
    Camera reference;
    Vec3f eyeShift = down.getPosition() - reference.getPosition();
    expectVec3f(eyeShift, 0, 0.3f * 0.9801f, 0.3f * -0.1987f, 1e-4f);
}

TEST(Camera, PanAxesComeFromTheLatestParameters)
{
    // The pan works from the azimuth set just before it, not from the eye
    // computed at construction.
    Camera camera;
    camera.setAzimuth(1.5707964f);
    camera.pressAt(PAN, 0, 0);
    camera.dragTo(10, 0);
    // The eye is now on -x, so the side axis is (0, 0, 1).
    expectVec3f(camera.getLookAt(), 0, 0, -0.3f, 1e-5f);
}

TEST(Camera, ReleaseEndsTheGesture)
{
    const int modes[] = {PAN, ROTATE, DOLLY};
    for (int mode : modes) {
        Camera camera;
        camera.pressAt(mode, 0, 0);
        camera.releaseAt(1234, -56);
        EXPECT_EQ(camera.getMouseMode(), NONE);
        camera.dragTo(70, 80);
        EXPECT_FLOAT_EQ(camera.getAzimuth(), 3.1415927f) << mode;
        EXPECT_FLOAT_EQ(camera.getElevation(), 0.2f) << mode;
        EXPECT_FLOAT_EQ(camera.getDolly(), -20.0f) << mode;
        expectVec3f(camera.getLookAt(), 0, 0, 0, 0);
        EXPECT_FALSE(camera.isDirty()) << mode;
    }
}

TEST(Camera, TwistMarksDirtyButLeavesTheView)
{
    Camera camera;
    Mat4f before = camera.viewingMatrix();
    camera.setTwist(0.7f);
    EXPECT_TRUE(camera.isDirty());
    EXPECT_FLOAT_EQ(camera.getTwist(), 0.7f);
    expectSameMatrix(camera.viewingMatrix(), before, 0.0f);
    EXPECT_FALSE(camera.isDirty());
}

// The viewing matrix must be exactly what GLU forms for the same eye,
// centre and up vector. The eye comes from the closed form, not from the
// camera, so a wrong eye shows here too.
TEST(Camera, ViewingMatrixMatchesGluLookAt)
{
    openGlContext();
    struct Case {
        float elevation, azimuth, dolly;
        Vec3f lookAt;
        float up;
    };
    const Case cases[] = {
        {0.2f, 3.1415927f, -20.0f, Vec3f(0, 0, 0), 1},
        {0.7f, 1.0f, -12.0f, Vec3f(1, 2, 3), 1},
        {2.0f, -0.5f, -30.0f, Vec3f(0, -1, 0), -1},
        {0.3f, 2.5f, 8.0f, Vec3f(2, 0, -1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        Camera camera;
        camera.setElevation(c.elevation);
        camera.setAzimuth(c.azimuth);
        camera.setDolly(c.dolly);
        camera.setLookAt(c.lookAt);

        double ce = std::cos(double(c.elevation)), se = std::sin(double(c.elevation));
        double ca = std::cos(double(c.azimuth)), sa = std::sin(double(c.azimuth));
        // R_y(azimuth) R_x(elevation) (0, 0, dolly)
        double ex = c.lookAt[0] + sa * ce * c.dolly;
        double ey = c.lookAt[1] - se * c.dolly;
        double ez = c.lookAt[2] + ca * ce * c.dolly;

        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(ex, ey, ez, c.lookAt[0], c.lookAt[1], c.lookAt[2], 0, c.up, 0);
        Mat4f glu;
        glGetFloatv(GL_MODELVIEW_MATRIX, glu.m);
        expectSameMatrix(camera.viewingMatrix(), glu.transpose(), 2e-5f * std::fabs(c.dolly));

        // applyView multiplies onto what is there rather than loading.
        glLoadIdentity();
        glTranslatef(0.5f, -2.0f, 3.0f);
        camera.applyView();
        Mat4f applied;
        glGetFloatv(GL_MODELVIEW_MATRIX, applied.m);
        glLoadIdentity();
        glTranslatef(0.5f, -2.0f, 3.0f);
        gluLookAt(ex, ey, ez, c.lookAt[0], c.lookAt[1], c.lookAt[2], 0, c.up, 0);
        Mat4f expected;
        glGetFloatv(GL_MODELVIEW_MATRIX, expected.m);
        expectSameMatrix(applied, expected, 2e-5f * std::fabs(c.dolly));
    }
    EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR));
}

TEST(Camera, LookAtPointProjectsToTheViewCentre)
{
    Camera camera;
    camera.setLookAt(Vec3f(3, -1, 2));
    camera.setElevation(0.9f);
    camera.setAzimuth(-2.0f);
    Mat4f view = camera.viewingMatrix();
    // In eye space the look-at point lies straight ahead, at -|dolly|.
    Vec3f p = transformPoint(view, Vec3f(3, -1, 2));
    expectVec3f(p, 0, 0, -20);
}

TEST(Camera, DegenerateViewsKeepTheLastValidMatrix)
{
    openGlContext();
    Camera camera;
    camera.setLookAt(Vec3f(1, 0, 0));
    Mat4f valid = camera.viewingMatrix();

    // Eye on the look-at point: the dolly drag to zero.
    camera.setDolly(0.0f);
    Mat4f coincident = camera.viewingMatrix();
    EXPECT_TRUE(isFinite(coincident));
    expectSameMatrix(coincident, valid, 0.0f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.applyView();
    Mat4f applied;
    glGetFloatv(GL_MODELVIEW_MATRIX, applied.m);
    expectSameMatrix(applied.transpose(), valid, 1e-6f);

    // Looking straight down the up vector: far from the origin the tiny
    // horizontal offset of the eye is lost in rounding.
    camera.setDolly(-20.0f);
    camera.setLookAt(Vec3f(1000, 0, 1000));
    camera.setAzimuth(0.0f);
    camera.setElevation(0.5f);
    Mat4f beforeTop = camera.viewingMatrix();
    camera.setElevation(1.5707964f);
    camera.update();
    ASSERT_EQ(camera.getPosition()[0], 1000.0f);
    ASSERT_EQ(camera.getPosition()[2], 1000.0f);
    expectSameMatrix(camera.viewingMatrix(), beforeTop, 0.0f);

    // A valid view afterwards is used again.
    camera.setElevation(0.2f);
    Camera fresh;
    fresh.setLookAt(Vec3f(1000, 0, 1000));
    fresh.setAzimuth(0.0f);
    expectSameMatrix(camera.viewingMatrix(), fresh.viewingMatrix(), 0.0f);
}

// A camera gives a view only where its eye is a finite distance off the
// point it looks at, in single precision: none at or next to that point,
// none so far off that the distance's square overflows, none beyond a
// float.
TEST(Camera, OnlyAFiniteEyeDistanceGivesAView)
{
    const struct {
        float dolly;
        Vec3f lookAt;
        bool view;
    } cases[] = {
        {-20.0f, Vec3f(), true},
        {1e18f, Vec3f(), true},
        {-1e-10f, Vec3f(), true},
        {0.0f, Vec3f(), false},
        {-1e-30f, Vec3f(), false},
        {3e37f, Vec3f(), false},
        {3e38f, Vec3f(), false},
        {-3e38f, Vec3f(), false},
        {float(-1e39), Vec3f(), false},
        {-20.0f, Vec3f(0, 0, float(1e39)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dolly " << c.dolly << ", look-at x " << c.lookAt[0]
                                        << " z " << c.lookAt[2]);
        Camera camera;
        camera.setDolly(c.dolly);
        camera.setLookAt(c.lookAt);
        EXPECT_EQ(camera.hasView(), c.view);
        EXPECT_EQ(givesView(poseOf(camera)), c.view);
        camera.viewingMatrix();
        EXPECT_EQ(camera.lastViewKept(), !c.view);
    }
}

// A pan in a degenerate view has no side axis to move along. The look-at
// point must survive it, or no later view is ever valid again.
TEST(Camera, APanInADegenerateViewLeavesTheLookAtPoint)
{
    // The eye lands exactly on the look-at point by an ordinary dolly drag.
    Camera dollied;
    dollied.pressAt(DOLLY, 0, 250);
    dollied.dragTo(0, 0);
    ASSERT_EQ(dollied.getDolly(), 0.0f);

    struct Case {
        const char* what;
        float elevation, dolly;
        Vec3f lookAt;
    };
    const Case cases[] = {
        {"eye on the look-at point", 0.2f, 0.0f, Vec3f(1, 0, 0)},
        {"eye straight above the look-at point", 1.5707964f, -20.0f, Vec3f(1000, 0, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera camera;
        camera.setAzimuth(0.0f);
        camera.setElevation(c.elevation);
        camera.setDolly(c.dolly);
        camera.setLookAt(c.lookAt);
        camera.pressAt(PAN, 0, 0);
        camera.dragTo(10, 5);
        camera.releaseAt(10, 5);
        expectVec3f(camera.getLookAt(), c.lookAt[0], c.lookAt[1], c.lookAt[2], 0);

        // Out of the degenerate view, the camera shows what a new one shows.
        camera.setElevation(0.5f);
        camera.setDolly(-20.0f);
        Camera fresh;
        fresh.setAzimuth(0.0f);
        fresh.setElevation(0.5f);
        fresh.setLookAt(c.lookAt);
        Mat4f view = camera.viewingMatrix();
        EXPECT_TRUE(isFinite(view));
        expectSameMatrix(view, fresh.viewingMatrix(), 0.0f);
    }
}

}  // namespace
