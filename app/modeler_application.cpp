#include "app/modeler_application.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <iostream>

#include "app/control_label.h"
#include "app/control_slider.h"
#include "app/modeler_windows.h"
#include "app/state_report.h"
#include "viewing/modeler_view.h"

namespace {

const int CONTROL_ROW_HEIGHT = 20;
const int CONTROL_LABEL_SIZE = 10;
const int NOT_INITIALISED = -1;
const char* const NO_OPENGL_MESSAGE =
    "Error: this display offers no double-buffered RGB OpenGL visual with a depth buffer "
    "(no GLX, or too limited a one), which the Model view needs";

// The application's controls as the model view reaches them.
double controlValue(int control)
{
    return ModelerApplication::Instance()->GetControlValue(control);
}

void setControlValue(int control, double value)
{
    ModelerApplication::Instance()->SetControlValue(control, value);
}

void actionEnded()
{
    ModelerApplication::Instance()->ActionEnded();
}

void wheelNotchEnded()
{
    ModelerApplication::Instance()->WheelNotchEnded();
}

bool isAnimating()
{
    return ModelerApplication::Instance()->IsAnimating();
}

}  // namespace

ModelerApplication* ModelerApplication::singleton = nullptr;

ModelerApplication* ModelerApplication::Instance()
{
    if (singleton == nullptr)
        singleton = new ModelerApplication();
    return singleton;
}

ModelerApplication::ModelerApplication() : numControls(NOT_INITIALISED)
{
}

// The windows and the file choosers go with the holder: nothing else
// points at them, so left alone they would be lost memory, however soon
// the process ends.
ModelerApplication::~ModelerApplication()
{
    delete windows;
    Fl::remove_handler(EditCommands::editShortcut);
    Fl::remove_handler(ModelerWindows::menuShortcut);
    delete[] labelBoxes;
    delete[] sliders;
    if (singleton == this)
        singleton = nullptr;
}

void ModelerApplication::Init(ModelFactory factory, ControlSpec* controls, int count,
                              bool offScreen)
{
    animating = false;
    numControls = count;
    pose.controls.assign(count, 0.0);
    windows = new ModelerWindows();
    labelBoxes = new Fl_Box*[count];
    sliders = new Fl_Value_Slider*[count];

    Fl_Pack* pack = windows->pack();
    const int width = pack->w();
    pack->begin();
    for (int i = 0; i < count; ++i) {
        if (!offScreen)
            windows->browser()->add(controls[i].name);

        // The box keeps a pointer to the name, so the table must outlive it.
        Fl_Box* box = new ControlLabel(0, 0, width, CONTROL_ROW_HEIGHT, controls[i].name);
        box->labelsize(CONTROL_LABEL_SIZE);
        box->hide();
        box->box(FL_FLAT_BOX);
        box->callback(LabelCallback, reinterpret_cast<void*>(static_cast<fl_intptr_t>(i)));
        box->copy_tooltip(controlLabelTooltip(controls[i].min, controls[i].max).c_str());
        labelBoxes[i] = box;

        Fl_Value_Slider* slider = new ControlSlider(0, 0, width, CONTROL_ROW_HEIGHT);
        slider->type(FL_HOR_SLIDER);
        slider->minimum(controls[i].min);
        slider->maximum(controls[i].max);
        slider->step(double(controls[i].step));
        slider->value(controls[i].value);
        pose.controls[i] = slider->value();
        slider->hide();
        slider->callback(SliderCallback);
        // Also called on the release that ends a drag, which ends the action.
        slider->when(FL_WHEN_CHANGED | FL_WHEN_RELEASE);
        sliders[i] = slider;
    }
    pack->end();

    windows->installView(factory);
    windows->view()->controlAccess = ControlAccess{count, controlValue, setControlValue, actionEnded,
                                                   wheelNotchEnded, isAnimating};

    windows->edits().startHistory();
    // Added once per Init; the destructor takes it away again.
    Fl::remove_handler(EditCommands::editShortcut);
    Fl::add_handler(EditCommands::editShortcut);
    Fl::remove_handler(ModelerWindows::menuShortcut);
    Fl::add_handler(ModelerWindows::menuShortcut);
}

int ModelerApplication::Run()
{
    if (numControls == NOT_INITIALISED) {
        std::cerr << "ERROR: ModelerApplication must be initialized before Run()!\n";
        return -1;
    }
    Fl::visual(FL_DOUBLE);
    // Without a visual for the view's mode its context can never be made,
    // and the first press in the view would crash; stop before anything
    // shows instead.
    if (!windows->view()->can_do()) {
        std::cerr << NO_OPENGL_MESSAGE << std::endl;
        return NO_OPENGL;
    }
    windows->show();
    offerStateReports(*windows);
    // A zero delay fires at the first pass of the event loop.
    tickCadence.due = secondsNow();
    Fl::add_timeout(0.0, TimerCallback);
    return Fl::run();
}

double ModelerApplication::GetControlValue(int index)
{
    return pose.controls[index];
}

void ModelerApplication::SetControlValue(int index, double value)
{
    Fl_Value_Slider* slider = sliders[index];
    if (slider->minimum() > value)
        value = slider->minimum();
    if (slider->maximum() < value)
        value = slider->maximum();
    pose.controls[index] = value;
    slider->value(value);
}

Pose ModelerApplication::GetPose()
{
    pose.camera = poseOf(windows->view()->camera);
    return pose;
}

void ModelerApplication::SetPose(const Pose& shown)
{
    for (int i = 0; i < numControls && i < int(shown.controls.size()); ++i)
        SetControlValue(i, shown.controls[i]);
    restoreCamera(windows->view()->camera, shown.camera);
}

int ModelerApplication::GetNumControls()
{
    return numControls;
}

void ModelerApplication::ShowControl(int index)
{
    labelBoxes[index]->show();
    sliders[index]->show();
    windows->controlsWindow()->redraw();
}

void ModelerApplication::HideControl(int index)
{
    labelBoxes[index]->hide();
    sliders[index]->hide();
    windows->controlsWindow()->redraw();
}

bool ModelerApplication::IsAnimating()
{
    return animating;
}

void ModelerApplication::ActionEnded()
{
    if (windows != nullptr)
        windows->edits().endAction();
}

void ModelerApplication::WheelNotchEnded()
{
    if (windows != nullptr)
        windows->edits().endRunStep();
}

// The user moved the slider: its value becomes the pose's, which the next
// draw reads. The events of a drag in progress (the press, each movement)
// end nothing.
void ModelerApplication::SliderCallback(Fl_Widget* widget, void*)
{
    Instance()->sliderMoved(widget);
    Instance()->windows->view()->redraw();
    if (Fl::event() != FL_PUSH && Fl::event() != FL_DRAG)
        Instance()->ActionEnded();
}

void ModelerApplication::sliderMoved(Fl_Widget* widget)
{
    for (int i = 0; i < numControls; ++i)
        if (sliders[i] == widget)
            pose.controls[i] = sliders[i]->value();
}

void ModelerApplication::LabelCallback(Fl_Widget*, void* data)
{
    Instance()->windows->edits().typeControlValue(static_cast<int>(reinterpret_cast<fl_intptr_t>(data)));
}

void ModelerApplication::TimerCallback(void*)
{
    Instance()->timerTick();
}

void ModelerApplication::ArmTimerCallback(void*)
{
    Fl::remove_check(ArmTimerCallback);
    Instance()->armTimer();
}

// The timer runs for the whole loop; the animate flag only decides whether
// a tick draws, and each draw advances the animation one step.
void ModelerApplication::timerTick()
{
    // Play shows the next frame of the keys at each tick.
    const bool played = windows->keys().playTick();
    if (animating || played) {
        windows->view()->redraw();
        // Drawn within the tick: after a callback the toolkit waits for the
        // next timeout as counted before the frame was drawn, so a frame
        // longer than the period would cost a second period.
        Fl::flush();
    }
    // Armed once the toolkit has handled the events that came meanwhile. A
    // timeout armed inside a timeout and due at once, as after a frame
    // longer than the period, runs in the same pass of the event loop: on a
    // machine too slow for the period every frame would overrun, and no
    // click or key would be handled while the animation runs, not even the
    // one that stops it.
    Fl::add_check(ArmTimerCallback);
}

// For what is left of the period.
void ModelerApplication::armTimer()
{
    Fl::add_timeout(delayToNextTick(tickCadence, secondsNow(), TIMER_PERIOD), TimerCallback);
}
