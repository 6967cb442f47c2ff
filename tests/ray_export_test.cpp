#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "tests/support/test_files.h"

namespace {

const char* const WARNING = "Ray file format output is buggy (tamo)\n";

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
        path = testFilePath("ray_export_test_", ".ray");
        std::remove(path.c_str());
    }

    void TearDown() override { std::remove(path.c_str()); }

    // The export, with its warning checked and kept off the test output.
    static SaveResult exportTo(const std::string& file)
    {
        testing::internal::CaptureStderr();
        SaveResult result = windows->files().saveRayFileTo(file.c_str());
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
    const std::string header = sceneHeader();
    ASSERT_FALSE(header.empty());
    ASSERT_EQ(text.rfind(header, 0), 0u);

    const std::vector<std::string> lines = linesOf(text.substr(header.size()));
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

    Camera& camera = windows->view()->camera;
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
    RobotView* robot = static_cast<RobotView*>(windows->view());
    // Ball 0 thrown from in front, radius 1; balls 1 and 2 held back twice.
    for (int r : {0, 90, 16383, 16383, 0, 5, 1, 1, 1, 1})
        robot->robot.random.feed(r);
    app->animating = true;
    robot->make_current();
    robot->draw();
    const Ball thrown = robot->robot.balls[0];
    const SaveResult result = exportTo(path);
    // The pose the other tests expect, whatever happened above.
    app->animating = false;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, 0);
    for (JointRecord& joint : robot->robot.joints)
        joint.velocity = 0;
    for (Ball& ball : robot->robot.balls)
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

// ---------------------------------------------------------------------------
// A posed robot against its committed scene file
// ---------------------------------------------------------------------------

namespace {

// Every control away from 0. The left arm's shoulder X of 90 undoes the
// arm's quarter turn, so the upper arm starts along the trunk's z.
const double POSE[NUM_CONTROLS] = {90, 30, 30, 45, 30, 60, 90, 30, 90,
                                   -45, 20, -60, -90, -45, 30, 45, 60, -90};
const char* const POSED_SCENE = "/tests/expected/posed_robot.ray";
const size_t BLOCK_LINES = 11;

// What block `block` of the robot's scene draws, in drawing order.
std::string blockName(size_t block)
{
    const char* const body[] = {"trunk triangle", "bow cone", "head", "eye", "hat"};
    const size_t bodyBlocks[] = {8, 2, 1, 2, 2};
    const char* const arm[] = {"shoulder ball", "upper arm", "elbow ball", "forearm", "wrist ball"};
    const char* const finger[] = {"finger", "knuckle", "finger tip"};
    size_t first = 0;
    for (size_t part = 0; part < 5; ++part) {
        if (block < first + bodyBlocks[part])
            return std::string(body[part]) + " " + std::to_string(block - first);
        first += bodyBlocks[part];
    }
    const size_t armBlocks = 5 + 8 * 3;
    if (block >= first + 2 * armBlocks)
        return "block " + std::to_string(block) + ", after the robot";
    const size_t inArm = (block - first) % armBlocks;
    const std::string side = (block - first) / armBlocks == 0 ? "left " : "right ";
    if (inArm < 5)
        return side + arm[inArm];
    return side + finger[(inArm - 5) % 3] + " of finger " + std::to_string((inArm - 5) / 3);
}

// The transform rows of the block at `block`, from its four matrix lines.
struct BlockTransform {
    double row[4][4];
};

BlockTransform transformOf(const std::vector<std::string>& lines, size_t block)
{
    BlockTransform t{};
    for (int r = 0; r < 4; ++r) {
        const std::string& line = lines.at(BLOCK_LINES * block + 1 + r);
        EXPECT_EQ(std::sscanf(line.c_str(), " (%lf,%lf,%lf,%lf),", &t.row[r][0], &t.row[r][1],
                              &t.row[r][2], &t.row[r][3]),
                  4)
            << line;
    }
    return t;
}

void expectPosition(const std::vector<std::string>& lines, size_t block, Vec3d expected)
{
    const BlockTransform t = transformOf(lines, block);
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(t.row[r][3], expected[r], 2e-6) << blockName(block) << ", row " << r;
}

}  // namespace

// The export of one pose, line by line against the committed file, so any
// change to the robot's shapes, sizes or joints names the first block it
// moves. A few transforms are worked out by hand below, so that the
// committed file itself is known to be right. After a deliberate change to
// the robot, MODELER_UPDATE_EXPECTED=1 writes the file anew.
TEST_F(RayExportTest, APosedRobotExportsTheCommittedSceneFile)
{
    ModelerApplication* app = ModelerApplication::Instance();
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, POSE[i]);
    const SaveResult result = exportTo(path);
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app->SetControlValue(i, 0);
    ASSERT_EQ(result, SAVED);
    const std::string text = contentsOf(path);
    const std::string expectedPath = sourceDir() + POSED_SCENE;
    if (std::getenv("MODELER_UPDATE_EXPECTED") != nullptr) {
        writeText(expectedPath, text);
        GTEST_SKIP() << "wrote " << expectedPath;
    }

    const std::vector<std::string> made = linesOf(text);
    const std::vector<std::string> expected = linesOf(contentsOf(expectedPath));
    ASSERT_FALSE(expected.empty()) << "no scene file at " << expectedPath;
    const size_t header = linesOf(sceneHeader()).size();
    ASSERT_GT(header, 0u);
    for (size_t i = 0; i < std::min(made.size(), expected.size()); ++i) {
        if (made[i] != expected[i]) {
            const std::string where = i < header ? "the header" : blockName((i - header) / BLOCK_LINES);
            ADD_FAILURE() << "line " << i + 1 << " (" << where << ") is\n  " << made[i]
                          << "\nbut the committed file has\n  " << expected[i];
            break;
        }
    }
    ASSERT_EQ(made.size(), expected.size());

    const std::vector<std::string> blocks(expected.begin() + long(header), expected.end());
    ASSERT_EQ(shapeSequence(blocks), robotShapes());
    // With a = sqrt(3) / 2, the torso's twist, bend and lean of 90, 30 and
    // 30 degrees compose to Ry(90) Rx(30) Rz(30):
    //   Rx(30) Rz(30) = ((a, -1/2, 0), (a/2, 3/4, -1/2), (1/4, a/2, a))
    //   Ry(90) takes row 2 up, row 1 as it is, minus row 0 down:
    //   R = ((1/4, a/2, a), (a/2, 3/4, -1/2), (-a, 1/2, 0)),
    // placed 2 above the origin: the first trunk triangle's transform.
    const double a = std::sqrt(3.0) / 2;
    const double torso[3][3] = {{0.25, a / 2, a}, {a / 2, 0.75, -0.5}, {-a, 0.5, 0}};
    const BlockTransform trunk = transformOf(blocks, 0);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(trunk.row[r][c], torso[r][c], 2e-6) << "trunk, row " << r << ", column " << c;
        EXPECT_NEAR(trunk.row[r][3], r == 1 ? 2.0 : 0.0, 2e-6) << "trunk, row " << r;
    }
    // Each point below is the pivot (0, 2, 0) plus R times where it is in
    // the trunk's frame.
    //   Left shoulder, (-1.1, 1.7, 0) in the trunk:
    //     R (-1.1, 1.7, 0) = (-0.275 + 1.7 a/2, -1.1 a/2 + 1.275, 1.1 a + 0.85).
    const Vec3d shoulder(-0.275 + 0.85 * a, 2 - 0.55 * a + 1.275, 1.1 * a + 0.85);
    expectPosition(blocks, 15, shoulder);
    //   Elbow: the shoulder's quarter turn and shoulder X cancel, shoulder
    //   Y 30 tilts the upper arm's z to (0, -1/2, a), the twist turns about
    //   that axis: 1.5 along it, R (0, -0.75, 1.5 a) =
    //     (-0.75 a/2 + 1.5 a a, -0.5625 - 0.75 a, -0.375).
    Vec3d elbow = shoulder;
    elbow += Vec3d(-0.375 * a + 1.125, -0.5625 - 0.75 * a, -0.375);
    expectPosition(blocks, 17, elbow);
    //   Wrist: elbow -90 turns the forearm's z to its frame's y, the twist
    //   of 90 (about -z) turns that to x, which shoulder Y keeps: 1.2
    //   along the trunk's x, R (1.2, 0, 0) = (0.3, 0.6 a, -1.2 a).
    Vec3d wrist = elbow;
    wrist += Vec3d(0.3, 0.6 * a, -1.2 * a);
    expectPosition(blocks, 19, wrist);
    //   Head: the neck (0, 2, 0) in the trunk; head turn 45 keeps the
    //   centre 0.5 up, lean 60 moves it to (-a/2, 1/4, 0), bow 30 to
    //   (-a/2, a/4, 1/8). With u = 2 + a/4, R (-a/2, u, 1/8) =
    //     (-a/8 + u a/2 + a/8, -3/16 + 3u/4 - 1/16, 3/8 + u/2).
    const double u = 2 + a / 4;
    expectPosition(blocks, 10, Vec3d(u * a / 2, 2 - 0.1875 + 0.75 * u - 0.0625, 0.375 + u / 2));
}
