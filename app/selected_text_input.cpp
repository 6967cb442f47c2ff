#include "app/selected_text_input.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

namespace {

// Selects the whole text of every input in `group`.
void selectInputs(Fl_Group* group)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (Fl_Input* input = dynamic_cast<Fl_Input*>(child))
            input->position(input->size(), 0);
        else if (Fl_Group* inner = child->as_group())
            selectInputs(inner);
    }
}

// Selects the text of the input in the dialog in front once it shows: the
// toolkit's input dialog puts the cursor after the text, so what the user
// typed went after it.
void selectDialogInput(void*)
{
    if (Fl_Window* dialog = Fl::modal())
        selectInputs(dialog);
    else
        Fl::repeat_timeout(0.01, selectDialogInput);
}

}  // namespace

bool askWithTextSelected(const char* title, const std::string& prompt, const std::string& current,
                         std::string& answer)
{
    fl_message_title(title);
    Fl::add_timeout(0.0, selectDialogInput);
    // Cancel and Escape give null. The text lives in the dialog's input, so
    // it is copied before the next dialog.
    const char* typed = fl_input("%s", current.c_str(), prompt.c_str());
    Fl::remove_timeout(selectDialogInput);
    if (typed == nullptr)
        return false;
    answer = typed;
    return true;
}
