// The question Exit and closing a window ask while there are unsaved
// changes.
#pragma once

enum ExitAnswer { CANCEL_EXIT, SAVE_BEFORE_EXIT, DISCARD_AND_EXIT };

// The dialog's title and question, and its buttons: Save (Alt+S, and
// Return), Discard (Alt+D) and Cancel (Escape).
inline constexpr const char* EXIT_QUESTION_TITLE = "Unsaved Changes";
inline constexpr const char* EXIT_QUESTION =
    "The pose or the camera has changed since the last position file was opened or saved.\n"
    "Save it before leaving?";

// Asks, and waits for the answer; closing the dialog cancels.
ExitAnswer askBeforeExit();
