// Typing a control's value: a double-click on the control's name opens a
// small input prefilled with the value. The text itself is read by
// typed_value.cpp, which needs no toolkit.
#include <FL/Fl_Box.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_ask.H>

#include <string>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/typed_value.h"
#include "viewing/modeler_view.h"

namespace {

const char* const VALUE_INPUT_TITLE = "Type a Value";

}  // namespace

void ModelerWindows::typeControlValue(int control)
{
    ModelerApplication* app = ModelerApplication::Instance();
    const Fl_Value_Slider* slider = app->sliders[control];
    const std::string name = app->labelBoxes[control]->label();
    const std::string current = formatTypedValue(app->GetControlValue(control));
    fl_message_title(VALUE_INPUT_TITLE);
    // Cancel and Escape give null: nothing changes. The text lives in the
    // dialog's input, so it is copied before the next dialog.
    const char* answer = fl_input("%s (%g to %g):", current.c_str(), name.c_str(),
                                  slider->minimum(), slider->maximum());
    if (answer == nullptr)
        return;
    const std::string text = answer;
    double value = 0.0;
    if (text.size() > LONGEST_TYPED_VALUE) {
        fl_alert("The text typed is too long for a number; %s is unchanged.", name.c_str());
        return;
    }
    if (!parseTypedValue(text.c_str(), value)) {
        fl_alert("\"%s\" is not a number; %s is unchanged.", text.c_str(), name.c_str());
        return;
    }
    app->SetControlValue(control, value);
    view->redraw();
    endAction();
}
