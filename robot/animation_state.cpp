/*
 * Copies the view's animation records, random source and control values out and back, so a step
 * repeated from one save makes the same throws.
 */
#include "robot/animation_state.h"

#include <algorithm>

#include "app/modeler_application.h"
#include "robot/robot_view.h"

AnimationState saveAnimationState(const RobotView& view, ModelerApplication& app)
{
    AnimationState state;
    // Each copied parent pointer still points into the view's own array, so a state belongs back
    // in the view it came from.
    std::copy(view.parts, view.parts + NUM_PARTS, state.parts);
    std::copy(view.joints, view.joints + NUM_JOINTS, state.joints);
    std::copy(view.balls, view.balls + NUM_BALLS, state.balls);
    state.random = view.random;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        state.values[i] = app.GetControlValue(i);
    return state;
}

void restoreAnimationState(const AnimationState& state, RobotView& view, ModelerApplication& app)
{
    std::copy(state.parts, state.parts + NUM_PARTS, view.parts);
    std::copy(state.joints, state.joints + NUM_JOINTS, view.joints);
    std::copy(state.balls, state.balls + NUM_BALLS, view.balls);
    view.random = state.random;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        app.SetControlValue(i, state.values[i]);
}
