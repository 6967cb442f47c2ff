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

// ...when the keys have changed since the last animation file was opened
// or saved, and when both have.
inline constexpr const char* EXIT_QUESTION_KEYS =
    "The keys have changed since the last animation file was opened or saved.\n"
    "Save them before leaving?";
inline constexpr const char* EXIT_QUESTION_POSE_AND_KEYS =
    "The pose or the camera has changed since the last position file was opened or saved,\n"
    "and the keys since the last animation file. Save both before leaving?";

// The question for what is unsaved: the pose (or the camera), the keys, or both.
const char* exitQuestion(bool poseUnsaved, bool keysUnsaved);

// Asks `question`, and waits for the answer; closing the dialog cancels.
ExitAnswer askBeforeExit(const char* question);
