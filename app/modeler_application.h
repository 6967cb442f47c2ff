// The application singleton: owns the windows and one label and slider per
// control. It holds the pose the windows show; the sliders show its control
// values, in degrees, and the view holds its camera.
#pragma once

#include "robot/control_record.h"
#include "timeline/tick_cadence.h"
#include "viewing/pose.h"

class Fl_Box;
class Fl_Value_Slider;
class Fl_Widget;
class ModelerWindows;

class ModelerApplication {
public:
    static ModelerApplication* Instance();
    ~ModelerApplication();

    // With `offScreen` the controls window's browser gets no lines: the
    // toolkit measures a line's text as it is added, which needs a display,
    // and a run without a window never shows the browser.
    void Init(ModelFactory factory, ControlSpec* controls, int count, bool offScreen = false);

    // Shows the windows and runs the event loop; -1 when Init was not called,
    // NO_OPENGL, with nothing shown, when the display cannot give the model
    // view the OpenGL visual it needs.
    int Run();

    double GetControlValue(int index);
    // Clamps to the slider's range and moves the slider; neither redraws
    // the view nor calls the slider's callback.
    void SetControlValue(int index, double value);
    // The pose shown: the control values and the view's camera.
    Pose GetPose();
    // Shows `pose`: each control value set as SetControlValue sets it, and
    // the camera given back exactly as GetPose read it. Redraws nothing.
    void SetPose(const Pose& pose);
    int GetNumControls();
    void ShowControl(int index);
    void HideControl(int index);
    bool IsAnimating();

    // A mouse release in the view or on a slider, or a keyboard step on a
    // slider, has ended a user action: it becomes one undo step.
    void ActionEnded();
    // A notch of the mouse wheel has moved the camera: with the notches
    // before it, when nothing came between, it is one undo step.
    void WheelNotchEnded();

    static void SliderCallback(Fl_Widget* widget, void* data);
    // A double-click on a control's name; the data is the control index.
    static void LabelCallback(Fl_Widget* widget, void* data);
    static void TimerCallback(void* data);
    // Arms the timer's next tick; the tick leaves it to run once the events
    // that came during its frame are handled.
    static void ArmTimerCallback(void* data);

    ModelerWindows* windows = nullptr;
    int numControls;
    Fl_Box** labelBoxes = nullptr;
    Fl_Value_Slider** sliders = nullptr;
    bool animating = false;

private:
    ModelerApplication();
    // A slider's own value, as the user moved it, into the pose.
    void sliderMoved(Fl_Widget* widget);
    void timerTick();
    void armTimer();

    // The control values shown; its camera is the view's, read by GetPose.
    Pose pose;
    TickCadence tickCadence;
    static ModelerApplication* singleton;
    friend class ModelerApplicationTest;
};

// Run's result when the display has no OpenGL visual for the model view.
const int NO_OPENGL = 1;

// The timer's period: 40 ticks a second.
const double TIMER_PERIOD = 0.025;
