// The application singleton: owns the windows and one label and slider per
// control. The sliders hold the current control values, in degrees.
#pragma once

#include "app/control_record.h"
#include "app/tick_cadence.h"

class Fl_Box;
class Fl_Value_Slider;
class Fl_Widget;
class ModelerWindows;

class ModelerApplication {
public:
    static ModelerApplication* Instance();
    ~ModelerApplication();

    void Init(ModelFactory factory, ControlSpec* controls, int count);

    // Shows the windows and runs the event loop; -1 when Init was not called.
    int Run();

    double GetControlValue(int index);
    // Clamps to the slider's range; neither redraws the view nor calls the
    // slider's callback.
    void SetControlValue(int index, double value);
    int GetNumControls();
    void ShowControl(int index);
    void HideControl(int index);
    bool IsAnimating();

    static void SliderCallback(Fl_Widget* widget, void* data);
    static void TimerCallback(void* data);

    ModelerWindows* windows = nullptr;
    int numControls;
    Fl_Box** labelBoxes = nullptr;
    Fl_Value_Slider** sliders = nullptr;
    bool animating = false;

private:
    ModelerApplication();
    void timerTick();

    TickCadence tickCadence;
    static ModelerApplication* singleton;
    friend class ModelerApplicationTest;
};

// The timer's period: 40 ticks a second.
const double TIMER_PERIOD = 0.025;
