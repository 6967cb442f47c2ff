#include "app/exit_question.h"

#include <FL/fl_ask.H>

const char* exitQuestion(bool poseUnsaved, bool keysUnsaved)
{
    if (poseUnsaved && keysUnsaved)
        return EXIT_QUESTION_POSE_AND_KEYS;
    return keysUnsaved ? EXIT_QUESTION_KEYS : EXIT_QUESTION;
}

ExitAnswer askBeforeExit(const char* question)
{
    fl_message_title(EXIT_QUESTION_TITLE);
    // The first button is the one Escape presses, the second the one
    // Return presses; '&' marks each Alt shortcut's letter.
    switch (fl_choice("%s", "Cancel", "&Save", "&Discard", question)) {
    case 1:
        return SAVE_BEFORE_EXIT;
    case 2:
        return DISCARD_AND_EXIT;
    default:
        return CANCEL_EXIT;
    }
}
