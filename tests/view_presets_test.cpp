// The Camera menu's maths without a window: the presets' directions, Frame
// All's fit, and the wheel's dolly steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "viewing/frame_all.h"
#include "viewing/projection.h"
#include "viewing/view_presets.h"
#include "viewing/wheel_dolly.h"

namespace {

// A camera away from every preset, with a look-at point off the origin.
Camera placedCamera(float dolly)
{
    Camera camera;
    camera.setAzimuth(0.7f);
    camera.setElevation(0.4f);
    camera.setTwist(3.0f);
    camera.setDolly(dolly);
    camera.setLookAt(Vec3f(1.0f, 2.0f, -3.0f));
    return camera;
}

TEST(ViewPresetsTest, EachLooksFromItsSideAndKeepsDistanceAndLookAt)
{
    // The robot faces +z; its left arm is on -x. Where the eye stands,
    // from the look-at point, for each preset.
    const struct {
        ViewPreset preset;
        Vec3f eyeDirection;
    } cases[] = {
        {FRONT_VIEW, Vec3f(0, 0, 1)}, {BACK_VIEW, Vec3f(0, 0, -1)}, {LEFT_VIEW, Vec3f(-1, 0, 0)},
        {RIGHT_VIEW, Vec3f(1, 0, 0)}, {TOP_VIEW, Vec3f(0, 1, 0)},
    };
    for (float dolly : {-20.0f, 35.5f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(presetName(c.preset));
            Camera camera = placedCamera(dolly);
            applyViewPreset(camera, c.preset);
            camera.update();
            const Vec3f look = camera.getLookAt();
            EXPECT_EQ(look[0], 1.0f);
            EXPECT_EQ(look[1], 2.0f);
            EXPECT_EQ(look[2], -3.0f);
            EXPECT_EQ(std::fabs(camera.getDolly()), std::fabs(dolly));
            EXPECT_EQ(camera.getTwist(), 0.0f);
            const Vec3f offset = camera.getPosition() - look;
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(offset[axis] / std::fabs(dolly), c.eyeDirection[axis], 2e-3) << "axis " << axis;
            // The top view stops short of straight above, where the view
            // is undefined; the eye still sees the right way up.
            EXPECT_EQ(camera.getUpVector()[1], 1.0f);
            const Mat4f view = camera.viewingMatrix();
            for (float value : view.m)
                EXPECT_TRUE(std::isfinite(value));
        }
    }
    // The front is level with twist 0, as the issue has it.
    Camera front = placedCamera(-20.0f);
    applyViewPreset(front, FRONT_VIEW);
    EXPECT_EQ(front.getElevation(), 0.0f);
}

TEST(ViewPresetsTest, NamesAreTheCommandLineWords)
{
    for (int i = 0; i < NUM_VIEW_PRESETS; ++i) {
        ViewPreset found = NUM_VIEW_PRESETS;
        EXPECT_TRUE(presetNamed(presetName(ViewPreset(i)), found));
        EXPECT_EQ(found, ViewPreset(i));
    }
    ViewPreset unchanged = BACK_VIEW;
    for (const char* word : {"Front", "", "bottom", "front "})
        EXPECT_FALSE(presetNamed(word, unchanged)) << word;
    EXPECT_EQ(unchanged, BACK_VIEW);
}

// A model of a few spheres and points scattered far from the origin.
DrawnBounds scatteredModel(unsigned seed)
{
    std::srand(seed);
    DrawnBounds bounds;
    const double offset[3] = {40.0, -15.0, 25.0};
    for (int i = 0; i < 30; ++i) {
        BoundingSphere sphere;
        for (int axis = 0; axis < 3; ++axis)
            sphere.center[axis] = offset[axis] + 6.0 * std::rand() / RAND_MAX - 3.0;
        sphere.radius = i % 3 == 0 ? 0.0 : 0.5 * std::rand() / RAND_MAX;
        bounds.spheres.push_back(sphere);
    }
    return bounds;
}

TEST(FrameAllTest, FillsTheViewWithNoPartCutOffAndKeepsTheDirection)
{
    const struct {
        int width, height;
        float dolly;
        float azimuth, elevation;
    } cases[] = {
        {340, 296, -20.0f, 3.1415927f, 0.2f},  // a new camera's direction
        {340, 296, -90.0f, 0.7f, 0.4f},        // far and off centre
        {1000, 200, 3.0f, 2.0f, -0.5f},        // wide, the eye past the look-at point
        {150, 800, -5.0f, 4.0f, 1.2f},         // tall
    };
    for (const auto& c : cases) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " dolly " << c.dolly
                                            << " seed " << seed);
            const DrawnBounds model = scatteredModel(seed);
            Camera camera;
            camera.setAzimuth(c.azimuth);
            camera.setElevation(c.elevation);
            camera.setTwist(1.5f);
            camera.setDolly(c.dolly);
            ASSERT_TRUE(frameAll(camera, model, c.width, c.height));
            EXPECT_EQ(camera.getAzimuth(), c.azimuth);
            EXPECT_EQ(camera.getElevation(), c.elevation < 0 ? c.elevation + 6.2831855f : c.elevation);
            EXPECT_EQ(camera.getTwist(), 1.5f);
            EXPECT_EQ(camera.getDolly() > 0, c.dolly > 0);
            const ScreenBox box = screenBoxOf(camera, model, double(c.width) / c.height);
            ASSERT_TRUE(box.inFront);
            // Inside the border on every side, and the larger extent at
            // least 80 % of the view's.
            EXPECT_GT(box.left, -0.98);
            EXPECT_LT(box.right, 0.98);
            EXPECT_GT(box.bottom, -0.98);
            EXPECT_LT(box.top, 0.98);
            const double fill = std::max(box.right - box.left, box.top - box.bottom) / 2.0;
            EXPECT_NEAR(fill, FRAME_ALL_FILL, 0.01);
            EXPECT_NEAR(box.left + box.right, 0.0, 0.01);
            EXPECT_NEAR(box.bottom + box.top, 0.0, 0.01);
        }
    }
}

TEST(FrameAllTest, NothingToFrameLeavesTheCamera)
{
    Camera camera = placedCamera(-20.0f);
    EXPECT_FALSE(frameAll(camera, DrawnBounds(), 340, 296));
    EXPECT_EQ(camera.getDolly(), -20.0f);
    EXPECT_EQ(camera.getLookAt()[0], 1.0f);
}

// A model smaller than the near plane lets fill the view is framed from no
// nearer than the near plane beyond its whole bounding sphere: filling the
// view from closer, the near plane would cut it away.
TEST(FrameAllTest, ASmallModelIsFramedNoNearerThanTheNearPlaneAllows)
{
    for (double radius : {0.0, 0.01, 0.1}) {
        SCOPED_TRACE(radius);
        DrawnBounds tiny;
        tiny.spheres.push_back({{1.0, 2.0, -3.0}, radius});
        tiny.spheres.push_back({{1.05, 2.0, -3.0}, radius});
        Camera camera = placedCamera(-20.0f);
        ASSERT_TRUE(frameAll(camera, tiny, 340, 296));
        // The two centres are 0.05 apart: the bounding sphere's radius is
        // half that plus the spheres'.
        EXPECT_GE(-camera.getDolly(), 0.025 + radius + NEAR_PLANE - 1e-5);
        EXPECT_TRUE(screenBoxOf(camera, tiny, 340.0 / 296.0).inFront);
    }
}

// A fit that fails at the end (a model too large for the camera's floats)
// gives the camera back as it was, whatever the rounds tried.
TEST(FrameAllTest, AFitThatFailsGivesTheCameraBack)
{
    DrawnBounds huge;
    huge.spheres.push_back({{0.0, 0.0, 0.0}, 1e20});
    huge.spheres.push_back({{1e6, 0.0, 0.0}, 1e20});
    Camera camera = placedCamera(-20.0f);
    EXPECT_FALSE(frameAll(camera, huge, 340, 296));
    const Camera placed = placedCamera(-20.0f);
    EXPECT_EQ(camera.getDolly(), placed.getDolly());
    EXPECT_EQ(camera.getAzimuth(), placed.getAzimuth());
    EXPECT_EQ(camera.getElevation(), placed.getElevation());
    EXPECT_EQ(camera.getTwist(), placed.getTwist());
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(camera.getLookAt()[axis], placed.getLookAt()[axis]) << "axis " << axis;
}

TEST(WheelDollyTest, ForwardComesCloserAndNotchesThatCancelGiveTheDollyBackExactly)
{
    for (float start : {-20.0f, -0.37f, -250.0f, 12.5f}) {
        SCOPED_TRACE(start);
        Camera camera = placedCamera(start);
        WheelDolly wheel;
        wheel.turn(camera, -1);
        const float closer = camera.getDolly();
        EXPECT_LT(std::fabs(closer), std::fabs(start));
        EXPECT_EQ(closer > 0, start > 0);
        // Each notch is the same share of the distance, near or far.
        EXPECT_NEAR(closer / start, std::exp2(-1.0 / NOTCHES_PER_DOUBLING), 1e-6);
        wheel.turn(camera, -1);
        wheel.turn(camera, -1);
        wheel.turn(camera, 1);
        wheel.turn(camera, 1);
        wheel.turn(camera, 1);
        EXPECT_EQ(camera.getDolly(), start);
        for (int i = 0; i < NOTCHES_PER_DOUBLING; ++i)
            wheel.turn(camera, 1);
        EXPECT_EQ(camera.getDolly(), 2 * start);
        EXPECT_EQ(camera.getLookAt()[1], 2.0f);
    }
}

TEST(WheelDollyTest, ADollyChangedElsewhereStartsTheCountFromThere)
{
    Camera camera = placedCamera(-20.0f);
    WheelDolly wheel;
    wheel.turn(camera, -3);
    camera.setDolly(-7.0f);  // a Ctrl+right drag, say
    wheel.turn(camera, 2);
    wheel.turn(camera, -2);
    EXPECT_EQ(camera.getDolly(), -7.0f);
}

}  // namespace
