// The Edit menu and the undo history's glue: the whole model state (every
// control and every camera parameter) taken from the sliders and the
// camera, and put back into them; and the typed value of a control, an
// edit of its own. The history itself, edit_history.h, needs no toolkit.
#pragma once

#include "timeline/edit_history.h"

class ModelerWindows;

class EditCommands {
public:
    explicit EditCommands(ModelerWindows& windows);

    // The menu rows. Undo during an animation run stops the run first;
    // redo is off while one runs.
    void undo();
    void redo();
    void resetPose();
    void resetCamera();
    // The value input of a double-click on a control's name.
    void typeControlValue(int control);

    // Every control value and every camera parameter, as they are now.
    ModelState currentState();
    // Puts them all back exactly and redraws the view.
    void restoreState(const ModelState& state);
    // Called once the controls and the view exist: the state now is where
    // the history starts and what Reset Pose goes back to.
    void startHistory();
    // A user action has ended: what it changed becomes one undo step.
    // While the animation runs, everything up to its stop is one step.
    void endAction();
    // One step of a run that is one undo step as a whole: a notch of the
    // mouse wheel.
    void endRunStep();
    // A frame of the keys is shown: the pose it put on the model is where
    // the next action starts, with no undo step.
    void frameShown();
    // Greys Undo and Redo while there is nothing to undo or redo.
    void updateEditMenu();
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in either window; a handler of the
    // toolkit's, so it sees the keys that no widget took.
    static int editShortcut(int event);

    const EditHistory& history() const { return steps; }
    const ModelState& startState() const { return start; }

private:
    ModelerWindows& windows;
    EditHistory steps;
    ModelState start;
};
