#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/gl.h>
#include <GL/glu.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "batch/broken_pipes.h"
#include "draw/shapes_hidden.h"
#include "robot/control_parts.h"
#include "robot/pose_line.h"
#include "robot/robot_controls.h"
#include "robot/robot_view.h"
#include "tests/support/drawn_robot_test.h"
#include "tests/support/gl_window.h"
#include "viewing/picking.h"

namespace {

const double S45 = std::sqrt(0.5);

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// An image read back from the view's back buffer, rows from the bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    Pixel at(int x, int y) const
    {
        const unsigned char* p = &rgb[3 * (y * width + x)];
        return {p[0], p[1], p[2]};
    }
};

bool isCyan(const Pixel& p)
{
    return p.b > 100 && p.g > 100 && p.r < 80;
}

void expectNear(const Vec3d& actual, const Vec3d& expected)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "component " << i;
}

class RobotViewTest : public DrawnRobotTest {
protected:
    void SetUp() override
    {
        DrawnRobotTest::SetUp();
        processEvents();
    }

    void draw()
    {
        view->make_current();
        view->draw();
    }

    Image readImage()
    {
        Image image;
        image.width = view->w();
        image.height = view->h();
        image.rgb.resize(3 * image.width * image.height);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return image;
    }

    // The picking press at (x, y), rows from the top, and the frame in
    // pick colours it rendered: the back buffer holds it until the view
    // draws again. The press leaves its pick in pickState.
    Image pickAt(int x, int y)
    {
        view->pickAt(x, y);
        return readImage();
    }

    // Where a world point lands in the last frame's pixels, rows from the
    // bottom; the camera is in the projection matrix.
    void project(const Vec3d& p, int& x, int& y)
    {
        view->make_current();
        GLdouble projection[16], winX, winY, winZ;
        const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(p[0], p[1], p[2], identity, projection, viewport, &winX, &winY, &winZ);
        x = int(winX);
        y = int(winY);
    }

    void sendMouse(int event, int x, int y, int button)
    {
        Fl::e_x = x;
        Fl::e_y = y;
        Fl::e_keysym = FL_Button + button;
        Fl::e_state = event == FL_RELEASE ? 0 : FL_BUTTON(button);
        view->handle(event);
    }

    std::vector<double> controlValues()
    {
        std::vector<double> values;
        for (int i = 0; i < NUM_CONTROLS; ++i)
            values.push_back(app->GetControlValue(i));
        return values;
    }
};

// ---------------------------------------------------------------------------
// Captures
// ---------------------------------------------------------------------------

struct SphereCase {
    int part;
    Vec3d center;
    double radius;
};

// Default pose: the trunk's pivot 2 up, the head 2 above that and lifted
// 0.5, the shoulders 1.1 out and 1.7 up, the upper arms 1.5 and the
// forearms 1.2 long, straight out sideways.
const SphereCase DEFAULT_SPHERES[] = {
    {0, Vec3d(0, 2, 0), 0.5},       {3, Vec3d(0, 4.5, 0), 0.5},
    {1, Vec3d(-1.1, 3.7, 0), 0.25}, {2, Vec3d(1.1, 3.7, 0), 0.25},
    {4, Vec3d(-2.6, 3.7, 0), 0.25}, {5, Vec3d(2.6, 3.7, 0), 0.25},
    {6, Vec3d(-3.8, 3.7, 0), 0.25}, {7, Vec3d(3.8, 3.7, 0), 0.25},
};

struct JointCase {
    int control;
    Vec3d axis;
    Vec3d root;
    int mountPart, childPart;
};

// The arms are turned a quarter about y first: the left arm's local x
// becomes +z and its local z -x; the right arm's local x -z, local z +x.
const JointCase DEFAULT_JOINTS[] = {
    {0, Vec3d(0, 1, 0), Vec3d(0, 2, 0), 0, 1},
    {1, Vec3d(1, 0, 0), Vec3d(0, 2, 0), 0, 1},
    {2, Vec3d(0, 0, 1), Vec3d(0, 2, 0), 0, 1},
    {3, Vec3d(0, 1, 0), Vec3d(0, 4, 0), 0, 3},
    {4, Vec3d(1, 0, 0), Vec3d(0, 4, 0), 0, 3},
    {5, Vec3d(0, 0, 1), Vec3d(0, 4, 0), 0, 3},
    {6, Vec3d(0, 1, 0), Vec3d(-1.1, 3.7, 0), 1, 4},
    {7, Vec3d(0, 0, 1), Vec3d(-1.1, 3.7, 0), 1, 4},
    {8, Vec3d(1, 0, 0), Vec3d(-1.1, 3.7, 0), 1, 4},
    {9, Vec3d(0, 1, 0), Vec3d(1.1, 3.7, 0), 2, 5},
    {10, Vec3d(0, 0, -1), Vec3d(1.1, 3.7, 0), 2, 5},
    {11, Vec3d(-1, 0, 0), Vec3d(1.1, 3.7, 0), 2, 5},
    {12, Vec3d(0, 0, 1), Vec3d(-2.6, 3.7, 0), 4, 6},
    {13, Vec3d(0, 0, -1), Vec3d(2.6, 3.7, 0), 5, 7},
};

TEST_F(RobotViewTest, DefaultPoseCapturesTheHandComputedSpheresAndJoints)
{
    draw();
    for (const SphereCase& c : DEFAULT_SPHERES) {
        SCOPED_TRACE(testing::Message() << "part " << c.part);
        expectNear(view->robot.parts[c.part].center, c.center);
        EXPECT_EQ(view->robot.parts[c.part].radius, c.radius);
    }
    for (const JointCase& c : DEFAULT_JOINTS) {
        SCOPED_TRACE(testing::Message() << "joint " << c.control);
        const JointRecord& j = view->robot.joints[c.control];
        EXPECT_TRUE(j.inUse);
        expectNear(j.axis, c.axis);
        expectNear(j.root, c.root);
        EXPECT_EQ(j.mountPart, c.mountPart);
        EXPECT_EQ(j.childPart, c.childPart);
        EXPECT_EQ(j.min, controls[c.control].min);
        EXPECT_EQ(j.max, controls[c.control].max);
        EXPECT_EQ(j.value, 0);
    }
}

// The links follow the joints the draw records: a part claims just the
// joints recorded with it as a child, it hangs from the part they are
// mounted on, and every part but the torso reaches the torso that way.
TEST_F(RobotViewTest, LinksAndClaimsFollowTheRecordedJoints)
{
    for (int drawing = 0; drawing < 3; ++drawing) {
        draw();
        EXPECT_EQ(view->robot.parts[TORSO].parent, nullptr);
        for (int p = 0; p < NUM_PARTS; ++p) {
            SCOPED_TRACE(testing::Message() << "part " << p << ", draw " << drawing);
            const BodyPart& part = view->robot.parts[p];
            for (int k = 0; k < NUM_JOINTS; ++k) {
                if (!part.claims[k])
                    continue;
                EXPECT_TRUE(view->robot.joints[k].inUse) << "joint " << k;
                EXPECT_EQ(part.parent, &view->robot.parts[view->robot.joints[k].mountPart]) << "joint " << k;
            }
            const BodyPart* up = &part;
            for (int step = 0; up != nullptr && up != &view->robot.parts[TORSO] && step < NUM_PARTS; ++step)
                up = up->parent;
            EXPECT_EQ(up, &view->robot.parts[TORSO]);
        }
        for (int k = 0; k < NUM_JOINTS; ++k) {
            if (view->robot.joints[k].inUse) {
                EXPECT_TRUE(view->robot.parts[view->robot.joints[k].childPart].claims[k]) << "joint " << k;
            }
        }
    }
}

// A control the draw records no joint for is never stepped by the
// animation, so it must move no collision sphere either.
TEST_F(RobotViewTest, ControlsWithoutAJointMoveNoSphere)
{
    draw();
    BodyPart before[NUM_PARTS];
    std::copy(view->robot.parts, view->robot.parts + NUM_PARTS, before);
    int unused = 0;
    for (int k = 0; k < NUM_CONTROLS; ++k) {
        if (view->robot.joints[k].inUse)
            continue;
        ++unused;
        SCOPED_TRACE(testing::Message() << "control " << k);
        app->SetControlValue(k, controls[k].max != 0 ? controls[k].max : controls[k].min);
        draw();
        for (int p = 0; p < NUM_PARTS; ++p)
            expectNear(view->robot.parts[p].center, before[p].center);
        EXPECT_FALSE(view->robot.joints[k].inUse) << "control " << k;
        app->SetControlValue(k, 0);
    }
    EXPECT_GT(unused, 0);  // the claws' controls
}

struct PoseCase {
    int control;
    double value;
    int part;
    Vec3d center;
};

TEST_F(RobotViewTest, PosedJointMovesTheCentresItCarries)
{
    const PoseCase cases[] = {
        // A quarter twist about y turns -x into +z.
        {0, 90, 1, Vec3d(0, 3.7, 1.1)},
        {0, 90, 7, Vec3d(0, 3.7, -3.8)},
        {0, 90, 3, Vec3d(0, 4.5, 0)},
        // Leaning 45 degrees about z at the pivot.
        {2, 45, 1, Vec3d(-2.8 * S45, 2 + 0.6 * S45, 0)},
        {2, 45, 3, Vec3d(-2.5 * S45, 2 + 2.5 * S45, 0)},
        // Bowing the head forward about x at the neck.
        {4, 45, 3, Vec3d(0, 4 + 0.5 * S45, 0.5 * S45)},
        // Left Shoulder X swings the arm forward, Right Shoulder Y down.
        {6, 90, 4, Vec3d(-1.1, 3.7, 1.5)},
        {6, 90, 6, Vec3d(-1.1, 3.7, 2.7)},
        {10, 90, 5, Vec3d(1.1, 2.2, 0)},
        // The elbow lifts the forearm; the elbow itself stays.
        {12, -90, 6, Vec3d(-2.6, 4.9, 0)},
        {12, -90, 4, Vec3d(-2.6, 3.7, 0)},
        {13, -90, 7, Vec3d(2.6, 4.9, 0)},
        // Joints of one side leave the other side alone.
        {12, -90, 7, Vec3d(3.8, 3.7, 0)},
        // Claw controls move no captured centre.
        {14, 90, 6, Vec3d(-3.8, 3.7, 0)},
        {15, 120, 6, Vec3d(-3.8, 3.7, 0)},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.control << " at " << c.value
                                        << ", part " << c.part);
        app->SetControlValue(c.control, c.value);
        draw();
        expectNear(view->robot.parts[c.part].center, c.center);
        app->SetControlValue(c.control, 0);
    }
}

TEST_F(RobotViewTest, PoseIsCapturedAsTheJointValue)
{
    app->SetControlValue(7, -33.5);
    draw();
    EXPECT_EQ(view->robot.joints[7].value, -33.5);
    // The left arm's frame turns with Shoulder X, so Shoulder Y's axis does.
    app->SetControlValue(6, 90);
    draw();
    expectNear(view->robot.joints[7].axis, Vec3d(1, 0, 0));
}

TEST_F(RobotViewTest, PushChangesVelocitiesButNoControl)
{
    app->SetControlValue(12, -20);
    draw();
    std::vector<double> before = controlValues();
    double velocity = view->robot.joints[12].velocity;
    view->robot.pushPart(6, Vec3d(0, -0.25, 0));
    EXPECT_NE(view->robot.joints[12].velocity, velocity);
    EXPECT_EQ(controlValues(), before);
    view->robot.joints[12].velocity = velocity;
}

// ---------------------------------------------------------------------------
// Picking
// ---------------------------------------------------------------------------

struct PickCase {
    const char* name;
    BodyPartIndex part;
    Vec3d point;
};

// A point inside each body part in the default pose.
const PickCase PICK_POINTS[] = {
    {"trunk", TORSO, Vec3d(0, 3, 0)},
    {"head", HEAD, Vec3d(0, 4.5, 0)},
    {"left upper arm", LEFT_UPPER_ARM, Vec3d(-1.85, 3.7, 0)},
    {"right upper arm", RIGHT_UPPER_ARM, Vec3d(1.85, 3.7, 0)},
    {"left forearm", LEFT_FOREARM, Vec3d(-3.2, 3.7, 0)},
    {"right forearm", RIGHT_FOREARM, Vec3d(3.2, 3.7, 0)},
    {"left claw", LEFT_CLAW, Vec3d(-3.8, 3.7, 0)},
    {"right claw", RIGHT_CLAW, Vec3d(3.8, 3.7, 0)},
};

// The colour the control parts table gives the part.
Pixel colorOf(BodyPartIndex part)
{
    PickColor color = pickColorOf(part);
    return {color.code[RED_CHANNEL], color.code[GREEN_CHANNEL], color.code[BLUE_CHANNEL]};
}

// A channel's code as the control it picks, -1 for none.
int pickedControl(int code)
{
    return code == NO_CONTROL ? -1 : code;
}

TEST_F(RobotViewTest, PickRenderShowsEachPartInItsColourOnWhite)
{
    // A press on the background, the bottom left corner: it picks nothing.
    resetPicks(pickState);
    Image image = pickAt(2, view->h() - 1 - 2);
    EXPECT_FALSE(anyPicked(pickState));
    for (const PickCase& c : PICK_POINTS) {
        int x, y;
        project(c.point, x, y);
        EXPECT_EQ(image.at(x, y), colorOf(c.part)) << c.name << " at " << x << ", " << y;
    }
    EXPECT_EQ(image.at(2, 2), (Pixel{255, 255, 255}));

    // A press on each part picks the controls its colour names.
    for (const PickCase& c : PICK_POINTS) {
        int x, y;
        project(c.point, x, y);
        resetPicks(pickState);
        pickAt(x, view->h() - 1 - y);
        EXPECT_EQ(pickState.pickedControl[0], pickedControl(colorOf(c.part).r)) << c.name;
        EXPECT_EQ(pickState.pickedControl[1], pickedControl(colorOf(c.part).g)) << c.name;
        EXPECT_EQ(pickState.pickedControl[2], pickedControl(colorOf(c.part).b)) << c.name;
    }
    resetPicks(pickState);

    // Unlit and flat: nothing but the background and the eight colours.
    std::map<std::string, int> others;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Pixel p = image.at(x, y);
            bool known = p == Pixel{255, 255, 255};
            for (const PickCase& c : PICK_POINTS)
                known = known || p == colorOf(c.part);
            if (!known)
                ++others[testing::PrintToString(p)];
        }
    }
    EXPECT_TRUE(others.empty()) << testing::PrintToString(others);
}

struct DragCase {
    const char* what;
    Vec3d press;
    int button;
    std::map<int, double> changed;  // control -> value after the drag
};

TEST_F(RobotViewTest, DragOnAPartEditsTheControlsItsColourNames)
{
    const DragCase cases[] = {
        {"trunk, left button", Vec3d(0, 3, 0), 1, {{0, 10}, {1, 5}}},
        {"trunk, middle button", Vec3d(0, 3, 0), 2, {{0, 10}, {1, 5}}},
        {"trunk, right button", Vec3d(0, 3, 0), 3, {{1, 10}, {2, 5}}},
        {"left upper arm, left button", Vec3d(-1.85, 3.7, 0), 1, {{6, 10}, {7, 5}}},
        {"left upper arm, right button", Vec3d(-1.85, 3.7, 0), 3, {{7, 10}}},
        {"right claw, left button", Vec3d(3.8, 3.7, 0), 1, {{17, 10}, {16, 5}}},
        {"background", Vec3d(0, -3, 0), 1, {}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < NUM_CONTROLS; ++i)
            app->SetControlValue(i, 0);
        draw();
        int x, row;
        project(c.press, x, row);
        int y = view->h() - 1 - row;

        sendMouse(FL_PUSH, x, y, c.button);
        sendMouse(FL_DRAG, x + 7, y + 3, c.button);
        sendMouse(FL_DRAG, x + 20, y + 10, c.button);
        testing::internal::CaptureStdout();
        sendMouse(FL_RELEASE, x + 20, y + 10, c.button);
        std::string printed = testing::internal::GetCapturedStdout();

        std::string expected = "{";
        for (int i = 0; i < NUM_CONTROLS; ++i) {
            double value = c.changed.count(i) ? c.changed.at(i) : 0.0;
            EXPECT_EQ(app->GetControlValue(i), value) << "control " << i;
            expected += std::to_string(int(value)) + ", ";
        }
        EXPECT_EQ(printed, expected + "}\n");
        processEvents();
    }
}

// Standard output is a pipe whose reader has gone, as under "| head -c 10"
// after its ten bytes. In a child process set up as the program's entry
// sets itself up, releases print into it; the lines are lost, but the
// child goes on to its normal end and says nothing on standard error.
TEST_F(RobotViewTest, PoseLinesIntoAClosedPipeAreLostButTheProgramGoesOn)
{
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ignoreBrokenPipes();
        int output[2];
        if (pipe(output) != 0)
            _exit(3);
        close(output[0]);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        for (int i = 0; i < 3; ++i)
            sendMouse(FL_RELEASE, 5, 5, FL_LEFT_MOUSE);
        _exit(0);
    }
    close(errors[1]);
    std::string complaints;
    char buffer[256];
    ssize_t count;
    while ((count = read(errors[0], buffer, sizeof buffer)) > 0)
        complaints.append(buffer, size_t(count));
    close(errors[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(complaints, "");
}

// A quick drag on the trunk whose last motion never arrived: the release,
// 50 pixels right of the press, still turns the torso by 25 degrees, and
// the pose line it prints says so.
TEST_F(RobotViewTest, AQuickDragEndsWhereTheReleaseIs)
{
    draw();
    int x, row;
    project(Vec3d(0, 3, 0), x, row);
    int y = view->h() - 1 - row;

    sendMouse(FL_PUSH, x, y, FL_LEFT_MOUSE);
    sendMouse(FL_DRAG, x + 12, y, FL_LEFT_MOUSE);
    testing::internal::CaptureStdout();
    sendMouse(FL_RELEASE, x + 50, y, FL_LEFT_MOUSE);
    std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(app->GetControlValue(0), 25.0);
    EXPECT_EQ(app->GetControlValue(1), 0.0);
    double pose[NUM_CONTROLS] = {25};
    EXPECT_EQ(printed, formatPoseLine(pose));
    processEvents();
}

TEST_F(RobotViewTest, AfterAPickTheLitImageReturns)
{
    draw();
    int x, row;
    project(Vec3d(0, 3, 0), x, row);
    sendMouse(FL_PUSH, x, view->h() - 1 - row, 1);
    testing::internal::CaptureStdout();
    sendMouse(FL_RELEASE, x, view->h() - 1 - row, 1);
    testing::internal::GetCapturedStdout();

    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2], 0);

    draw();
    Image image = readImage();
    EXPECT_EQ(image.at(2, 2), (Pixel{0, 0, 0}));
    Pixel trunk = image.at(x, row);
    // Lit yellow: bright red and green, little blue.
    EXPECT_GT(trunk.r, 100) << trunk;
    EXPECT_GT(trunk.g, 60) << trunk;
    EXPECT_LT(trunk.b, trunk.g) << trunk;
}

// ---------------------------------------------------------------------------
// Animation in the view
// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------
// Nodes the joints announce
// ---------------------------------------------------------------------------

// The tree of nodes a draw announces, each with its parent; draws nothing.
class NodeTree : public ShapesHidden {
public:
    void beginNode(const std::string& name) override
    {
        parentOf[name] = open.empty() ? "" : open.back();
        open.push_back(name);
    }
    void matrixPushed() override { marks.push_back(open.size()); }
    void matrixPopped() override
    {
        open.resize(marks.back());
        marks.pop_back();
    }

    std::map<std::string, std::string> parentOf;
    std::vector<std::string> open;
    std::vector<size_t> marks;
};

struct NodeParentCase {
    const char* node;
    const char* parent;
};

// The chain from the torso out to the fingers; each side's arm starts
// from the torso again, not from the other arm.
const NodeParentCase NODE_PARENTS[] = {
    {"Torso Twist", ""},
    {"Torso Bend", "Torso Twist"},
    {"Torso Lean", "Torso Bend"},
    {"Head Bow", "Torso Lean"},
    {"Head Lean", "Head Bow"},
    {"Head Turn", "Head Lean"},
    {"Left Shoulder X", "Torso Lean"},
    {"Left Shoulder Y", "Left Shoulder X"},
    {"Left Arm Twist", "Left Shoulder Y"},
    {"Left Elbow", "Left Arm Twist"},
    {"Left Claw Twist", "Left Elbow"},
    {"Left Claw Open 1", "Left Claw Twist"},
    {"Left Claw Open 2", "Left Claw Open 1"},
    {"Left Claw Open 3", "Left Claw Twist"},
    {"Left Claw Open 16", "Left Claw Open 15"},
    {"Right Shoulder X", "Torso Lean"},
    {"Right Elbow", "Right Arm Twist"},
    {"Right Claw Open 15", "Right Claw Twist"},
};

TEST_F(RobotViewTest, JointsAnnounceTheRobotsTreeOfNodesNamedAfterTheirControls)
{
    NodeTree tree;
    {
        TargetInUse use(tree);
        draw();
    }
    EXPECT_TRUE(tree.marks.empty()) << "a push without its pop";
    for (const NodeParentCase& c : NODE_PARENTS) {
        SCOPED_TRACE(c.node);
        ASSERT_EQ(tree.parentOf.count(c.node), 1u);
        EXPECT_EQ(tree.parentOf[c.node], c.parent);
    }
    // Every control names a node; the claws' opening turns 16 parts each.
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        const std::string name = controls[i].name;
        const bool several = i == LEFT_CLAW_OPEN || i == RIGHT_CLAW_OPEN;
        EXPECT_EQ(tree.parentOf.count(several ? name + " 16" : name), 1u) << name;
        EXPECT_EQ(tree.parentOf.count(name + " 17"), 0u) << name;
    }
    EXPECT_EQ(tree.parentOf.size(), size_t(NUM_CONTROLS - 2 + 2 * 16));
}

TEST_F(RobotViewTest, DrawWithoutAnimationStepsNothing)
{
    draw();
    view->robot.joints[6].velocity = 4;
    std::vector<double> before = controlValues();
    RandomSource unused = view->robot.random;
    draw();
    draw();
    EXPECT_EQ(controlValues(), before);
    EXPECT_EQ(view->robot.random.next(), unused.next());
    for (const Ball& ball : view->robot.balls)
        EXPECT_FALSE(ball.active);
    view->robot.joints[6].velocity = 0;
}

TEST_F(RobotViewTest, AnimatedDrawStepsJointsButNeverTheClaws)
{
    app->SetControlValue(14, 30);
    app->animating = true;
    for (int i = 0; i < 20; ++i)
        draw();
    app->animating = false;

    std::vector<double> values = controlValues();
    bool moved = false;
    for (int i = 0; i < 14; ++i) {
        moved = moved || values[i] != 0;
        EXPECT_GE(values[i], controls[i].min) << "control " << i;
        EXPECT_LE(values[i], controls[i].max) << "control " << i;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(values[14], 30);
    EXPECT_EQ(values[15], 0);
    EXPECT_EQ(values[16], 0);
    EXPECT_EQ(values[17], 0);
    for (int k = 0; k < NUM_JOINTS; ++k)
        view->robot.joints[k].velocity = 0;
    for (Ball& ball : view->robot.balls)
        ball.active = false;
}

TEST_F(RobotViewTest, ThrownBallAppearsOnlyFromTheNextStepWhereItCollides)
{
    draw();
    // Ball 0 thrown from in front of the robot, 2 up; balls 1 and 2 not.
    for (int r : {0, 90, 16383, 16383, 0, 5, 1, 1, 1, 1})
        view->robot.random.feed(r);
    app->animating = true;
    draw();
    const Ball thrown = view->robot.balls[0];
    ASSERT_TRUE(thrown.active);
    EXPECT_FALSE(view->robot.balls[1].active);
    EXPECT_FALSE(view->robot.balls[2].active);
    expectNear(thrown.position, Vec3d(10 * std::cos(90 * 6.28 / 360), 16383 / 32767.0 * 4,
                                      10 * std::sin(90 * 6.28 / 360)));
    Image first = readImage();
    int cyan = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            cyan += isCyan(first.at(x, y));
    EXPECT_EQ(cyan, 0);

    draw();
    app->animating = false;
    const Ball& moved = view->robot.balls[0];
    expectNear(moved.position, Vec3d(thrown.position[0] + thrown.velocity[0],
                                      thrown.position[1] + thrown.velocity[1],
                                      thrown.position[2] + thrown.velocity[2]));
    Image second = readImage();
    int x, y;
    project(moved.position, x, y);
    EXPECT_TRUE(isCyan(second.at(x, y))) << second.at(x, y);
    // Drawn 2 higher, the ball (radius 1) would not cover these points.
    project(moved.position - Vec3d(0, 0.8, 0), x, y);
    EXPECT_TRUE(isCyan(second.at(x, y))) << second.at(x, y);

    for (Ball& ball : view->robot.balls)
        ball.active = false;
    for (int k = 0; k < NUM_JOINTS; ++k)
        view->robot.joints[k].velocity = 0;
}

}  // namespace
