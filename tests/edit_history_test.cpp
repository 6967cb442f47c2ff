#include <gtest/gtest.h>

#include <cmath>

#include "timeline/edit_history.h"

namespace {

// A state that differs from every other `n` in control 0 and in the camera.
ModelState stateNumber(int n)
{
    ModelState state;
    state.controls.assign(18, 0.0);
    state.controls[0] = n;
    state.camera.elevation = 0.2f + 0.001f * float(n);
    state.camera.azimuth = 3.1415927f;
    state.camera.dolly = -20.0f;
    state.camera.lookAt = Vec3f(0.0f, float(n), 0.0f);
    return state;
}

TEST(ModelState, EveryControlAndEveryCameraParameterCounts)
{
    const ModelState base = stateNumber(0);
    EXPECT_EQ(base, stateNumber(0));
    struct Change {
        const char* what;
        void (*apply)(ModelState&);
    };
    const Change changes[] = {
        {"last control", [](ModelState& s) { s.controls[17] = 1e-12; }},
        {"control count", [](ModelState& s) { s.controls.pop_back(); }},
        {"elevation",
         [](ModelState& s) { s.camera.elevation = std::nextafter(s.camera.elevation, 1.0f); }},
        {"azimuth", [](ModelState& s) { s.camera.azimuth = 0.0f; }},
        {"dolly", [](ModelState& s) { s.camera.dolly = -19.0f; }},
        {"twist", [](ModelState& s) { s.camera.twist = 0.5f; }},
        {"look-at x", [](ModelState& s) { s.camera.lookAt[0] = 1.0f; }},
        {"look-at y", [](ModelState& s) { s.camera.lookAt[1] = 1.0f; }},
        {"look-at z", [](ModelState& s) { s.camera.lookAt[2] = 1.0f; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ModelState changed = base;
        change.apply(changed);
        EXPECT_NE(changed, base);
    }
}

TEST(EditHistory, UndoAndRedoWalkTheStepsGivingBackEachStateExactly)
{
    EditHistory history;
    history.clear(stateNumber(0));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(history.redo(), nullptr);

    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(history.settle(stateNumber(n)));
    EXPECT_EQ(history.undoSteps(), 3u);

    for (int n = 2; n >= 0; --n) {
        const ModelState* back = history.undo();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(*back, stateNumber(n));
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(history.redoSteps(), 3u);

    for (int n = 1; n <= 3; ++n) {
        const ModelState* again = history.redo();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(*again, stateNumber(n));
    }
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(), nullptr);
}

// The application settles only when an action ends: the states a drag goes
// through are never handed over, so the drag is one step from its start.
TEST(EditHistory, ADragIsOneStepFromWhereItStartedToWhereItEnded)
{
    EditHistory history;
    history.clear(stateNumber(0));
    EXPECT_TRUE(history.settle(stateNumber(1)));
    // Press, many drag events (not settled), release at state 7.
    EXPECT_TRUE(history.settle(stateNumber(7)));
    EXPECT_EQ(history.undoSteps(), 2u);
    EXPECT_EQ(*history.undo(), stateNumber(1));
    EXPECT_EQ(*history.undo(), stateNumber(0));
}

TEST(EditHistory, AnActionThatChangedNothingIsNoStep)
{
    EditHistory history;
    history.clear(stateNumber(0));
    EXPECT_FALSE(history.settle(stateNumber(0)));
    EXPECT_FALSE(history.canUndo());

    // A drag that came back to where it started, after one real step.
    EXPECT_TRUE(history.settle(stateNumber(1)));
    EXPECT_FALSE(history.settle(stateNumber(1)));
    EXPECT_EQ(history.undoSteps(), 1u);

    // Nor does it drop what could be redone.
    history.undo();
    EXPECT_FALSE(history.settle(stateNumber(0)));
    EXPECT_TRUE(history.canRedo());
}

TEST(EditHistory, ANewActionAfterAnUndoDropsWhatCouldBeRedone)
{
    EditHistory history;
    history.clear(stateNumber(0));
    history.settle(stateNumber(1));
    history.settle(stateNumber(2));
    history.settle(stateNumber(3));
    history.undo();
    history.undo();
    ASSERT_EQ(history.redoSteps(), 2u);

    EXPECT_TRUE(history.settle(stateNumber(9)));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_EQ(history.undoSteps(), 2u);
    EXPECT_EQ(*history.undo(), stateNumber(1));
    EXPECT_EQ(*history.undo(), stateNumber(0));
    // The redo branch is now the new step, not the dropped ones.
    EXPECT_EQ(*history.redo(), stateNumber(1));
    EXPECT_EQ(*history.redo(), stateNumber(9));
}

// A history made as the application makes its own keeps the last 256 steps,
// the figure the user can count on undoing.
TEST(EditHistory, KeepsTheNewest256StepsAndDropsTheOldest)
{
    const int limit = 256;
    const int actions = 5000;
    EditHistory history;
    history.clear(stateNumber(0));
    for (int n = 1; n <= actions; ++n) {
        history.settle(stateNumber(n));
        ASSERT_LE(history.undoSteps(), std::size_t(limit));
    }
    EXPECT_EQ(history.undoSteps(), std::size_t(limit));

    const ModelState* back = nullptr;
    for (int k = 1; k <= limit; ++k) {
        back = history.undo();
        ASSERT_NE(back, nullptr) << "undo " << k;
        EXPECT_EQ(*back, stateNumber(actions - k));
    }
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(history.redoSteps(), std::size_t(limit));
}

TEST(EditHistory, ClearForgetsEveryStep)
{
    EditHistory history(4);
    history.clear(stateNumber(0));
    history.settle(stateNumber(1));
    history.settle(stateNumber(2));
    history.undo();
    history.clear(stateNumber(5));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.settle(stateNumber(5)));
    EXPECT_TRUE(history.settle(stateNumber(6)));
    EXPECT_EQ(*history.undo(), stateNumber(5));
}

}  // namespace

namespace {

TEST(EditHistory, ARunOfWheelNotchesIsOneStepUntilAnythingElseIsSettled)
{
    EditHistory history;
    history.clear(stateNumber(0));
    EXPECT_TRUE(history.settleRun(stateNumber(1)));
    EXPECT_TRUE(history.settleRun(stateNumber(2)));
    EXPECT_TRUE(history.settleRun(stateNumber(3)));
    EXPECT_EQ(history.undoSteps(), 1u);
    // Any other action, even one that changed nothing, ends the run.
    EXPECT_FALSE(history.settle(stateNumber(3)));
    EXPECT_TRUE(history.settleRun(stateNumber(4)));
    EXPECT_TRUE(history.settleRun(stateNumber(5)));
    EXPECT_EQ(history.undoSteps(), 2u);
    EXPECT_EQ(*history.undo(), stateNumber(3));
    EXPECT_EQ(*history.undo(), stateNumber(0));
    // After an undo a notch starts a run of its own, and what could be
    // redone goes.
    EXPECT_TRUE(history.settleRun(stateNumber(6)));
    EXPECT_TRUE(history.settleRun(stateNumber(7)));
    EXPECT_EQ(history.undoSteps(), 1u);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(*history.undo(), stateNumber(0));
    // A run back where it began is no step.
    EXPECT_TRUE(history.settleRun(stateNumber(8)));
    EXPECT_TRUE(history.settleRun(stateNumber(7)));
    EXPECT_EQ(history.undoSteps(), 1u);
    EXPECT_EQ(*history.undo(), stateNumber(0));
    // After a redo, a notch that changed nothing makes no step.
    EXPECT_EQ(*history.redo(), stateNumber(7));
    EXPECT_FALSE(history.settleRun(stateNumber(7)));
}

}  // namespace
