// The Edit menu and the undo history's glue: the whole model state (every
// control and every camera parameter) taken from the sliders and the
// camera, and put back into them. The history itself, edit_history.cpp,
// needs no toolkit.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "viewing/modeler_view.h"

namespace {

void putBackCamera(Camera& camera, const CameraPose& pose)
{
    // The elevation goes back as it was, even below zero, where
    // setElevation would add two pi.
    camera.restoreElevation(pose.elevation);
    camera.setAzimuth(pose.azimuth);
    camera.setDolly(pose.dolly);
    camera.setTwist(pose.twist);
    camera.setLookAt(pose.lookAt);
}

}  // namespace

ModelState ModelerWindows::currentState()
{
    ModelerApplication* app = ModelerApplication::Instance();
    ModelState state;
    state.controls.resize(app->GetNumControls());
    for (int i = 0; i < app->GetNumControls(); ++i)
        state.controls[i] = app->GetControlValue(i);
    state.camera = poseOf(view->camera);
    return state;
}

void ModelerWindows::restoreState(const ModelState& state)
{
    ModelerApplication* app = ModelerApplication::Instance();
    // The values came from the sliders, so they lie in range and pass the
    // clamp unchanged.
    for (int i = 0; i < app->GetNumControls() && i < int(state.controls.size()); ++i)
        app->SetControlValue(i, state.controls[i]);
    putBackCamera(view->camera, state.camera);
    view->redraw();
}

void ModelerWindows::startHistory()
{
    startState = currentState();
    history.clear(startState);
    updateEditMenu();
}

void ModelerWindows::endAction()
{
    if (ModelerApplication::Instance()->IsAnimating())
        return;
    history.settle(currentState());
    updateEditMenu();
}

void ModelerWindows::updateEditMenu()
{
    // While a run is on, its changes are not settled yet: Undo can stop
    // it and go back, and Redo has nothing left once the run is a step.
    const bool running = ModelerApplication::Instance()->IsAnimating();
    if (history.canUndo() || running)
        undoItem->activate();
    else
        undoItem->deactivate();
    if (history.canRedo() && !running)
        redoItem->activate();
    else
        redoItem->deactivate();
}

void ModelerWindows::undo()
{
    ModelerApplication* app = ModelerApplication::Instance();
    if (app->IsAnimating()) {
        animateItem->clear();
        app->animating = false;
    }
    // What changed since the last step (a run just stopped, or a drag still
    // held) becomes a step of its own, so undo goes back to where it began.
    history.settle(currentState());
    if (const ModelState* back = history.undo())
        restoreState(*back);
    updateEditMenu();
}

void ModelerWindows::redo()
{
    if (ModelerApplication::Instance()->IsAnimating())
        return;
    history.settle(currentState());
    if (const ModelState* again = history.redo())
        restoreState(*again);
    updateEditMenu();
}

void ModelerWindows::resetPose()
{
    ModelState state = currentState();
    state.controls = startState.controls;
    restoreState(state);
    endAction();
}

void ModelerWindows::resetCamera()
{
    ModelState state = currentState();
    // The camera a new view starts with.
    state.camera = poseOf(Camera());
    restoreState(state);
    endAction();
}

int ModelerWindows::editShortcut(int event)
{
    ModelerWindows* windows = ModelerApplication::Instance()->windows;
    // A dialog in front (the value input has its own Ctrl+Z) keeps the keys.
    if (event != FL_SHORTCUT || windows == nullptr || Fl::modal() != nullptr)
        return 0;
    const int modifiers = Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    const int key = Fl::event_key();
    if (modifiers == FL_CTRL && key == 'z') {
        windows->undo();
        return 1;
    }
    if ((modifiers == (FL_CTRL | FL_SHIFT) && key == 'z') || (modifiers == FL_CTRL && key == 'y')) {
        windows->redo();
        return 1;
    }
    return 0;
}
