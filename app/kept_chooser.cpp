#include "app/kept_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>

KeptChooser::KeptChooser(Reporter& reporter, const char* pattern, const char* title, Start start)
    : reporter(reporter), pattern(pattern), title(title), start(start)
{
}

KeptChooser::~KeptChooser()
{
    delete dialog;
}

const char* KeptChooser::choose()
{
    // Made in the working folder; the name field is attached once.
    if (dialog == nullptr) {
        dialog = new Fl_File_Chooser(".", pattern, Fl_File_Chooser::CREATE, title);
        nameField.attach(dialog, reporter);
    }
    const bool withoutPreview = start == WORKING_FOLDER_WITHOUT_PREVIEW;
    if (withoutPreview)
        dialog->directory(".");
    if (nextFolder != nullptr)
        dialog->directory(nextFolder);
    nextFolder = nullptr;
    dialog->filter(pattern);
    if (withoutPreview)
        dialog->preview(0);
    dialog->show();
    nameField.shown();
    while (dialog->visible()) {
        // Switched off again on every pass: the user can tick the dialog's
        // preview box while it waits.
        if (withoutPreview)
            dialog->preview(0);
        Fl::wait();
    }
    return dialog->value(1);
}

const char* KeptChooser::chooseIn(const char* folder)
{
    nextFolder = folder;
    return choose();
}
