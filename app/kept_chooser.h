// A File command's chooser: made on first use and kept, so it keeps the
// name typed last, with what makes its Filename field take typed names.
#pragma once

#include "app/chooser_name_field.h"

class Fl_File_Chooser;
class Reporter;

class KeptChooser {
public:
    // Where the chooser opens after the first time.
    enum Start {
        WHERE_LEFT,  // in the folder it was left in, with the filter picked
        // in the working folder with its own filter every time, and its
        // preview kept off (Save Bitmap File)
        WORKING_FOLDER_WITHOUT_PREVIEW,
    };

    // A name too long for the chooser is reported to `reporter`.
    KeptChooser(Reporter& reporter, const char* pattern, const char* title, Start start = WHERE_LEFT);
    ~KeptChooser();
    KeptChooser(const KeptChooser&) = delete;
    KeptChooser& operator=(const KeptChooser&) = delete;

    // Shows the chooser and waits until it closes: the path chosen, or null
    // when it was cancelled. The path lives in the chooser until it is
    // shown again.
    const char* choose();
    // The same, opening in `folder` this time.
    const char* chooseIn(const char* folder);

    // Null until the first choose().
    Fl_File_Chooser* chooser() const { return dialog; }

private:
    Reporter& reporter;
    const char* pattern;
    const char* title;
    Start start;
    Fl_File_Chooser* dialog = nullptr;
    const char* nextFolder = nullptr;
    ChooserNameField nameField;
};
