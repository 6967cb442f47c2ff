// Camera > Show Film Frame on the real robot view: the frame's geometry,
// its outline on the screen's picture and never in Save Bitmap File's,
// and Frame All fitting the robot into the film's frame while it shows.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/gl.h>

#include <cmath>
#include <vector>

#include "app/modeler_windows.h"
#include "export/bitmap_capture.h"
#include "app/robot_modeler.h"
#include "robot/robot_view.h"
#include "tests/support/robot_application.h"
#include "viewing/frame_all.h"
#include "viewing/modeler_view.h"
#include "viewing/projection.h"

namespace {

TEST(FilmFrameGeometry, TheFrameIsTheLargestOfTheFilmsShapeCentred)
{
    const struct {
        int viewWidth, viewHeight;
        FilmShape film;
        ViewRect frame;
    } cases[] = {
        {340, 296, {1920, 1080}, {0, 52, 340, 191}},   // wider than the view
        {340, 296, {1080, 1920}, {86, 0, 167, 296}},   // taller
        {340, 296, {340, 296}, {0, 0, 340, 296}},      // the view's own shape
        {400, 100, {100, 100}, {150, 0, 100, 100}},
        {1, 1, {1920, 1080}, {0, 0, 1, 1}},            // never under a pixel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.film.width) + "x" + std::to_string(c.film.height) + " in " +
                     std::to_string(c.viewWidth) + "x" + std::to_string(c.viewHeight));
        const ViewRect frame = filmFrameIn(c.viewWidth, c.viewHeight, c.film);
        EXPECT_EQ(frame.x, c.frame.x);
        EXPECT_EQ(frame.y, c.frame.y);
        EXPECT_EQ(frame.width, c.frame.width);
        EXPECT_EQ(frame.height, c.frame.height);
    }
    EXPECT_DOUBLE_EQ(viewFieldFor(296, 296), FIELD_OF_VIEW);
    // A frame half the view's height sees the film's 30 degrees: the view
    // sees twice the tangent.
    EXPECT_NEAR(std::tan(viewFieldFor(296, 148) / 2 * M_PI / 180), 2 * std::tan(M_PI / 12), 1e-12);
}

class FilmFrameTest : public testing::Test {
protected:
    static void SetUpTestSuite() { windows = startRobotApplication(createRobotView); }

    void SetUp() override
    {
        windows->keys().setFilm({1920, 1080, 40});
        windows->edits().resetCamera();
    }

    void TearDown() override { showFrame(false); }

    static void showFrame(bool on) { windows->camera().showFilmFrame(on); }

    // The view as the screen gets it: a draw as the toolkit makes one.
    static std::vector<unsigned char> screenPixels()
    {
        ModelerView* view = windows->view();
        view->make_current();
        view->draw();
        view->markContextSetUp();
        std::vector<unsigned char> pixels(size_t(view->w()) * view->h() * 3);
        glReadBuffer(GL_BACK);
        readFramePixels(view->w(), view->h(), pixels.data());
        return pixels;
    }

    // How many pixels of `pixels` are the outline's colour.
    static int outlinePixels(const std::vector<unsigned char>& pixels)
    {
        int count = 0;
        for (size_t i = 0; i + 2 < pixels.size(); i += 3)
            count += pixels[i] == 255 && pixels[i + 1] == 204 && pixels[i + 2] == 0;
        return count;
    }

    static ModelerWindows* windows;
};

ModelerWindows* FilmFrameTest::windows = nullptr;

TEST_F(FilmFrameTest, TheOutlineIsOnTheScreenAndNeverInABitmap)
{
    ModelerView* view = windows->view();
    EXPECT_EQ(outlinePixels(screenPixels()), 0) << "no frame before it is asked for";
    showFrame(true);
    const std::vector<unsigned char> screen = screenPixels();
    const ViewRect frame = filmFrameIn(view->w(), view->h(), {1920, 1080});
    // The frame's border, all round.
    EXPECT_GE(outlinePixels(screen), 2 * (frame.width + frame.height) - 8);
    const size_t bottomLeft = (size_t(frame.y) * view->w() + frame.x + 5) * 3;
    EXPECT_EQ(screen[bottomLeft], 255) << "the outline runs along the frame's bottom row";
    const std::vector<unsigned char> bitmap = captureFrame(view->frameSource());
    EXPECT_EQ(outlinePixels(bitmap), 0) << "Save Bitmap File's picture shows the outline";
    showFrame(false);
    EXPECT_EQ(outlinePixels(screenPixels()), 0);
}

TEST_F(FilmFrameTest, FrameAllFitsTheRobotIntoTheFilmsFrameWhileItShows)
{
    // A tall film, narrower than the view: framed for the view, the arms
    // would reach out of it.
    windows->keys().setFilm({1080, 1920, 40});
    const double aspect = 1080.0 / 1920.0;
    ModelerView* view = windows->view();
    showFrame(true);
    windows->camera().frameAll();
    view->make_current();
    const DrawnBounds bounds = view->measureModel();
    const ScreenBox film = screenBoxOf(view->camera, bounds, aspect);
    EXPECT_LE(std::max(film.right - film.left, film.top - film.bottom) / 2, FRAME_ALL_FILL + 1e-6);
    EXPECT_GE(std::max(film.right - film.left, film.top - film.bottom) / 2, FRAME_ALL_FILL - 1e-3)
        << "the robot fills the film's frame";
    EXPECT_GE(film.left, -1.0);
    EXPECT_LE(film.right, 1.0);

    showFrame(false);
    windows->camera().frameAll();
    const ScreenBox own = screenBoxOf(view->camera, view->measureModel(),
                                      double(view->w()) / view->h());
    EXPECT_GE(std::max(own.right - own.left, own.top - own.bottom) / 2, FRAME_ALL_FILL - 1e-3)
        << "without the frame, Frame All fills the view";
    const ScreenBox overflowing = screenBoxOf(view->camera, view->measureModel(), aspect);
    EXPECT_GT(std::max(overflowing.right - overflowing.left, overflowing.top - overflowing.bottom) / 2,
              1.0)
        << "the view's framing would not fit the tall film: the case shows nothing";
}

}  // namespace
