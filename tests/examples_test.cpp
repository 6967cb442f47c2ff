// The sample poses in examples/ are opened by newcomers and shown in the
// README's pictures, so each must read back through the program's own
// reader as exactly the pose it was made to be.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "export/position_file.h"
#include "robot/robot_controls.h"
#include "tests/support/test_files.h"

namespace {

struct ExamplePose {
    const char* file;
    CameraPose camera;
    float value[NUM_CONTROLS];
};

// Names the case by its file in failure messages.
void PrintTo(const ExamplePose& pose, std::ostream* out)
{
    *out << pose.file;
}

CameraPose camera(float elevation, float azimuth, float dolly, Vec3f lookAt)
{
    CameraPose pose;
    pose.elevation = elevation;
    pose.azimuth = azimuth;
    pose.dolly = dolly;
    pose.lookAt = lookAt;
    return pose;
}

// Control order: torso twist, bend, lean; head turn, bow, lean; left
// shoulder X, Y, arm twist; right shoulder X, Y, arm twist; left and right
// elbow; left claw open, twist; right claw open, twist.
const ExamplePose EXAMPLES[] = {
    // The right arm raised, the elbow bent so the forearm points up, the
    // claw open; the left arm hangs; the head turns toward the waving arm.
    {"wave.pos",
     camera(0.15f, 3.35f, -14.0f, Vec3f(0, 4.2f, 0)),
     {-10, 0, -5, 20, -10, 0, 0, 75, 0, 0, -35, 0, -10, -65, 10, 0, 60, 0}},
    // Torso bent forward, head bowed further, both arms swung forward so
    // that they hang straight down.
    {"bow.pos",
     camera(0.0f, 2.4f, -14.0f, Vec3f(0, 2, 0)),
     {0, 50, 0, 0, 35, 0, 85, 50, 0, -85, 50, 0, -10, -10, 0, 0, 0, 0}},
};

std::string examplePath(const char* file)
{
    return sourceDir() + "/examples/" + file;
}

class ExampleFile : public testing::TestWithParam<ExamplePose> {
protected:
    static void SetUpTestSuite() { fillRobotControls(); }

    PositionFile read()
    {
        std::ifstream in(examplePath(GetParam().file));
        EXPECT_TRUE(in.is_open()) << examplePath(GetParam().file);
        PositionFile file;
        EXPECT_TRUE(readPositionFile(in, NUM_CONTROLS, file));
        return file;
    }
};

TEST_P(ExampleFile, ReadsAsTheIntendedPoseAndCamera)
{
    const ExamplePose& expected = GetParam();
    PositionFile file = read();

    EXPECT_FLOAT_EQ(file.camera.elevation, expected.camera.elevation);
    EXPECT_FLOAT_EQ(file.camera.azimuth, expected.camera.azimuth);
    EXPECT_FLOAT_EQ(file.camera.dolly, expected.camera.dolly);
    EXPECT_FLOAT_EQ(file.camera.twist, expected.camera.twist);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(file.camera.lookAt[axis], expected.camera.lookAt[axis]) << "axis " << axis;

    ASSERT_EQ(file.named.size(), size_t(NUM_CONTROLS));
    ASSERT_EQ(file.value.size(), size_t(NUM_CONTROLS));
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        SCOPED_TRACE(controls[i].name);
        EXPECT_TRUE(file.named[i]);
        EXPECT_FLOAT_EQ(file.value[i], expected.value[i]);
    }
}

// Opening the file clamps each value to its slider, which would quietly
// turn the pose into another one.
TEST_P(ExampleFile, EveryValueLiesInItsControlsRange)
{
    PositionFile file = read();
    ASSERT_EQ(file.value.size(), size_t(NUM_CONTROLS));
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        SCOPED_TRACE(controls[i].name);
        EXPECT_GE(file.value[i], controls[i].min);
        EXPECT_LE(file.value[i], controls[i].max);
    }
}

// Saving the pose that was read must give the example back byte for byte:
// the camera line and all 18 control lines, in order, in the saved format.
TEST_P(ExampleFile, IsWhatSavingItsPoseWrites)
{
    PositionFile file = read();
    double values[NUM_CONTROLS];
    for (int i = 0; i < NUM_CONTROLS; ++i)
        values[i] = file.value[i];

    std::string saved = testing::TempDir() + "examples_test_" + GetParam().file;
    ASSERT_EQ(writePositionFile(saved.c_str(), file.camera, values, NUM_CONTROLS), SAVED);
    EXPECT_EQ(contentsOf(saved), contentsOf(examplePath(GetParam().file)));
    std::remove(saved.c_str());
}

std::string exampleName(const testing::TestParamInfo<ExamplePose>& info)
{
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleFile, testing::ValuesIn(EXAMPLES), exampleName);

}  // namespace
