#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "draw/draw_settings.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"
#include "tests/support/gl_window.h"
#include "tests/support/robot_application.h"

namespace {

const char* const WARNING = "Ray file format output is buggy (tamo)\n";
const char* const HEADER_END = "directional_light { direction=(-1,-2,-1); color=(0.7,0.7,0.7); }\n\n";

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One letter per block, from its shape line: T triangle, C cylinder or
// cone, S sphere, B box.
std::string shapeSequence(const std::vector<std::string>& lines)
{
    std::string shapes;
    for (const std::string& line : lines) {
        if (line.rfind("polymesh {", 0) == 0)
            shapes += 'T';
        else if (line.rfind("cone {", 0) == 0)
            shapes += 'C';
        else if (line.rfind("scale(", 0) == 0)
            shapes += line.find("sphere {") != std::string::npos ? 'S' : 'B';
    }
    return shapes;
}

// What the robot draws in its default pose: the trunk's eight triangles,
// the bow's two cones, the head with two eyes and the hat's two
// cylinders, then each arm: shoulder ball and upper arm, elbow ball and
// forearm, wrist ball and eight fingers of cylinder, knuckle and tip.
std::string robotShapes()
{
    std::string arm = "SCSCS";
    for (int finger = 0; finger < 8; ++finger)
        arm += "CSC";
    return "TTTTTTTT" "CC" "SSSCC" + arm + arm;
}

class RayExportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        windows = startRobotApplication(createRobotView);
    }

    void SetUp() override
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        path = testing::TempDir() + "ray_export_test_" + test->name() + ".ray";
        std::remove(path.c_str());
    }

    void TearDown() override { std::remove(path.c_str()); }

    // The export, with its warning checked and kept off the test output.
    static SaveResult exportTo(const std::string& file)
    {
        testing::internal::CaptureStderr();
        SaveResult result = windows->saveRayFileTo(file.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), WARNING);
        EXPECT_EQ(DrawSettings::instance()->rayFile, nullptr) << "scene file left open";
        return result;
    }

    static ModelerWindows* windows;
    std::string path;
};

ModelerWindows* RayExportTest::windows = nullptr;

}  // namespace

TEST_F(RayExportTest, DefaultPoseWritesOneBlockPerPrimitiveInDrawingOrder)
{
    ASSERT_EQ(exportTo(path), SAVED);
    const std::string text = contentsOf(path);
    const size_t headerEnd = text.find(HEADER_END);
    ASSERT_EQ(text.rfind("ZRN-raytracer 1.0\n", 0), 0u);
    ASSERT_NE(headerEnd, std::string::npos);

    const std::vector<std::string> lines = linesOf(text.substr(headerEnd + std::string(HEADER_END).size()));
    const std::string shapes = shapeSequence(lines);
    ASSERT_EQ(shapes, robotShapes());
    // Every block has the same eleven lines: transform, shape, material,
    // closing; the whole robot wears one material.
    ASSERT_EQ(lines.size(), 11 * shapes.size());
    for (size_t block = 0; block < shapes.size(); ++block) {
        SCOPED_TRACE(testing::Message() << "block " << block);
        EXPECT_EQ(lines[11 * block], "transform(");
        EXPECT_EQ(lines[11 * block + 7], "    diffuse=(0.900000,0.800000,0.000000);");
        EXPECT_EQ(lines[11 * block + 8], "    ambient=(0.900000,0.800000,0.000000);");
    }

    // The first trunk triangle, placed by the body's lift alone.
    double row[4][4];
    for (int r = 0; r < 4; ++r) {
        ASSERT_EQ(std::sscanf(lines[1 + r].c_str(), " (%lf,%lf,%lf,%lf),", &row[r][0], &row[r][1],
                              &row[r][2], &row[r][3]),
                  4)
            << lines[1 + r];
        for (int c = 0; c < 3; ++c)
            EXPECT_DOUBLE_EQ(row[r][c], r == c ? 1.0 : 0.0) << "row " << r;
    }
    EXPECT_DOUBLE_EQ(row[0][3], 0.0);
    EXPECT_DOUBLE_EQ(row[1][3], 2.0);
    EXPECT_DOUBLE_EQ(row[2][3], 0.0);
    EXPECT_EQ(lines[2].rfind("    (", 0), 0u);
    EXPECT_EQ(lines[3].rfind("     (", 0), 0u);
    EXPECT_EQ(lines[5],
              "polymesh { points=((0.000000,0.000000,0.250000),(1.000000,2.000000,0.250000),"
              "(-1.000000,2.000000,0.250000)); faces=((0,1,2));");
    EXPECT_EQ(lines[10], "})");
}

TEST_F(RayExportTest, TheSamePoseFromAnotherCameraExportsTheSameFileAndReplacesIt)
{
    ASSERT_EQ(exportTo(path), SAVED);
    const std::string first = contentsOf(path);
    GLdouble firstProjection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, firstProjection);

    Camera& camera = windows->view->camera;
    camera.setAzimuth(camera.getAzimuth() + 1.0f);
    camera.setElevation(camera.getElevation() + 0.5f);
    camera.setDolly(camera.getDolly() - 5.0f);
    camera.setLookAt(Vec3f(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(exportTo(path), SAVED);

    GLdouble secondProjection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, secondProjection);
    bool cameraMoved = false;
    for (int i = 0; i < 16; ++i)
        cameraMoved = cameraMoved || firstProjection[i] != secondProjection[i];
    ASSERT_TRUE(cameraMoved) << "the export's draw did not see the new camera";
    EXPECT_EQ(contentsOf(path), first);
}

TEST_F(RayExportTest, FailuresToOpenOrWriteAreReported)
{
    const std::string missing = testing::TempDir() + "no-such-directory/scene.ray";
    EXPECT_EQ(exportTo(missing), OPEN_FAILED);
    EXPECT_FALSE(std::ifstream(missing).good());

    EXPECT_EQ(exportTo("/dev/full"), WRITE_FAILED);
}

// A ball in flight is exported after the body, as the sphere the view shows:
// at its collision position, in its own material.
TEST_F(RayExportTest, WhileAnimatingAFlyingBallIsTheLastBlock)
{
    ModelerApplication* app = ModelerApplication::Instance();
    RobotView* robot = static_cast<RobotView*>(windows->view);
    // Ball 0 thrown from in front, radius 1; balls 1 and 2 held back twice.
    for (int r : {0, 90, 16383, 16383, 0, 5, 1, 1, 1, 1})
        robot->random.feed(r);
    app->animating = true;
    robot->make_current();
    robot->draw();
    const Ball thrown = robot->balls[0];
    const SaveResult result = exportTo(path);
    // The pose the other tests expect, whatever happened above.
    app->animating = false;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, 0);
    for (JointRecord& joint : robot->joints)
        joint.velocity = 0;
    for (Ball& ball : robot->balls)
        ball.active = false;
    ASSERT_TRUE(thrown.active);
    ASSERT_EQ(result, SAVED);

    const std::vector<std::string> lines = linesOf(contentsOf(path));
    ASSERT_GE(lines.size(), 11u);
    const std::vector<std::string> block(lines.end() - 11, lines.end());
    EXPECT_EQ(shapeSequence(lines), robotShapes() + "S");
    const double expected[3] = {thrown.position[0] + thrown.velocity[0], thrown.position[1] + thrown.velocity[1],
                                thrown.position[2] + thrown.velocity[2]};
    for (int r = 0; r < 3; ++r) {
        double row[4];
        ASSERT_EQ(std::sscanf(block[1 + r].c_str(), " (%lf,%lf,%lf,%lf),", &row[0], &row[1], &row[2], &row[3]), 4)
            << block[1 + r];
        EXPECT_NEAR(row[3], expected[r], 1e-5) << "row " << r;
    }
    EXPECT_EQ(block[5], "scale(1.000000,1.000000,1.000000,sphere {");
    EXPECT_EQ(block[7], "    diffuse=(0.000000,1.000000,1.000000);");
    EXPECT_EQ(block[8], "    ambient=(0.000000,1.000000,1.000000);");
    EXPECT_EQ(block[10], "}))");
}
