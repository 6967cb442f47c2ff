// An antialiased frame too big for the renderer's buffer is drawn in
// tiles and put together. Here the tiles are made small, so that the same
// frames can be drawn whole too: tiled and whole are the same bytes, with
// the balls animating (each tile draws the same step) and with alpha, and
// tiles that do not divide the frame evenly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "batch/batch_view.h"
#include "batch/frame_outputs.h"
#include "batch/frame_writer.h"
#include "batch/options.h"
#include "tests/support/png_pixels.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

const int FRAMES = 3;

// The frames of `options` written into `folder` with tiles of at most
// `tileSide`; false, with the reason, when they could not be.
void writeFilm(Options options, const std::string& folder, int tileSide, bool& tiled)
{
    options.render = folder + "/t-%d.png";
    FrameOutputs outputs;
    std::string failure;
    ASSERT_TRUE(readOutputs(options, outputs, failure)) << failure;
    BatchView batch;
    batch.mostTileSide = tileSide;
    ASSERT_TRUE(prepareView(options, outputs, batch, failure)) << failure;
    tiled = batch.tiled();
    batch.animating = options.ballFrames();
    FrameWriter writer(batch, outputs, options, [](int, bool) {});
    ASSERT_TRUE(writer.reserve(failure)) << failure;
    for (int frame = 1; frame <= FRAMES; ++frame)
        ASSERT_EQ(writer.write(frame), "");
    ASSERT_EQ(writer.finish(), "");
}

TEST(TiledFramesTest, TiledFramesAreTheWholeFramesBytes)
{
    Options options;
    options.pose = sourceDir() + "/examples/wave.pos";
    options.width = 90;
    options.height = 56;
    options.frames = FRAMES;
    options.quality = LOW;
    for (bool transparent : {false, true}) {
        for (int factor : {2, 3}) {
            SCOPED_TRACE(std::string(transparent ? "transparent" : "opaque") + ", --antialias " +
                         std::to_string(factor));
            options.background.transparent = transparent;
            options.antialias = factor;
            const std::string whole = testFilePath("whole", "");
            const std::string tiles = testFilePath("tiles", "");
            ASSERT_EQ(system(("mkdir -p '" + whole + "' '" + tiles + "'").c_str()), 0);
            bool tiled = true;
            writeFilm(options, whole, MOST_TILE_SIDE, tiled);
            EXPECT_FALSE(tiled);
            // Tiles of 100 samples a side or 99, the last ones cut short.
            writeFilm(options, tiles, 100, tiled);
            EXPECT_TRUE(tiled);
            for (int frame = 1; frame <= FRAMES; ++frame) {
                const std::string name = "/t-" + std::to_string(frame) + ".png";
                EXPECT_FALSE(fileBytes(whole + name).empty());
                EXPECT_TRUE(fileBytes(tiles + name) == fileBytes(whole + name)) << "frame " << frame;
            }
            EXPECT_EQ(system(("rm -r '" + whole + "' '" + tiles + "'").c_str()), 0);
        }
    }
}

// The program draws 4 x 4 samples a pixel at the film sizes that pass the
// renderer's buffer, 7680 x 4320 and 15360 x 8640 drawn: the picture of
// the size asked for, with the robot in it.
TEST(TiledFramesTest, FourSamplesAcrossTakeFullHdAndUltraHd)
{
    for (const char* size : {"1920x1080", "3840x2160"}) {
        SCOPED_TRACE(size);
        const std::string path = testFilePath("ultra", ".png");
        ProgramRun run = runWithoutDisplay({"--pose", sourceDir() + "/examples/wave.pos", "--quality",
                                            "poor", "--size", size, "--antialias", "4", "--render",
                                            path});
        ASSERT_EQ(run.status, 0) << run.err;
        int width = 0, height = 0;
        const std::vector<unsigned char> pixels = pngPixels(path, width, height);
        EXPECT_EQ(std::to_string(width) + "x" + std::to_string(height), size);
        size_t lit = 0;
        for (unsigned char level : pixels)
            lit += level != 0;
        EXPECT_GT(lit, pixels.size() / 100) << "the robot is not in the picture";
        std::remove(path.c_str());
    }
}

}  // namespace
