/*
 * Asks for a film's width, height and rate in a modal window and returns only once the user has
 * answered. The buttons and the window's close share one answer variable, which the callbacks
 * write and the waiting loop reads after each event. An OK is checked by readFilmSettings; a
 * refusal sets the answer back to waiting, so the loop goes round with the typed text still in the
 * fields.
 */
#include "app/film_settings_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include <string>

#include "app/program_icon.h"
#include "export/reporter.h"
#include "app/selecting_input.h"

namespace {

const char* const TITLE = "Film Settings";
const int WIDTH = 260;
const int HEIGHT = 150;
const int LABEL_WIDTH = 120;
const int FIELD_WIDTH = 110;
const int ROW = 25;
const int GAP = 8;
const int BUTTON_WIDTH = 80;

enum class Answer { WAITING, OK, CANCEL };

void okCallback(Fl_Widget*, void* answer) { *static_cast<Answer*>(answer) = Answer::OK; }
void cancelCallback(Fl_Widget*, void* answer) { *static_cast<Answer*>(answer) = Answer::CANCEL; }

}  // namespace

bool askFilmSettings(const FilmSettings& current, FilmSettings& chosen, Reporter& reporter)
{
    const FilmSettings shown = filmOrUnsaid(current);
    Answer answer = Answer::WAITING;
    // The window lives on the stack, and the widgets made before end() become its children, so
    // they are deleted with it on either return.
    Fl_Window dialog(WIDTH, HEIGHT, TITLE);
    setProgramIdentity(&dialog);
    const char* labels[] = {"Width", "Height", "Frames a second"};
    const int values[] = {shown.width, shown.height, shown.fps};
    SelectingIntInput* fields[3];
    for (int i = 0; i < 3; ++i) {
        fields[i] = new SelectingIntInput(GAP + LABEL_WIDTH, GAP + i * (ROW + GAP), FIELD_WIDTH, ROW,
                                          labels[i]);
        fields[i]->value(std::to_string(values[i]).c_str());
    }
    Fl_Return_Button* ok = new Fl_Return_Button(WIDTH - 2 * (BUTTON_WIDTH + GAP), HEIGHT - ROW - GAP,
                                                BUTTON_WIDTH, ROW, "OK");
    ok->callback(okCallback, &answer);
    Fl_Button* cancel = new Fl_Button(WIDTH - BUTTON_WIDTH - GAP, HEIGHT - ROW - GAP, BUTTON_WIDTH,
                                      ROW, "Cancel");
    cancel->callback(cancelCallback, &answer);
    // Closing the window or Escape is Cancel.
    dialog.callback(cancelCallback, &answer);
    dialog.end();
    dialog.set_modal();
    dialog.show();
    // The first field's text is selected, so what is typed replaces it.
    fields[0]->take_focus();
    fields[0]->position(fields[0]->size(), 0);
    for (;;) {
        while (answer == Answer::WAITING && dialog.shown())
            Fl::wait();
        // A window hidden with no answer given leaves WAITING, which counts as Cancel here.
        if (answer != Answer::OK)
            return false;
        std::string why;
        if (readFilmSettings(fields[0]->value(), fields[1]->value(), fields[2]->value(), chosen, why))
            return true;
        reporter.error(why);
        // Without this the old OK would be read again at once and the same error reported without
        // end.
        answer = Answer::WAITING;
    }
}
