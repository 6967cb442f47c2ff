// The controls a model view edits by dragging, reached without the view
// knowing who holds them: how many there are, their values, and the end of
// a user's action. A view handed none picks nothing.
#pragma once

struct ControlAccess {
    int count = 0;
    double (*value)(int control) = nullptr;
    // Clamps to the control's range.
    void (*setValue)(int control, double value) = nullptr;
    // A mouse release, or a key, has ended a user action.
    void (*actionEnded)() = nullptr;
    // A notch of the wheel has moved the camera: with the notches before
    // it, when nothing came between, one undo step.
    void (*wheelNotchEnded)() = nullptr;
    // Whether the animation runs: each draw of the model then steps it.
    bool (*animating)() = nullptr;
};
