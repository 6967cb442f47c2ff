// The program's entry chooses between the command line and the windows
// before it looks at the display: a run that writes files needs none, so a
// DISPLAY the windows must refuse does not stop it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "text/display_name.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

// Names the X library would take as a negative screen.
const char* const UNSAFE_DISPLAYS[] = {":0.-1", "localhost:10.-2"};

}  // namespace

TEST(ProgramEntryTest, TheCommandLineRunsWhereTheWindowsRefuseTheDisplay)
{
    const std::string picture = testFilePath("entry", ".png");
    const std::string scene = testFilePath("entry", ".ray");
    for (const char* display : UNSAFE_DISPLAYS) {
        SCOPED_TRACE(display);
        std::remove(picture.c_str());
        std::remove(scene.c_str());
        const ProgramRun render =
            runWithoutDisplay({"--quiet", "--render", picture, "--ray", scene}, display);
        EXPECT_EQ(render.status, 0) << render.err;
        EXPECT_EQ(contentsOf(picture).substr(0, 4), "\x89PNG");
        EXPECT_EQ(contentsOf(scene).substr(0, 4), sceneHeader().substr(0, 4));
        // The windows, with the same name, are refused before anything is built.
        const ProgramRun windows = runWithoutDisplay({}, display);
        EXPECT_EQ(windows.status, CANT_OPEN_DISPLAY_STATUS);
        EXPECT_EQ(windows.err, CANT_OPEN_DISPLAY + std::string(display) + "\n");
    }
    std::remove(picture.c_str());
    std::remove(scene.c_str());
}
