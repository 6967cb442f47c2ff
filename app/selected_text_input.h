// The toolkit's one-line input dialog, opened with its text selected, so
// that what the user types replaces it ("100" over "1" is 100, not 1100).
#pragma once

#include <string>

// Asks `prompt` with `current` in the input, wholly selected, under the
// window title `title`. False when cancelled; else `answer` is the text.
bool askWithTextSelected(const char* title, const std::string& prompt, const std::string& current,
                         std::string& answer);
