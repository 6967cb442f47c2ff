#include "app/chooser_name_field.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>

#include "app/chooser_name.h"
#include "export/reporter.h"

namespace {

// The chooser keeps its widgets to itself; its one file input is found in
// its window, reached through a button it shows.
Fl_File_Input* fileInputIn(Fl_Group* group)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (Fl_File_Input* input = dynamic_cast<Fl_File_Input*>(child))
            return input;
        if (Fl_Group* inner = child->as_group())
            if (Fl_File_Input* input = fileInputIn(inner))
                return input;
    }
    return nullptr;
}

NameField fieldOf(Fl_File_Input* input)
{
    NameField field;
    field.text = input->value();
    field.position = input->position();
    field.mark = input->mark();
    return field;
}

}  // namespace

void ChooserNameField::attach(Fl_File_Chooser* dialog, Reporter& refusals)
{
    chooser = dialog;
    reporter = &refusals;
    field = fileInputIn(dialog->previewButton->window());
    chooserCallback = field->callback();
    chooserData = field->user_data();
    field->callback(changedCallback, this);
}

void ChooserNameField::shown()
{
    lastAccepted = field->value();
    // Selected whole, as the toolkit shows it the first time and with the
    // name kept, so that what is typed replaces it. After a cancel the
    // toolkit leaves the cursor at the end with nothing selected, and a full
    // path typed would go after the folder shown.
    if (field->position() == field->mark())
        field->position(0, field->size());
}

void ChooserNameField::changedCallback(Fl_Widget*, void* data) { static_cast<ChooserNameField*>(data)->changed(); }

void ChooserNameField::changed()
{
    // The chooser's completion changes the field from within its own
    // handling, which calls this again: its text is the chooser's, made
    // from a name that fitted, and goes straight back to it.
    if (insideChooser) {
        chooserCallback(field, chooserData);
        return;
    }
    const NameField typed = fieldOf(field);
    const NameField sent = anchoredName(typed, chooser->directory());
    if (sent.text.size() > std::size_t(MAX_CHOOSER_NAME)) {
        field->value(lastAccepted.c_str());
        field->position(field->size());
        reporter->error(nameTooLongMessage(sent.text.size()));
        return;
    }
    if (sent.text != typed.text) {
        field->value(sent.text.c_str());
        field->position(sent.position, sent.mark);
    }
    // The chooser follows typed folders and takes Return.
    insideChooser = true;
    chooserCallback(field, chooserData);
    insideChooser = false;
    // Where a file begins with what was typed, the chooser offers the rest
    // of its name, selected, and Return would take it: a save would go
    // over that other file, under a name nobody typed. The name typed stays.
    NameField got = fieldOf(field);
    if (got.text != sent.text && withoutOfferedCompletion(got).text == sent.text)
        got = sent;
    const NameField placed = cursorAfterRewrite(sent, got);
    if (placed.text != field->value())
        field->value(placed.text.c_str());
    field->position(placed.position, placed.mark);
    lastAccepted = field->value();
}
