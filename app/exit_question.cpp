#include "app/exit_question.h"

#include <FL/fl_ask.H>

ExitAnswer askBeforeExit()
{
    fl_message_title(EXIT_QUESTION_TITLE);
    // The first button is the one Escape presses, the second the one
    // Return presses; '&' marks each Alt shortcut's letter.
    switch (fl_choice("%s", "Cancel", "&Save", "&Discard", EXIT_QUESTION)) {
    case 1:
        return SAVE_BEFORE_EXIT;
    case 2:
        return DISCARD_AND_EXIT;
    default:
        return CANCEL_EXIT;
    }
}
