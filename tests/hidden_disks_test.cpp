// The frames that leave out the hidden disks against the full stream, which
// draws every disk: both drawn in this process into an off-screen buffer,
// as the command line draws, and compared byte for byte. A long animated
// run with the balls in flight, in every draw mode and quality at two
// sizes, and stills of the sample poses and of cameras close enough for
// the near plane to cut the joint balls or the eye to sit inside one.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "export/reporter.h"
#include "draw/draw_settings.h"
#include "export/bitmap_capture.h"
#include "robot/animation_state.h"
#include "robot/robot_controls.h"
#include "app/robot_modeler.h"
#include "robot/robot_view.h"
#include "tests/support/png_pixels.h"
#include "tests/support/test_files.h"
#include "viewing/offscreen_context.h"

namespace {

typedef std::vector<unsigned char> Pixels;

struct Size {
    int width, height;
    int animatedFrames;
};

// The sanitizer build runs a quarter of the animation: the rasterising is
// Mesa's and the same in both builds, and the optimised build runs it all.
#ifdef MODELER_SHORT_PROOF
const int FRAME_DIVISOR = 4;
#else
const int FRAME_DIVISOR = 1;
#endif

const Size SIZES[] = {{340, 296, 400 / FRAME_DIVISOR}, {1920, 1080, 100 / FRAME_DIVISOR}};

struct ModeCase {
    const char* name;
    DrawMode mode;
};
const ModeCase MODES[] = {{"Normal", NORMAL}, {"Flat", FLAT}, {"Wireframe", WIREFRAME}};

struct QualityCase {
    const char* name;
    Quality quality;
};
const QualityCase QUALITIES[] = {{"High", HIGH}, {"Medium", MEDIUM}, {"Low", LOW}, {"Poor", POOR}};

// Cameras close to the left arm at rest: the shoulder ball is centred at
// (-1.1, 3.7, 0), the elbow 1.5 and the wrist 2.7 further along -x.
struct CloseCamera {
    const char* name;
    float elevation, azimuth, dolly;
    Vec3f lookAt;
};
const CloseCamera CLOSE_CAMERAS[] = {
    // The eye at (-1.3, 3.7, 0), inside the shoulder ball, looking out along the arm.
    {"eye inside the shoulder ball", 0.0f, -1.5707963f, -3.0f, Vec3f(-4.3f, 3.7f, 0.0f)},
    {"near plane through the elbow ball", 0.2f, 3.14159265f, -1.1f, Vec3f(-2.6f, 3.7f, 0.0f)},
    {"near plane through the wrist ball", 0.6f, 2.5f, -1.15f, Vec3f(-3.8f, 3.7f, 0.0f)},
    {"near plane through the knuckles", 0.2f, 3.14159265f, -1.0f, Vec3f(-4.2f, 3.7f, 0.0f)},
};

size_t litBytes(const Pixels& pixels)
{
    return pixels.size() - size_t(std::count(pixels.begin(), pixels.end(), 0));
}

// How many values a feedback render of one frame returns: a count of the
// geometry drawn, which leaving out disks must lower in the filled modes.
GLint feedbackValues(RobotView* view)
{
    static std::vector<GLfloat> buffer(size_t(1) << 23);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    view->draw();
    return glRenderMode(GL_RENDER);
}

// The robot's windows built hidden and an off-screen buffer of the size
// the case asks, made once per size; as the command line prepares its view.
class HiddenDisks {
public:
    static void show(const Size& size)
    {
        if (view == nullptr) {
            view = static_cast<RobotView*>(initRobotModeler(createRobotView, true)->view());
            app = ModelerApplication::Instance();
        }
        if (context == nullptr || view->w() != size.width || view->h() != size.height) {
            context.reset();
            context = std::make_unique<OffscreenContext>();
            view->size(size.width, size.height);
            std::string error;
            ASSERT_TRUE(context->open(size.width, size.height, error)) << error;
            // The first frame in a new context makes its set-up; the flat
            // and wireframe modes draw with the material it leaves.
            view->valid(0);
            view->context_valid(0);
            DrawSettings::instance()->setDrawMode(NORMAL);
            view->draw();
            view->markContextSetUp();
        }
        app->animating = false;
        view->camera = Camera();
        for (int i = 0; i < NUM_CONTROLS; ++i)
            app->SetControlValue(i, 0);
        for (JointRecord& joint : view->robot.joints)
            joint.velocity = 0;
        for (Ball& ball : view->robot.balls)
            ball = Ball{};
        view->robot.random = RandomSource();
    }

    static Pixels picture(bool leaveOut)
    {
        DrawSettings::instance()->leaveOutHiddenDisks = leaveOut;
        view->draw();
        Pixels pixels(size_t(view->w()) * view->h() * 3);
        glReadBuffer(GL_BACK);
        readFramePixels(view->w(), view->h(), pixels.data());
        DrawSettings::instance()->leaveOutHiddenDisks = true;
        return pixels;
    }

    static void use(const ModeCase& mode, const QualityCase& quality)
    {
        DrawSettings::instance()->setDrawMode(mode.mode);
        DrawSettings::instance()->setQuality(quality.quality);
    }

    static RobotView* view;
    static ModelerApplication* app;
    static std::unique_ptr<OffscreenContext> context;
};

RobotView* HiddenDisks::view = nullptr;
ModelerApplication* HiddenDisks::app = nullptr;
std::unique_ptr<OffscreenContext> HiddenDisks::context;

struct AnimatedCase {
    Size size;
    ModeCase mode;
    QualityCase quality;
};

std::string sizeName(const Size& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void PrintTo(const Size& size, std::ostream* out)
{
    *out << sizeName(size);
}

std::string caseName(const AnimatedCase& c)
{
    return sizeName(c.size) + "_" + c.mode.name + "_" + c.quality.name;
}

void PrintTo(const AnimatedCase& c, std::ostream* out)
{
    *out << caseName(c);
}

std::vector<AnimatedCase> animatedCases()
{
    std::vector<AnimatedCase> cases;
    for (const Size& size : SIZES)
        for (const ModeCase& mode : MODES)
            for (const QualityCase& quality : QUALITIES)
                cases.push_back({size, mode, quality});
    return cases;
}

class HiddenDisksAnimated : public testing::TestWithParam<AnimatedCase>, protected HiddenDisks {};

// Each frame is one animation step drawn twice from the same state: first
// the full stream, then, the state put back, the frame as the program
// draws it, which goes on from there.
TEST_P(HiddenDisksAnimated, EveryFrameMatchesTheFullStream)
{
    const AnimatedCase& c = GetParam();
    show(c.size);
    use(c.mode, c.quality);
    DrawSettings::instance()->leaveOutHiddenDisks = false;
    const GLint fullValues = feedbackValues(view);
    DrawSettings::instance()->leaveOutHiddenDisks = true;
    const GLint drawnValues = feedbackValues(view);
    ASSERT_GT(fullValues, 0) << "feedback overflow";
    if (c.mode.mode == WIREFRAME)
        EXPECT_EQ(drawnValues, fullValues) << "wireframe left something out";
    else
        EXPECT_LT(drawnValues, fullValues) << "no disk was left out";

    app->animating = true;
    int differingFrames = 0, firstDiffering = -1, ballFrames = 0;
    size_t mostPixels = 0;
    for (int frame = 0; frame < c.size.animatedFrames; ++frame) {
        const AnimationState before = {view->robot, app->GetPose()};
        const Pixels full = picture(false);
        view->robot = before.robot;
        app->SetPose(before.pose);
        const Pixels drawn = picture(true);
        ASSERT_GT(litBytes(full), 0u) << "frame " << frame << " shows nothing";
        const size_t pixels = differingPixels(drawn, full);
        if (pixels != 0) {
            for (size_t i = 0; i + 2 < full.size(); i += 3)
                if (!std::equal(&full[i], &full[i] + 3, &drawn[i]))
                    fprintf(stderr, "DEBUG frame %d pixel x=%zu y=%zu full %d %d %d drawn %d %d %d\n", frame, (i/3) % view->w(), (i/3)/view->w(), full[i], full[i+1], full[i+2], drawn[i], drawn[i+1], drawn[i+2]);
            ++differingFrames;
            mostPixels = std::max(mostPixels, pixels);
            if (firstDiffering < 0)
                firstDiffering = frame;
        }
        for (const Ball& ball : view->robot.balls)
            if (ball.active) {
                ++ballFrames;
                break;
            }
    }
    app->animating = false;
    EXPECT_EQ(differingFrames, 0) << "first at frame " << firstDiffering << ", at most "
                                  << mostPixels << " pixels a frame";
    EXPECT_GT(ballFrames, 0) << "no ball in flight: the frames test the robot alone";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HiddenDisksAnimated, testing::ValuesIn(animatedCases()),
    [](const testing::TestParamInfo<AnimatedCase>& info) { return caseName(info.param); });

class HiddenDisksStill : public testing::TestWithParam<Size>, protected HiddenDisks {
protected:
    // Every mode and quality of the scene as it stands.
    static void expectStillsMatch(const std::string& scene)
    {
        for (const ModeCase& mode : MODES)
            for (const QualityCase& quality : QUALITIES) {
                SCOPED_TRACE(scene + ", " + mode.name + ", " + quality.name);
                use(mode, quality);
                const Pixels full = picture(false);
                ASSERT_GT(litBytes(full), 0u) << "the scene shows nothing";
                EXPECT_EQ(differingPixels(picture(true), full), 0u);
            }
    }
};

TEST_P(HiddenDisksStill, SamplePosesMatchTheFullStream)
{
    show(GetParam());
    int poses = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "/examples")) {
        if (entry.path().extension() != ".pos")
            continue;
        show(GetParam());
        StandardErrorReporter standardError;
        ASSERT_TRUE(ModelerApplication::Instance()->windows->files().openPositionFileFrom(
            entry.path().c_str(), standardError));
        expectStillsMatch(entry.path().filename().string());
        ++poses;
    }
    EXPECT_GT(poses, 0) << "no sample pose in examples/";
}

// Where the guard matters: a ball the near plane cuts shows its inside,
// and the disks in it with it.
TEST_P(HiddenDisksStill, CloseCamerasMatchTheFullStream)
{
    for (const CloseCamera& camera : CLOSE_CAMERAS) {
        show(GetParam());
        view->camera.setElevation(camera.elevation);
        view->camera.setAzimuth(camera.azimuth);
        view->camera.setDolly(camera.dolly);
        view->camera.setLookAt(camera.lookAt);
        expectStillsMatch(camera.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HiddenDisksStill, testing::Values(SIZES[0], SIZES[1]),
                         [](const testing::TestParamInfo<Size>& info) {
                             return sizeName(info.param);
                         });

}  // namespace
