// The program run without a window (--render, --ray, --frames) against the
// window's own File commands: the real program runs with DISPLAY unset and
// renders off-screen, and what it writes must be byte for byte what Save
// Bitmap File and Save Raytracer File write from the window shown on the X
// server, at the same size, draw mode, quality and pose.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/modeler_windows.h"
#include "export/reporter.h"
#include "draw/draw_settings.h"
#include "export/bitmap_capture.h"
#include "tests/support/gl_window.h"
#include "tests/support/drawn_robot_test.h"
#include "tests/support/png_pixels.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

// A rejected position file is named on standard error, as the command line
// names it.
StandardErrorReporter standardError;

typedef std::vector<unsigned char> Bytes;

struct Setting {
    const char* name;
    void (*command)(ModelerWindows* windows);
};

const Setting MODES[] = {
    {"normal", [](ModelerWindows* w) { w->setNormal(); }},
    {"flat", [](ModelerWindows* w) { w->setFlatShaded(); }},
    {"wireframe", [](ModelerWindows* w) { w->setWireframe(); }},
};
const Setting QUALITIES[] = {
    {"high", [](ModelerWindows* w) { w->setHighQuality(); }},
    {"medium", [](ModelerWindows* w) { w->setMediumQuality(); }},
    {"low", [](ModelerWindows* w) { w->setLowQuality(); }},
    {"poor", [](ModelerWindows* w) { w->setPoorQuality(); }},
};

class BatchRenderTest : public DrawnRobotTest {
protected:
    void SetUp() override
    {
        DrawnRobotTest::SetUp();
        windows = app->windows;
        pose = sourceDir() + "/examples/bow.pos";
        ASSERT_TRUE(windows->files().openPositionFileFrom(pose.c_str(), standardError));
    }

    void TearDown() override
    {
        app->animating = false;
        windows->setNormal();
        windows->setMediumQuality();
        sizeModelWindow(340, 296);
        for (const std::string& path : written)
            std::remove(path.c_str());
    }

    std::string file(const std::string& prefix, const std::string& extension)
    {
        written.push_back(testFilePath(prefix, extension));
        return written.back();
    }

    // The model window at a size, as a user drags it, mapped at that size.
    void sizeModelWindow(int width, int height)
    {
        windows->modelWindow()->size(width, height);
        ASSERT_TRUE(runToolkitUntil([&] { return view->w() == width && view->h() == height; }))
            << "the view is " << view->w() << "x" << view->h() << ", not " << width << "x" << height;
        Fl::flush();
    }

    // The animation as a run starts it: the robot's motion at rest and the
    // random source at its start, as in a freshly started program.
    void freshAnimation()
    {
        view->robot = RobotModel();
    }

    ModelerWindows* windows = nullptr;
    std::string pose;
    std::vector<std::string> written;
};

// Every draw mode at every quality, at the window's own size.
TEST_F(BatchRenderTest, PicturesAndScenesMatchTheWindowsCommandsInEveryModeAndQuality)
{
    for (const Setting& mode : MODES) {
        for (const Setting& quality : QUALITIES) {
            SCOPED_TRACE(std::string(mode.name) + ", " + quality.name);
            mode.command(windows);
            quality.command(windows);
            const std::string windowBmp = file("window", ".bmp");
            const std::string windowRay = file("window", ".ray");
            ASSERT_EQ(windows->files().saveBitmapFileTo(windowBmp.c_str()), SAVED);
            ASSERT_EQ(windows->files().saveRayFileTo(windowRay.c_str()), SAVED);

            const std::string bmp = file("batch", ".bmp");
            const std::string png = file("batch", ".png");
            const std::string ray = file("batch", ".ray");
            for (const std::string& picture : {bmp, png}) {
                ProgramRun run = runWithoutDisplay({"--pose", pose, "--mode", mode.name, "--quality",
                                             quality.name, "--render", picture, "--ray", ray});
                ASSERT_EQ(run.status, 0) << run.err;
            }
            EXPECT_TRUE(fileBytes(bmp) == fileBytes(windowBmp)) << "the BMP files differ";
            EXPECT_TRUE(fileBytes(ray) == fileBytes(windowRay)) << "the scene files differ";
            int width = 0;
            int height = 0;
            Bytes pixels = pngPixels(png, width, height);
            EXPECT_EQ(width, 340);
            EXPECT_EQ(height, 296);
            const Bytes windowPixels = captureFrame(view->frameSource());
            EXPECT_TRUE(pixels == windowPixels)
                << "the PNG differs in " << differingPixels(pixels, windowPixels) << " pixels";
        }
    }
}

// A size of the user's choosing, wider than tall and tall than wide.
TEST_F(BatchRenderTest, PicturesMatchTheWindowAtOtherSizes)
{
    windows->setHighQuality();
    for (const auto& size : {std::pair<int, int>(501, 203), std::pair<int, int>(120, 333)}) {
        const std::string text = std::to_string(size.first) + "x" + std::to_string(size.second);
        SCOPED_TRACE(text);
        sizeModelWindow(size.first, size.second);
        ASSERT_EQ(view->w(), size.first);
        const std::string windowBmp = file("window", ".bmp");
        ASSERT_EQ(windows->files().saveBitmapFileTo(windowBmp.c_str()), SAVED);
        const std::string bmp = file("batch", ".bmp");
        ProgramRun run = runWithoutDisplay(
            {"--pose", pose, "--quality", "high", "--size", text, "--render", bmp});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fileBytes(bmp) == fileBytes(windowBmp)) << "the BMP files differ";
    }
}

// Each frame is one step of the animated window: its picture is what Save
// Bitmap File writes after that step's draw, its scene what Save
// Raytracer File writes. Pictures and scenes asked for together are the
// ones asked for apart.
TEST_F(BatchRenderTest, FramesAreTheAnimatedWindowsSteps)
{
    const int frames = 12;
    windows->setLowQuality();
    const std::string folder = testFilePath("frames", "");
    ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
    const std::string count = std::to_string(frames);
    ProgramRun pictures = runWithoutDisplay({"--pose", pose, "--quality", "low", "--frames", count,
                                      "--render", folder + "/robot-%03d.bmp"});
    ASSERT_EQ(pictures.status, 0) << pictures.err;
    ProgramRun scenes = runWithoutDisplay({"--pose", pose, "--quality", "low", "--frames", count, "--ray",
                                    folder + "/robot-%03d.ray"});
    ASSERT_EQ(scenes.status, 0) << scenes.err;
    ProgramRun both = runWithoutDisplay({"--pose", pose, "--quality", "low", "--frames", count,
                                  "--render", folder + "/both-%d.bmp", "--ray",
                                  folder + "/both-%d.ray"});
    ASSERT_EQ(both.status, 0) << both.err;

    auto name = [&](const char* prefix, int frame, const char* extension) {
        char number[16];  // room for any int, so the compiler sees no cut
        std::snprintf(number, sizeof number, "%03d", frame);
        return folder + "/" + prefix + number + extension;
    };
    freshAnimation();
    app->animating = true;
    for (int frame = 1; frame <= frames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::string windowBmp = file("window", ".bmp");
        ASSERT_EQ(windows->files().saveBitmapFileTo(windowBmp.c_str()), SAVED);
        EXPECT_TRUE(fileBytes(name("robot-", frame, ".bmp")) == fileBytes(windowBmp));
        const std::string suffix = std::to_string(frame);
        EXPECT_TRUE(fileBytes(folder + "/both-" + suffix + ".bmp") == fileBytes(windowBmp));
    }
    // The balls have flown: the last frame is not the first.
    EXPECT_FALSE(fileBytes(name("robot-", 1, ".bmp")) == fileBytes(name("robot-", frames, ".bmp")));

    ASSERT_TRUE(windows->files().openPositionFileFrom(pose.c_str(), standardError));
    freshAnimation();
    for (int frame = 1; frame <= frames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::string windowRay = file("window", ".ray");
        ASSERT_EQ(windows->files().saveRayFileTo(windowRay.c_str()), SAVED);
        EXPECT_TRUE(fileBytes(name("robot-", frame, ".ray")) == fileBytes(windowRay));
        const std::string suffix = std::to_string(frame);
        EXPECT_TRUE(fileBytes(folder + "/both-" + suffix + ".ray") == fileBytes(windowRay));
    }
    app->animating = false;
    EXPECT_EQ(system(("rm -r '" + folder + "'").c_str()), 0);
}

}  // namespace
