// The command line's --animation and --turntable against the window: the
// real program runs with DISPLAY unset, and each frame it writes must be
// byte for byte what Save Bitmap File writes from the window shown on the
// X server once the Keys commands show that frame, or once the camera is
// turned by the turntable's formula. Frames of --first and --last are
// the whole run's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/modeler_windows.h"
#include "app/modeler_application.h"
#include "export/reporter.h"
#include "robot/control_index.h"
#include "tests/support/drawn_robot_test.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"
#include "viewing/modeler_view.h"

namespace {

StandardErrorReporter standardError;

// Gives each test a folder for the program's frames and puts the window at low quality, to match
// the "--quality low" of the runs it is compared with. The two pictures could not agree byte for
// byte at different qualities.
class AnimationRenderTest : public DrawnRobotTest {
protected:
    void SetUp() override
    {
        // Must come first: the line after it reads app.
        DrawnRobotTest::SetUp();
        windows = app->windows;
        folder = testFilePath("animation_frames", "");
        // With -p an existing folder is no failure. The single quotes allow spaces in the path,
        // but not a single quote.
        ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
        windows->setLowQuality();
    }

    void TearDown() override
    {
        // Keeps the low quality from carrying over to whatever uses these windows next.
        windows->setMediumQuality();
        EXPECT_EQ(system(("rm -r '" + folder + "'").c_str()), 0);
    }

    // The number has no leading zeros, like the %d in the --render patterns: frame("all-", 7) is
    // all-7.bmp.
    std::string frame(const std::string& prefix, int number) const
    {
        return folder + "/" + prefix + std::to_string(number) + ".bmp";
    }

    // The window's own picture of what it shows now.
    std::vector<unsigned char> windowPicture()
    {
        // The same file is written over at each call; callers keep the bytes and not the path.
        const std::string path = folder + "/window.bmp";
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_EQ(windows->files().saveBitmapFileTo(path.c_str()), SAVED);
        return fileBytes(path);
    }

    ModelerWindows* windows = nullptr;
    std::string folder;
};

TEST_F(AnimationRenderTest, EachFrameIsTheTimelinesFrameAndARangeIsTheWholeRunsFrames)
{
    const std::string film = sourceDir() + "/examples/wave.anim";
    ProgramRun whole =
        runWithoutDisplay({"--animation", film, "--quality", "low", "--render", folder + "/all-%d.bmp"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ProgramRun part = runWithoutDisplay({"--animation", film, "--quality", "low", "--first", "25",
                                         "--last", "31", "--render", folder + "/part-%d.bmp"});
    ASSERT_EQ(part.status, 0) << part.err;
    // This run names the film without --animation. Shard 4/4 is the last quarter by whole-number
    // division: for 50 frames, 3 * 50 / 4 is 37, so it would be frames 38 to 50.
    ProgramRun shard = runWithoutDisplay(
        {film, "--quality", "low", "--shard", "4/4", "--render", folder + "/shard-%d.bmp"});
    ASSERT_EQ(shard.status, 0) << shard.err;

    ASSERT_TRUE(windows->keys().openAnimationFileFrom(film.c_str(), standardError));
    const int length = windows->keys().timeline().length;
    for (int number : {1, 10, 20, 25, 33, 45, length}) {
        SCOPED_TRACE("frame " + std::to_string(number));
        windows->keys().showFrame(number);
        // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of two pictures.
        EXPECT_TRUE(fileBytes(frame("all-", number)) == windowPicture());
    }
    for (int number = 25; number <= 31; ++number)
        EXPECT_TRUE(fileBytes(frame("part-", number)) == fileBytes(frame("all-", number))) << number;
    // fileBytes gives nothing for a frame that was not written.
    EXPECT_FALSE(fileBytes(frame("part-", 24)).size() > 0) << "frame 24 is outside the range";
    // The last quarter of the frames, from 3 * length / 4 + 1.
    for (int number = 3 * length / 4 + 1; number <= length; ++number)
        EXPECT_TRUE(fileBytes(frame("shard-", number)) == fileBytes(frame("all-", number))) << number;
    // Guards the comparisons above, which would also hold if all the frames were the same still
    // picture.
    EXPECT_FALSE(fileBytes(frame("all-", 1)) == fileBytes(frame("all-", 20))) << "the robot moved";
}

TEST_F(AnimationRenderTest, TurntableFrameKIsTheCameraTurnedByItsShareOfATurn)
{
    const std::string pose = sourceDir() + "/examples/bow.pos";
    const int frames = 8;
    ProgramRun turn = runWithoutDisplay({"--pose", pose, "--turntable", "--frames",
                                         std::to_string(frames), "--quality", "low", "--render",
                                         folder + "/turn-%d.bmp"});
    ASSERT_EQ(turn.status, 0) << turn.err;

    ASSERT_TRUE(windows->files().openPositionFileFrom(pose.c_str(), standardError));
    Camera& camera = windows->view()->camera;
    // Read once, before the loop, so each turn is measured from the pose's own camera and the
    // turns do not add up.
    const double azimuth = camera.getAzimuth();
    const std::vector<unsigned char> still = windowPicture();
    for (int k = 1; k <= frames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // Frame k is turned by (k - 1) / 8 of a turn: none for frame 1, a quarter for frame 3,
        // seven eighths for frame 8, so the last frame does not repeat the first. The sum is made
        // in double and rounded to float once; rounding at another point could change the
        // picture's bytes.
        camera.setAzimuth(float(azimuth + 2.0 * M_PI * (k - 1) / frames));
        EXPECT_TRUE(fileBytes(frame("turn-", k)) == windowPicture());
    }
    EXPECT_TRUE(fileBytes(frame("turn-", 1)) == still) << "frame 1 is the pose's own camera";
    EXPECT_FALSE(fileBytes(frame("turn-", 3)) == still);
}

TEST_F(AnimationRenderTest, ATurntableOfAnAnimationAddsItsTurnToEachFramesCamera)
{
    const std::string film = sourceDir() + "/examples/wave.anim";
    const int frames = 40;
    // The range does not change the share of the turn, which is still counted over all 40 frames:
    // frame 15 is turned by 14 / 40, or 126 degrees, and not by 0 as the first frame written.
    ProgramRun turn = runWithoutDisplay({"--animation", film, "--turntable", "--frames",
                                         std::to_string(frames), "--first", "15", "--last", "17",
                                         "--quality", "low", "--render", folder + "/turn-%d.bmp"});
    ASSERT_EQ(turn.status, 0) << turn.err;

    ASSERT_TRUE(windows->keys().openAnimationFileFrom(film.c_str(), standardError));
    Camera& camera = windows->view()->camera;
    for (int k = 15; k <= 17; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        windows->keys().showFrame(k);
        // Read again for each frame, after showFrame has set that frame's camera and so replaced
        // the turned one of the round before.
        const double azimuth = camera.getAzimuth();
        camera.setAzimuth(float(azimuth + 2.0 * M_PI * (k - 1) / frames));
        EXPECT_TRUE(fileBytes(frame("turn-", k)) == windowPicture());
    }
}

// The easings' formulas, written out again: t from key a to key b.
double eased(const std::string& word, double t)
{
    if (word == "smooth")
        return t * t * (3 - 2 * t);
    if (word == "ease-in")
        return t * t;
    if (word == "ease-out")
        return 1 - (1 - t) * (1 - t);
    if (word == "hold")
        return 0;
    return t;
}

// One channel's keys as the film below has them: frame, value, word.
struct ChannelKey {
    int frame;
    double value;
    const char* word;
};

// The channel's value at `frame`: held before its first key and after its
// last, eased by the key before in between.
double channelAt(const std::vector<ChannelKey>& keys, int frame)
{
    if (frame <= keys.front().frame)
        return keys.front().value;
    for (size_t k = 1; k < keys.size(); ++k) {
        if (frame >= keys[k].frame)
            continue;
        const ChannelKey& a = keys[k - 1];
        const ChannelKey& b = keys[k];
        const double t = double(frame - a.frame) / double(b.frame - a.frame);
        return a.value + (b.value - a.value) * eased(a.word, t);
    }
    return keys.back().value;
}

// A film of partial keys with every easing: the camera keyed alone at some
// frames, two controls at others. Each frame the command line draws is the
// pose the formulas make, set on the window by hand.
TEST_F(AnimationRenderTest, PartialKeysAndEachEasingDrawThePoseTheirFormulasMake)
{
    const std::string film = folder + "/partial.anim";
    writeText(film, "animation 2\nlength 12\n"
                    "key 1 ease-in\n0.25 3 -14 0 0 4.25 0\n7 0\n"
                    "key 3 hold\n12 -60\n"
                    "key 5 ease-out\n0.5 3.5 -12 0 0 4.25 0\n7 80\n"
                    "key 7 smooth\n12 20\n"
                    "key 9 linear\n0.25 2.75 -14 0 0.5 4 0\n7 -20\n12 -30\n"
                    "key 12\n7 40\n");
    ProgramRun run = runWithoutDisplay({"--animation", film, "--quality", "low", "--render",
                                        folder + "/partial-%d.bmp"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<ChannelKey> shoulder = {
        {1, 0, "ease-in"}, {5, 80, "ease-out"}, {9, -20, "linear"}, {12, 40, "linear"}};
    const std::vector<ChannelKey> elbow = {{3, -60, "hold"}, {7, 20, "smooth"}, {9, -30, "linear"}};
    // The camera's numbers that move, key by key: elevation, azimuth, dolly,
    // look-at x and y.
    const std::vector<ChannelKey> elevation = {{1, 0.25, "ease-in"}, {5, 0.5, "ease-out"}, {9, 0.25, ""}};
    const std::vector<ChannelKey> azimuth = {{1, 3, "ease-in"}, {5, 3.5, "ease-out"}, {9, 2.75, ""}};
    const std::vector<ChannelKey> dolly = {{1, -14, "ease-in"}, {5, -12, "ease-out"}, {9, -14, ""}};
    const std::vector<ChannelKey> lookX = {{1, 0, "ease-in"}, {5, 0, "ease-out"}, {9, 0.5, ""}};
    const std::vector<ChannelKey> lookY = {{1, 4.25, "ease-in"}, {5, 4.25, "ease-out"}, {9, 4, ""}};
    Camera& camera = windows->view()->camera;
    std::vector<unsigned char> first;
    for (int number = 1; number <= 12; ++number) {
        SCOPED_TRACE("frame " + std::to_string(number));
        for (int i = 0; i < NUM_CONTROLS; ++i)
            app->SetControlValue(i, 0);
        app->SetControlValue(LEFT_SHOULDER_Y, channelAt(shoulder, number));
        app->SetControlValue(LEFT_ELBOW, channelAt(elbow, number));
        camera.setElevation(float(channelAt(elevation, number)));
        camera.setAzimuth(float(channelAt(azimuth, number)));
        camera.setDolly(float(channelAt(dolly, number)));
        camera.setTwist(0);
        camera.setLookAt(Vec3f(float(channelAt(lookX, number)), float(channelAt(lookY, number)), 0));
        EXPECT_TRUE(fileBytes(frame("partial-", number)) == windowPicture());
        if (number == 1)
            first = fileBytes(frame("partial-", number));
    }
    EXPECT_FALSE(first == fileBytes(frame("partial-", 6))) << "the robot moved";
}

TEST_F(AnimationRenderTest, ABadAnimationFileIsRefusedWithItsLineAndNothingIsWritten)
{
    const std::string film = folder + "/bad.anim";
    writeText(film, "animation 1\nkey 5\n0 0 -20 0 0 0 0\nkey 3\n0 0 -20 0 0 0 0\n");
    ProgramRun run = runWithoutDisplay({"--animation", film, "--render", folder + "/f-%d.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "modeler: " + film + ": line 4: key 3 comes after key 5\n");
    EXPECT_TRUE(fileBytes(folder + "/f-1.png").empty());
}

}  // namespace
