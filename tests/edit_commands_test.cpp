// The undo history wired to the real application: sliders, the view's
// camera, the Edit menu's rows and the edit keys.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "robot/robot_controls.h"
#include "app/robot_modeler.h"
#include "tests/support/gl_window.h"
#include "tests/support/plain_view.h"
#include "tests/support/robot_application.h"
#include "viewing/modeler_view.h"

namespace {

// All tests of the suite share one running application and its windows, so whatever a test changes
// is still there for the next one until SetUp puts it back.
class EditCommandsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Shown, so a redraw request shows as damage.
        windows = startRobotApplication(createPlainView);
        app = ModelerApplication::Instance();
    }

    // The order matters. The run is ended first, since no action becomes a step while one goes on.
    // The two resets can themselves add steps, so the history is started last and each test begins
    // at the reset state with nothing to undo.
    void SetUp() override
    {
        app->animating = false;
        animateItem->clear();
        windows->edits().resetPose();
        windows->edits().resetCamera();
        windows->edits().startHistory();
    }

    // An unusual state: fractions no slider step makes, and an elevation
    // below -2 pi that setElevation would not store as it is.
    static void poseOddly()
    {
        // These values need a full double: 179.99999999999997 would become 180 if it passed
        // through a float, so an undo that narrowed the numbers would be caught.
        app->SetControlValue(0, 12.345678901234567);
        app->SetControlValue(7, -0.1);
        app->SetControlValue(17, 179.99999999999997);
        Camera& camera = windows->view()->camera;
        camera.setElevation(-7.0f);
        camera.setAzimuth(1e-7f);
        camera.setDolly(3.3f);
        camera.setTwist(-0.25f);
        camera.setLookAt(Vec3f(0.1f, -2.5f, 7.75f));
    }

    // Fills in FLTK's global event fields and calls the handler directly, so no real key event or
    // window focus is needed. The fields keep their values after the call.
    static void press(int key, int modifiers)
    {
        Fl::e_keysym = key;
        Fl::e_state = modifiers;
        EditCommands::editShortcut(FL_SHORTCUT);
    }

    // Static because SetUpTestSuite, which fills them, runs without a test object, and because the
    // captureless lambdas in the tests below reach them.
    static ModelerApplication* app;
    static ModelerWindows* windows;
};

ModelerApplication* EditCommandsTest::app = nullptr;
ModelerWindows* EditCommandsTest::windows = nullptr;

TEST_F(EditCommandsTest, UndoGivesBackEveryControlAndCameraParameterAsTheSameNumbers)
{
    poseOddly();
    // Guards the test itself: if the odd elevation were stored as a positive angle, the case of a
    // negative one would go untested.
    ASSERT_LT(windows->view()->camera.getElevation(), 0.0f);
    windows->edits().endAction();
    const ModelState posed = windows->edits().currentState();

    // Each reset is a step of its own, which is why two undos are needed to come back to the pose.
    windows->edits().resetPose();
    windows->edits().resetCamera();
    EXPECT_NE(windows->edits().currentState(), posed);
    // Clears the redraw marks left by the resets, so that damage found afterwards can only come
    // from the undos.
    forgetDamage(windows->view());
    windows->edits().undo();
    windows->edits().undo();
    const ModelState back = windows->edits().currentState();
    EXPECT_EQ(back, posed);
    EXPECT_EQ(back.camera.elevation, posed.camera.elevation);
    EXPECT_EQ(app->GetControlValue(0), 12.345678901234567);
    EXPECT_EQ(app->GetControlValue(17), 179.99999999999997);
    EXPECT_NE(windows->view()->damage(), 0) << "the view was not redrawn";

    // The third undo takes back the pose itself and reaches the state the history started from;
    // one redo then returns the whole pose.
    windows->edits().undo();
    EXPECT_EQ(windows->edits().currentState(), windows->edits().startState());
    windows->edits().redo();
    EXPECT_EQ(windows->edits().currentState(), posed);
}

TEST_F(EditCommandsTest, ResetsGoBackToTheControlTableAndANewViewsCamera)
{
    poseOddly();
    windows->edits().endAction();
    const ModelState posed = windows->edits().currentState();

    windows->edits().resetPose();
    ModelState state = windows->edits().currentState();
    // The table holds floats, and widening a float to double is exact, so equality is a fair test
    // here.
    for (int i = 0; i < NUM_CONTROLS; ++i)
        EXPECT_EQ(state.controls[i], double(controls[i].value)) << controls[i].name;
    EXPECT_EQ(state.camera.elevation, posed.camera.elevation) << "Reset Pose moved the camera";

    windows->edits().resetCamera();
    const Camera fresh;
    state = windows->edits().currentState();
    EXPECT_EQ(state.camera.elevation, fresh.getElevation());
    EXPECT_EQ(state.camera.azimuth, fresh.getAzimuth());
    EXPECT_EQ(state.camera.dolly, fresh.getDolly());
    EXPECT_EQ(state.camera.twist, fresh.getTwist());
    EXPECT_EQ(state.camera.lookAt[0], 0.0f);
    EXPECT_EQ(state.camera.lookAt[1], 0.0f);
    EXPECT_EQ(state.camera.lookAt[2], 0.0f);

    // Two steps, and a reset that changes nothing is none.
    windows->edits().resetCamera();
    // The three steps are the odd pose, Reset Pose and the first Reset Camera.
    EXPECT_EQ(windows->edits().history().undoSteps(), 3u);
}

TEST_F(EditCommandsTest, UndoDuringARunStopsItAndGivesBackTheStateFromBeforeIt)
{
    // Gives the history one step before the run, so the count of 1 checked during the run means
    // that nothing was added to it.
    app->SetControlValue(3, 20.0);
    windows->edits().endAction();
    const ModelState beforeRun = windows->edits().currentState();

    // Picks the menu row as a user would, so its check mark and the animating state change
    // together.
    windows->menuBar()->picked(animateItem);
    ASSERT_TRUE(app->IsAnimating());
    // What the run's steps do to the controls, and a drag's release on the
    // way: nothing becomes a step while the run goes on.
    app->SetControlValue(3, 35.5);
    app->SetControlValue(7, -12.25);
    windows->edits().endAction();
    EXPECT_EQ(windows->edits().history().undoSteps(), 1u);

    // A single undo both stops the run and takes back its changes: control 3 returns from 35.5 to
    // 20, not to the value it had before that first step.
    windows->edits().undo();
    EXPECT_FALSE(app->IsAnimating());
    EXPECT_EQ(animateItem->value(), 0) << "the Enable mark stayed on";
    EXPECT_EQ(windows->edits().currentState(), beforeRun);
    // The run was one step: redo gives back where it had got to.
    windows->edits().redo();
    EXPECT_EQ(app->GetControlValue(3), 35.5);
    EXPECT_EQ(app->GetControlValue(7), -12.25);
}

TEST_F(EditCommandsTest, UndoAndRedoAreGreyedWhileThereIsNothingToUndoOrRedo)
{
    struct Check {
        const char* after;
        void (*act)();
        bool undo, redo;
    };
    // The rows run in order, each starting from the state the previous one left, so they cannot be
    // rearranged. Starting a run greys Redo but does not drop the undone step: once the run is
    // stopped with nothing changed, Redo is available again and the last row uses it.
    const Check checks[] = {
        {"start", [] {}, false, false},
        {"an action that changed nothing", [] { windows->edits().endAction(); }, false, false},
        {"a change", [] { app->SetControlValue(1, 5.0); windows->edits().endAction(); }, true, false},
        {"undo", [] { windows->edits().undo(); }, false, true},
        {"starting a run", [] { windows->menuBar()->picked(animateItem); }, true, false},
        {"stopping it unchanged", [] { windows->menuBar()->picked(animateItem); }, false, true},
        {"redo", [] { windows->edits().redo(); }, true, false},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.after);
        check.act();
        EXPECT_EQ(undoItem->active() != 0, check.undo);
        EXPECT_EQ(redoItem->active() != 0, check.redo);
    }
}

TEST_F(EditCommandsTest, CtrlZUndoesCtrlShiftZAndCtrlYRedoOtherKeysDoNothing)
{
    app->SetControlValue(5, 30.0);
    windows->edits().endAction();
    struct Key {
        const char* name;
        int key, modifiers;
        double value;  // of control 5 afterwards
    };
    // The history holds one step, so control 5 moves only between 0 and 30. The rows depend on
    // their order: from "Ctrl+Z once more" on, the value is 0 with a redo waiting, so a key that
    // wrongly redid would show 30.
    const Key keys[] = {
        {"Ctrl+Z", 'z', FL_CTRL, 0.0},
        {"Ctrl+Shift+Z", 'z', FL_CTRL | FL_SHIFT, 30.0},
        {"Ctrl+Z again", 'z', FL_CTRL, 0.0},
        {"Ctrl+Y", 'y', FL_CTRL, 30.0},
        {"Ctrl+Z once more", 'z', FL_CTRL, 0.0},
        {"Z alone", 'z', 0, 0.0},
        {"Ctrl+Alt+Y", 'y', FL_CTRL | FL_ALT, 0.0},
        {"Ctrl+Shift+Y", 'y', FL_CTRL | FL_SHIFT, 0.0},
        {"Ctrl+X", 'x', FL_CTRL, 0.0},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        press(k.key, k.modifiers);
        EXPECT_EQ(app->GetControlValue(5), k.value);
    }
    // The last press left Ctrl set in FLTK's global state, where later tests in the same process
    // would still see it.
    Fl::e_state = 0;
}

}  // namespace
