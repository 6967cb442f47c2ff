#include "app/edit_commands.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <string>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/selected_text_input.h"
#include "export/reporter.h"
#include "text/typed_value.h"
#include "viewing/modeler_view.h"

namespace {

const char* const VALUE_INPUT_TITLE = "Type a Value";

}  // namespace

EditCommands::EditCommands(ModelerWindows& windows) : windows(windows)
{
}

ModelState EditCommands::currentState()
{
    ModelerApplication* app = ModelerApplication::Instance();
    const Pose pose = app->GetPose();
    ModelState state;
    state.controls = pose.controls;
    state.camera = pose.camera;
    state.timeline = windows.keys().timelineState();
    state.frame = windows.keys().frame();
    return state;
}

void EditCommands::restoreState(const ModelState& state)
{
    // The values came from the sliders, so they lie in range and pass the
    // clamp unchanged.
    ModelerApplication::Instance()->SetPose(Pose{state.camera, state.controls});
    if (state.timeline)
        windows.keys().restoreTimeline(state.timeline, state.frame);
    windows.view()->redraw();
}

void EditCommands::startHistory()
{
    start = currentState();
    steps.clear(start);
    windows.unsaved().markSaved(start);
    updateEditMenu();
}

void EditCommands::endAction()
{
    if (ModelerApplication::Instance()->IsAnimating())
        return;
    steps.settle(currentState());
    updateEditMenu();
}

void EditCommands::endRunStep()
{
    if (ModelerApplication::Instance()->IsAnimating())
        return;
    steps.settleRun(currentState());
    updateEditMenu();
}

void EditCommands::frameShown()
{
    if (ModelerApplication::Instance()->IsAnimating())
        return;
    steps.moveTo(currentState());
}

void EditCommands::updateEditMenu()
{
    // While a run is on, its changes are not settled yet: Undo can stop
    // it and go back, and Redo has nothing left once the run is a step.
    const bool running = ModelerApplication::Instance()->IsAnimating();
    if (steps.canUndo() || running)
        undoItem->activate();
    else
        undoItem->deactivate();
    if (steps.canRedo() && !running)
        redoItem->activate();
    else
        redoItem->deactivate();
}

void EditCommands::undo()
{
    ModelerApplication* app = ModelerApplication::Instance();
    if (app->IsAnimating()) {
        animateItem->clear();
        app->animating = false;
    }
    windows.keys().stopPlaying();
    // What changed since the last step (a run just stopped, or a drag still
    // held) becomes a step of its own, so undo goes back to where it began.
    steps.settle(currentState());
    if (const ModelState* back = steps.undo())
        restoreState(*back);
    updateEditMenu();
}

void EditCommands::redo()
{
    if (ModelerApplication::Instance()->IsAnimating())
        return;
    steps.settle(currentState());
    if (const ModelState* again = steps.redo())
        restoreState(*again);
    updateEditMenu();
}

void EditCommands::resetPose()
{
    ModelState state = currentState();
    state.controls = start.controls;
    restoreState(state);
    endAction();
}

void EditCommands::resetCamera()
{
    ModelState state = currentState();
    // The camera a new view starts with.
    state.camera = poseOf(Camera());
    restoreState(state);
    endAction();
}

int EditCommands::editShortcut(int event)
{
    ModelerWindows* windows = ModelerApplication::Instance()->windows;
    // A dialog in front (the value input has its own Ctrl+Z) keeps the keys.
    if (event != FL_SHORTCUT || windows == nullptr || Fl::modal() != nullptr)
        return 0;
    const int modifiers = Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    const int key = Fl::event_key();
    if (modifiers == FL_CTRL && key == 'z') {
        windows->edits().undo();
        return 1;
    }
    if ((modifiers == (FL_CTRL | FL_SHIFT) && key == 'z') || (modifiers == FL_CTRL && key == 'y')) {
        windows->edits().redo();
        return 1;
    }
    return 0;
}

// Typed text is read by typed_value.cpp, which needs no toolkit.
void EditCommands::typeControlValue(int control)
{
    ModelerApplication* app = ModelerApplication::Instance();
    const Fl_Value_Slider* slider = app->sliders[control];
    const std::string name = app->labelBoxes[control]->label();
    const std::string current = formatTypedValue(app->GetControlValue(control));
    // The value shows selected, so that what the user types replaces it.
    // Cancel and Escape change nothing.
    char prompt[400];
    std::snprintf(prompt, sizeof prompt, "%s (%g to %g):", name.c_str(), slider->minimum(),
                  slider->maximum());
    std::string text;
    if (!askWithTextSelected(VALUE_INPUT_TITLE, prompt, current, text))
        return;
    double value = 0.0;
    if (text.size() > LONGEST_TYPED_VALUE) {
        windows.reporter().error("The text typed is too long for a number; " + name + " is unchanged.");
        return;
    }
    if (!parseTypedValue(text.c_str(), value)) {
        windows.reporter().error("\"" + text + "\" is not a number; " + name + " is unchanged.");
        return;
    }
    app->SetControlValue(control, value);
    windows.view()->redraw();
    endAction();
}
