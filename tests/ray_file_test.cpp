/*
 * Draws primitives while a .ray file is open and compares the text that lands on disk, including
 * blocks, their order and their closing brackets. The path is openRayFile, then matrix and colour
 * state, then a draw call that appends its block, then closeRayFile, whose result says whether the
 * text was saved. The open file is shared state in DrawSettings::instance()->rayFile, so the
 * fixture closes it after each test. The remaining cases cover opens that fail or replace an open
 * file, a full disk, writing with nothing open, and the alert texts.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "draw/draw_settings.h"
#include "draw/primitives.h"
#include "export/ray_file.h"
#include "export/save_result.h"
#include "tests/support/gl_window.h"
#include "tests/support/test_files.h"

namespace {

const char* const WARNING = "Ray file format output is buggy (tamo)\n";

// Taken from the function instead of being spelled out, so the comparisons here pin down what
// follows the header and not the header's own wording.
const std::string HEADER = sceneHeader();

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

class RayFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Created by the first test that runs and kept for the later ones. It is made current each
        // time because the matrix calls below need a current OpenGL context.
        static TestGlWindow* window = openGlContext();
        window->make_current();
        *DrawSettings::instance() = DrawSettings();
        // The transform block is the modelview matrix of the moment, so a translation left by an
        // earlier test would change the expected rows.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        path = testFilePath("ray_file_test_", ".ray");
        otherPath = path + ".other.ray";
        std::remove(path.c_str());
        std::remove(otherPath.c_str());
    }

    void TearDown() override
    {
        // Closing with nothing open returns SAVED, so this is harmless after a test that closed
        // its own file. It matters when an assertion ended the test early.
        closeRayFile();
        std::remove(path.c_str());
        std::remove(otherPath.c_str());
    }

    // Opens quietly: the warning has tests of its own.
    static bool open(const std::string& file)
    {
        // Each capture must be ended by GetCapturedStderr before another begins. The warning is
        // expected whether or not the open succeeds.
        testing::internal::CaptureStderr();
        bool opened = openRayFile(file.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), WARNING);
        return opened;
    }

    std::string path;
    std::string otherPath;
};

}  // namespace

TEST_F(RayFileTest, OneSphereGivesTheWholeFileByteForByte)
{
    ASSERT_TRUE(open(path));
    // The translation shows up as the last number of the first three rows: 1, 2 and -0.5. The
    // radius 0.25 becomes the three scale factors around a sphere.
    glTranslated(1.0, 2.0, -0.5);
    setDiffuseColor(0.8f, 0.2f, 0.2f);
    drawSphere(0.25);
    ASSERT_EQ(closeRayFile(), SAVED);

    EXPECT_EQ(contentsOf(path), HEADER +
                                    "transform(\n"
                                    "    (1.000000,0.000000,0.000000,1.000000),\n"
                                    "    (0.000000,1.000000,0.000000,2.000000),\n"
                                    "     (0.000000,0.000000,1.000000,-0.500000),\n"
                                    "    (0.000000,0.000000,0.000000,1.000000),\n"
                                    "scale(0.250000,0.250000,0.250000,sphere {\n"
                                    "material={\n"
                                    "    diffuse=(0.800000,0.200000,0.200000);\n"
                                    "    ambient=(0.800000,0.200000,0.200000);\n"
                                    "}\n"
                                    "}))\n");
}

// Every element of the matrix differs, so the rows show OpenGL's
// column-major array read row by row; the ambient colour stored last
// differs from the diffuse one, which both material lines carry.
TEST_F(RayFileTest, EachPrimitiveWritesTransformShapeMaterialAndClosingLine)
{
    // The closing text ends what the opening began plus the transform around it. For the sphere,
    // "}))" ends sphere, scale and transform; the box has a translate as well and so needs one
    // bracket more.
    struct Case {
        const char* name;
        void (*draw)();
        const char* opening;
        const char* closing;
    };
    const Case cases[] = {
        {"sphere", [] { drawSphere(1.5); }, "scale(1.500000,1.500000,1.500000,sphere {", "}))"},
        {"box", [] { drawBox(1.0, -2.0, 0.125); },
         "scale(1.000000,-2.000000,0.125000,translate(0.5,0.5,0.5,box {", "})))"},
        {"cylinder", [] { drawCylinder(1.5, 0.2, 0.0); },
         "cone { height=1.500000; bottom_radius=0.200000; top_radius=0.000000;", "})"},
        {"triangle", [] { drawTriangle(0, 0, 0.25, 1, 2, 0.25, -1, 2, -0.25); },
         "polymesh { points=((0.000000,0.000000,0.250000),(1.000000,2.000000,0.250000),"
         "(-1.000000,2.000000,-0.250000)); faces=((0,1,2));",
         "})"},
    };
    // Elements 0, 4, 8 and 12 hold 1, 4, 7 and 10, which is the first row expected in the file;
    // -12.5 at index 14 ends the third row.
    const GLdouble columnMajor[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, -12.5, 1};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(path));
        // Loading replaces the current matrix, so nothing accumulates from one case to the next.
        glLoadMatrixd(columnMajor);
        setDiffuseColor(0.1f, 0.2f, 0.3f);
        setAmbientColor(0.9f, 0.8f, 0.7f);
        c.draw();
        ASSERT_EQ(closeRayFile(), SAVED);

        EXPECT_EQ(contentsOf(path), HEADER +
                                        "transform(\n"
                                        "    (1.000000,4.000000,7.000000,10.000000),\n"
                                        "    (2.000000,5.000000,8.000000,11.000000),\n"
                                        "     (3.000000,6.000000,9.000000,-12.500000),\n"
                                        "    (0.000000,0.000000,0.000000,1.000000),\n" +
                                        c.opening + "\n" +
                                        "material={\n"
                                        "    diffuse=(0.100000,0.200000,0.300000);\n"
                                        "    ambient=(0.100000,0.200000,0.300000);\n"
                                        "}\n" +
                                        c.closing + "\n");
    }
}

TEST_F(RayFileTest, BlocksFollowOneAnotherInDrawingOrder)
{
    ASSERT_TRUE(open(path));
    drawSphere(1.0);
    glTranslated(0.0, 3.0, 0.0);
    drawTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0);
    ASSERT_EQ(closeRayFile(), SAVED);

    const std::string text = contentsOf(path);
    // The sphere's closing line must be followed directly by the triangle's transform, whose
    // second row carries the 3.0 translated between the two draws.
    const size_t sphere = text.find("}))\ntransform(\n    (1.000000,0.000000,0.000000,0.000000),\n"
                                    "    (0.000000,1.000000,0.000000,3.000000),\n");
    ASSERT_NE(sphere, std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "\n})\n");
    // Equal first and last positions mean the word does not occur twice.
    EXPECT_EQ(text.find("polymesh"), text.rfind("polymesh"));
}

TEST_F(RayFileTest, EveryOpenWarnsFirstEvenWhenItFails)
{
    struct Case {
        const char* name;
        const char* path;
        bool opens;
    };
    const std::string good = path;
    const Case cases[] = {
        {"null path", nullptr, false},
        {"missing directory", "/nonexistent-ray-dir/scene.ray", false},
        {"writable file", good.c_str(), true},
        {"the same file again", good.c_str(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const bool opened = openRayFile(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), WARNING);
        EXPECT_EQ(opened, c.opens);
        // The shared pointer must agree with the returned value: set after a successful open, null
        // after a failed one.
        EXPECT_EQ(DrawSettings::instance()->rayFile != nullptr, c.opens);
        // Leaves nothing open, so each case tests an open on its own and not the replacement of an
        // earlier file.
        closeRayFile();
    }
    EXPECT_FALSE(exists("/nonexistent-ray-dir/scene.ray"));
}

// The second opens are not quieted: capturing standard error flushes
// every stream, which would hide an earlier file left open.
TEST_F(RayFileTest, OpeningAgainClosesTheEarlierFileComplete)
{
    ASSERT_TRUE(open(path));
    drawSphere(1.0);
    ASSERT_TRUE(openRayFile(otherPath.c_str()));
    // Read while the second file is still open, so the first must have been finished by the second
    // open and not by a later close.
    const std::string first = contentsOf(path);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(first.rfind(HEADER + "transform(\n", 0), 0u);
    EXPECT_EQ(first.substr(first.size() - 4), "}))\n") << "earlier file not closed";
    drawTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0);
    ASSERT_EQ(closeRayFile(), SAVED);
    // The triangle was drawn after the switch, so the first file must not have changed.
    EXPECT_EQ(contentsOf(path), first);
    EXPECT_NE(contentsOf(otherPath).find("polymesh"), std::string::npos);

    // A failing open closes the earlier file too, and leaves none open.
    ASSERT_TRUE(open(path));
    drawSphere(1.0);
    EXPECT_FALSE(openRayFile("/nonexistent-ray-dir/scene.ray"));
    EXPECT_EQ(DrawSettings::instance()->rayFile, nullptr);
    const std::string second = contentsOf(path);
    EXPECT_EQ(second.substr(second.size() - 4), "}))\n") << "earlier file not closed";
}

TEST_F(RayFileTest, ReopeningReplacesTheContentAndAnEmptyDrawLeavesTheHeader)
{
    // Two spheres make the file longer than its header, so finding the bare header after the
    // second open proves the old text was cut off.
    ASSERT_TRUE(open(path));
    drawSphere(1.0);
    drawSphere(2.0);
    ASSERT_EQ(closeRayFile(), SAVED);
    ASSERT_NE(contentsOf(path), HEADER);

    ASSERT_TRUE(open(path));
    ASSERT_EQ(closeRayFile(), SAVED);
    EXPECT_EQ(contentsOf(path), HEADER);
}

TEST_F(RayFileTest, ClosingReportsAFullDiskAndLeavesNoFileOpen)
{
    EXPECT_EQ(closeRayFile(), SAVED) << "nothing open";

    // On Linux this device opens normally but fails writes as if the disk were full. Buffered text
    // may reach it as late as the close, so the close has to report the failure.
    ASSERT_TRUE(open("/dev/full"));
    drawSphere(1.0);
    EXPECT_EQ(closeRayFile(), WRITE_FAILED);
    EXPECT_EQ(DrawSettings::instance()->rayFile, nullptr);
    // The failure is reported once; with the file gone, another close counts as nothing open.
    EXPECT_EQ(closeRayFile(), SAVED);
}

// Re-executed in a fresh process, so the exit runs with no window open.
TEST(RayFileDeathTest, WritingWithNoFileOpenBailsOut)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With a file open the two calls below would have somewhere to write, and the exit under test
    // would not happen.
    ASSERT_EQ(DrawSettings::instance()->rayFile, nullptr);
    // The pattern is anchored at both ends, so the message must be all that the child process
    // writes to standard error.
    EXPECT_EXIT(writeRayTransform(), testing::ExitedWithCode(255),
                "^No \\.ray file opened for writing, bailing out\\.\n$");
    EXPECT_EXIT(writeRayMaterial(), testing::ExitedWithCode(255),
                "^No \\.ray file opened for writing, bailing out\\.\n$");
}

TEST(SaveErrorMessage, GivesTheAlertTextOfEachFailure)
{
    // Success has no text, so callers can take a null pointer to mean there is nothing to show.
    EXPECT_EQ(saveErrorMessage(SAVED), nullptr);
    EXPECT_STREQ(saveErrorMessage(OPEN_FAILED), "Error opening file.");
    EXPECT_STREQ(saveErrorMessage(WRITE_FAILED), "Error writing file.");
}
