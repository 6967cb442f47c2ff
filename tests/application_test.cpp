#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "tests/support/gl_window.h"
#include "viewing/modeler_view.h"
#include "tests/support/plain_view.h"

namespace {

// A view that tells when it is destroyed.
bool countedViewAlive = false;
struct CountedView : ModelerView {
    CountedView(int x, int y, int w, int h, const char* label) : ModelerView(x, y, w, h, label)
    {
        countedViewAlive = true;
    }
    ~CountedView() override { countedViewAlive = false; }
};

ModelerView* makeCountedView(int x, int y, int w, int h, const char* label)
{
    return new CountedView(x, y, w, h, label);
}

// A bare view that counts its draws. Given slow frames, it takes one and a
// half periods of the timer over each tick's frame, as on a machine too slow for it,
// notes how many rounds the event loop had made when each began, and stops
// the animation after the last.
int plainViewDraws = 0;
int slowFramesLeft = 0;
int loopRounds = 0;
std::vector<int> loopRoundsAtFrames;
struct DrawCountingView : ModelerView {
    using ModelerView::ModelerView;
    void draw() override
    {
        ++plainViewDraws;
        // Only the ticks' frames, which redraw the whole view: other test
        // programs' windows on the same X server can uncover this one, and
        // the toolkit then draws it for the exposure, from any pass.
        if (slowFramesLeft > 0 && (damage() & FL_DAMAGE_ALL)) {
            loopRoundsAtFrames.push_back(loopRounds);
            std::this_thread::sleep_for(std::chrono::duration<double>(1.5 * TIMER_PERIOD));
            if (--slowFramesLeft == 0)
                ModelerApplication::Instance()->animating = false;
        }
        ModelerView::draw();
    }
};

// What the application asked of the model factory.
struct FactoryCall {
    int calls = 0;
    int x = -1, y = -1, w = -1, h = -1;
    const char* label = "not called";
    ModelerView* made = nullptr;
};
FactoryCall factoryCall;

ModelerView* makePlainView(int x, int y, int w, int h, const char* label)
{
    factoryCall.calls++;
    factoryCall.x = x;
    factoryCall.y = y;
    factoryCall.w = w;
    factoryCall.h = h;
    factoryCall.label = label;
    factoryCall.made = new DrawCountingView(x, y, w, h, label);
    return factoryCall.made;
}

// Rows 11 and 12 carry the robot's ranges for the clamp cases. The initial
// values differ from row to row and include fractions, so a mixed-up or
// rounded start value shows.
ControlSpec testControls[] = {
    {"Zero", -90, 90, 1, 0},           {"One", -90, 90, 1, 1.5f},
    {"Two", -90, 90, 5, 2.25f},        {"Three", -90, 90, 1, -3},
    {"Four", 0, 180, 1, 4},            {"Five", -45, 45, 0.5f, 5.5f},
    {"Six", -90, 125, 1, 6},           {"Seven", -90, 90, 1, -7.75f},
    {"Eight", 0, 180, 1, 8},           {"Nine", -125, 90, 1, 9},
    {"Ten", -90, 90, 1, 10},           {"Right Arm Twist", -180, 0, 1, -11},
    {"Left Elbow", -135, 10, 1, -12},
};
const int TEST_CONTROL_COUNT = sizeof(testControls) / sizeof(testControls[0]);

}  // namespace

// Outside the anonymous namespace: the application befriends this name.
class ModelerApplicationTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        app = ModelerApplication::Instance();
        app->Init(makePlainView, testControls, TEST_CONTROL_COUNT);
        for (int i = 0; i < TEST_CONTROL_COUNT; ++i)
            valuesAfterInit.push_back(app->GetControlValue(i));
        animatingAfterInit = app->IsAnimating();
        app->windows->show();
        showAndWait(app->windows->view());
    }

    void SetUp() override
    {
        app->animating = false;
        settle();
    }

    static void settle()
    {
        forgetDamage(app->windows->controlsWindow());
        forgetDamage(app->windows->view());
    }

    // A second application beside the singleton, for its lifetime alone.
    static ModelerApplication* newApplication() { return new ModelerApplication(); }

    // When the tick being handled was due.
    static TickCadence& cadence() { return app->tickCadence; }

    static ModelerApplication* app;
    static std::vector<double> valuesAfterInit;
    static bool animatingAfterInit;
};

ModelerApplication* ModelerApplicationTest::app = nullptr;
std::vector<double> ModelerApplicationTest::valuesAfterInit;
bool ModelerApplicationTest::animatingAfterInit = true;

// Death-test suites run first, so the child sees a singleton no Init touched.
TEST(ModelerApplicationDeathTest, RunBeforeInitPrintsTheErrorAndReturnsMinusOne)
{
    EXPECT_EXIT(
        {
            ModelerApplication* fresh = ModelerApplication::Instance();
            const bool refused = fresh->GetNumControls() == -1 && fresh->Run() == -1;
            std::exit(refused && Fl::first_window() == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "^ERROR: ModelerApplication must be initialized before Run\\(\\)!\n$");
}

TEST_F(ModelerApplicationTest, InitInstallsTheFactoryViewAsTheModelWindowsOnlyChild)
{
    Fl_Window* modelWindow = app->windows->modelWindow();
    EXPECT_EQ(factoryCall.calls, 1);
    EXPECT_EQ(factoryCall.x, 0);
    EXPECT_EQ(factoryCall.y, 0);
    EXPECT_EQ(factoryCall.w, 340);
    EXPECT_EQ(factoryCall.h, 296);
    EXPECT_EQ(factoryCall.label, nullptr);

    ASSERT_EQ(modelWindow->children(), 1);
    EXPECT_EQ(modelWindow->child(0), factoryCall.made);
    EXPECT_EQ(app->windows->view(), factoryCall.made);
    EXPECT_EQ(modelWindow->resizable(), factoryCall.made);
    EXPECT_EQ(factoryCall.made->parent(), modelWindow);
    EXPECT_EQ(Fl_Group::current(), nullptr) << "Init left a group open";
}

TEST_F(ModelerApplicationTest, InitBuildsOneHiddenLabelAndSliderPerControlInThePack)
{
    EXPECT_EQ(app->GetNumControls(), TEST_CONTROL_COUNT);
    EXPECT_FALSE(animatingAfterInit);

    Fl_Pack* pack = app->windows->pack();
    Fl_Browser* browser = app->windows->browser();
    ASSERT_EQ(pack->children(), 2 * TEST_CONTROL_COUNT);
    ASSERT_EQ(browser->size(), TEST_CONTROL_COUNT);
    for (int i = 0; i < TEST_CONTROL_COUNT; ++i) {
        SCOPED_TRACE(testControls[i].name);
        const ControlSpec& spec = testControls[i];
        EXPECT_STREQ(browser->text(i + 1), spec.name);
        EXPECT_EQ(browser->data(i + 1), nullptr);

        Fl_Box* box = app->labelBoxes[i];
        EXPECT_EQ(pack->child(2 * i), box);
        // By pointer: the label is the table's own name.
        EXPECT_EQ(box->label(), spec.name);
        EXPECT_EQ(box->labelsize(), 10);
        EXPECT_EQ(box->box(), FL_FLAT_BOX);
        EXPECT_EQ(box->w(), 225);
        EXPECT_EQ(box->h(), 20);
        EXPECT_FALSE(box->visible());

        Fl_Value_Slider* slider = app->sliders[i];
        EXPECT_EQ(pack->child(2 * i + 1), slider);
        EXPECT_EQ(slider->label(), nullptr);
        EXPECT_EQ(slider->type(), FL_HOR_SLIDER);
        EXPECT_EQ(slider->minimum(), spec.min);
        EXPECT_EQ(slider->maximum(), spec.max);
        EXPECT_DOUBLE_EQ(slider->step(), spec.step);
        EXPECT_EQ(slider->callback(), &ModelerApplication::SliderCallback);
        EXPECT_EQ(slider->user_data(), nullptr);
        // Changed while dragged, and once more on the release that ends it.
        EXPECT_EQ(slider->when(), FL_WHEN_CHANGED | FL_WHEN_RELEASE);
        EXPECT_EQ(slider->w(), 225);
        EXPECT_EQ(slider->h(), 20);
        EXPECT_FALSE(slider->visible());

        EXPECT_EQ(valuesAfterInit[i], double(spec.value));
    }
}

struct ClampCase {
    int control;
    double value;
    double expected;
};

const ClampCase CLAMP_CASES[] = {
    {11, 30.0, 0.0},       // "Right Arm Twist" stops at its maximum
    {11, -180.0, -180.0},  // a bound itself is inside
    {12, -200.0, -135.0},  // "Left Elbow" stops at its minimum
    {12, 10.5, 10.0},
    {3, 12.5, 12.5},       // step 1, yet not snapped
    {2, 7.3, 7.3},         // step 5, yet not snapped
};

TEST_F(ModelerApplicationTest, SetControlValueClampsToTheRangeWithoutSnappingOrRedrawing)
{
    for (const ClampCase& c : CLAMP_CASES) {
        SCOPED_TRACE(testing::Message() << "control " << c.control << " set to " << c.value);
        app->SetControlValue(c.control, c.value);
        EXPECT_EQ(app->GetControlValue(c.control), c.expected);
        EXPECT_EQ(app->sliders[c.control]->value(), c.expected);
    }
    // Neither a redraw of the view nor the slider's callback.
    EXPECT_EQ(app->windows->view()->damage(), 0);
}

// The pose is the application's: the sliders show it, and a pose given
// back comes out as it went in, a negative elevation too.
TEST_F(ModelerApplicationTest, APoseSetIsTheOneGotAndTheSlidersShowIt)
{
    Pose pose = app->GetPose();
    ASSERT_EQ(pose.controls.size(), size_t(TEST_CONTROL_COUNT));
    pose.camera.elevation = -0.5f;
    pose.camera.azimuth = 1.25f;
    pose.camera.lookAt = Vec3f(1, 2, 3);
    pose.controls[3] = 12.5;
    pose.controls[12] = -200;  // past "Left Elbow"'s minimum, -135
    app->SetPose(pose);
    pose.controls[12] = -135;
    EXPECT_EQ(app->GetPose(), pose);
    EXPECT_EQ(app->windows->view()->camera.getElevation(), -0.5f);
    EXPECT_EQ(app->sliders[3]->value(), 12.5);
    EXPECT_EQ(app->sliders[12]->value(), -135.0);
    // A slider the user moves moves the pose, and only its own control.
    app->sliders[5]->value(7);
    app->sliders[5]->do_callback();
    pose.controls[5] = 7;
    EXPECT_EQ(app->GetPose(), pose);
}

TEST_F(ModelerApplicationTest, ShowAndHideControlToggleBothWidgetsOfThatControlOnly)
{
    const int control = 5;
    app->ShowControl(control);
    for (int i = 0; i < TEST_CONTROL_COUNT; ++i) {
        EXPECT_EQ(app->labelBoxes[i]->visible() != 0, i == control) << "label " << i;
        EXPECT_EQ(app->sliders[i]->visible() != 0, i == control) << "slider " << i;
    }
    EXPECT_NE(app->windows->controlsWindow()->damage(), 0);

    settle();
    app->HideControl(control);
    EXPECT_FALSE(app->labelBoxes[control]->visible());
    EXPECT_FALSE(app->sliders[control]->visible());
    EXPECT_NE(app->windows->controlsWindow()->damage(), 0);
}

TEST_F(ModelerApplicationTest, MovingASliderRedrawsTheView)
{
    Fl_Value_Slider* slider = app->sliders[4];
    slider->value(17);
    slider->do_callback();
    EXPECT_NE(app->windows->view()->damage(), 0);
    EXPECT_EQ(app->GetControlValue(4), 17.0);
}

// While animating, the tick draws the frame before it re-arms, so that the
// time the frame took counts toward the period.
TEST_F(ModelerApplicationTest, TimerTickDrawsOnlyWhileAnimatingAndAlwaysRearms)
{
    // The toolkit draws a window only once the X server has exposed it.
    ModelerView* view = app->windows->view();
    ASSERT_TRUE(runToolkitUntil([view] { return view->valid() != 0; }))
        << "the toolkit never drew the view";
    for (bool animating : {false, true, false}) {
        SCOPED_TRACE(animating ? "animating" : "not animating");
        settle();
        app->animating = animating;
        int drawsBefore = plainViewDraws;
        ModelerApplication::TimerCallback(nullptr);
        EXPECT_EQ(plainViewDraws - drawsBefore, animating ? 1 : 0);
        EXPECT_EQ(view->damage(), 0) << "a redraw left pending";
        // The next tick is armed once the events are handled.
        EXPECT_TRUE(Fl::has_check(ModelerApplication::ArmTimerCallback));
        ModelerApplication::ArmTimerCallback(nullptr);
        EXPECT_FALSE(Fl::has_check(ModelerApplication::ArmTimerCallback));
        EXPECT_TRUE(Fl::has_timeout(ModelerApplication::TimerCallback));
        Fl::remove_timeout(ModelerApplication::TimerCallback);
    }
}

// Runs once in every round of the event loop, where the toolkit handles
// the events that have come.
void countLoopRound(void*)
{
    ++loopRounds;
}

// On a machine too slow for the period every frame overruns it, and each
// next tick is due at once; the event loop still comes round between the
// frames, handling what came meanwhile, so a click can stop the animation.
TEST_F(ModelerApplicationTest, TheEventLoopComesRoundBetweenFramesThatOverrunThePeriod)
{
    ModelerView* view = app->windows->view();
    ASSERT_TRUE(runToolkitUntil([view] { return view->valid() != 0; }))
        << "the toolkit never drew the view";
    loopRounds = 0;
    loopRoundsAtFrames.clear();
    Fl::add_check(countLoopRound);
    slowFramesLeft = 12;
    app->animating = true;
    cadence().due = secondsNow();
    Fl::add_timeout(0.0, ModelerApplication::TimerCallback);
    // The view stops the animation after its slow frames, so that the loop
    // ends even when no event is handled between them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (slowFramesLeft > 0 && std::chrono::steady_clock::now() < deadline)
        Fl::wait(0.1);
    EXPECT_EQ(slowFramesLeft, 0) << "the view did not draw its frames within a minute";
    slowFramesLeft = 0;
    app->animating = false;
    Fl::remove_timeout(ModelerApplication::TimerCallback);
    Fl::remove_check(ModelerApplication::ArmTimerCallback);
    Fl::remove_check(countLoopRound);
    for (size_t frame = 1; frame < loopRoundsAtFrames.size(); ++frame)
        EXPECT_GT(loopRoundsAtFrames[frame], loopRoundsAtFrames[frame - 1])
            << "the event loop did not come round between frames " << frame - 1 << " and " << frame;
}

// The animation takes 40 steps a second, one a tick: forty ticks in a row
// are due one second apart. The first is made due far ahead, so each next
// one is due a whole period later however long the calls take.
TEST_F(ModelerApplicationTest, FortyTicksSpanOneSecond)
{
    const TickCadence before = cadence();
    const double first = secondsNow() + 1000.0;
    cadence().due = first;
    for (int tick = 0; tick < 40; ++tick) {
        ModelerApplication::TimerCallback(nullptr);
        ModelerApplication::ArmTimerCallback(nullptr);
        Fl::remove_timeout(ModelerApplication::TimerCallback);
    }
    const double span = cadence().due - first;
    cadence() = before;
    EXPECT_NEAR(span, 1.0, 1e-9);
}

// Under the leak checker this also shows that no window or widget is lost.
TEST_F(ModelerApplicationTest, DeletingTheApplicationTakesItsWindowsAndViewWithIt)
{
    ModelerApplication* other = newApplication();
    other->Init(makeCountedView, testControls, TEST_CONTROL_COUNT);
    ASSERT_TRUE(countedViewAlive);
    delete other;
    EXPECT_FALSE(countedViewAlive);
    EXPECT_EQ(ModelerApplication::Instance(), app) << "the singleton was replaced";
}
