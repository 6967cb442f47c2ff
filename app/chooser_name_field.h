// Makes the Filename field of a toolkit file chooser take names as a person
// types them, key by key: each change is made whole (chooser_name.h) before
// the chooser's own handling sees it, the cursor goes back behind what was
// typed after the chooser rewrote the text, and a name too long for the
// chooser is refused with an alert instead of reaching it.
#pragma once

#include <string>

class Fl_File_Chooser;
class Fl_File_Input;
class Fl_Widget;
class Reporter;

class ChooserNameField {
public:
    // Takes over the field's callback; the chooser's own runs within ours.
    // Once per chooser, right after it was made; a name refused is
    // reported to `reporter`.
    void attach(Fl_File_Chooser* chooser, Reporter& reporter);
    // The chooser has just been shown: its field's text is what a refused
    // change goes back to, and is selected whole, so typing replaces it.
    void shown();

    static void changedCallback(Fl_Widget* widget, void* data);

private:
    void changed();

    Fl_File_Chooser* chooser = nullptr;
    Reporter* reporter = nullptr;
    Fl_File_Input* field = nullptr;
    void (*chooserCallback)(Fl_Widget*, void*) = nullptr;
    void* chooserData = nullptr;
    std::string lastAccepted;
    bool insideChooser = false;
};
