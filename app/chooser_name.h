// What a file chooser's Filename field must hold for what a person types
// into it to be the name the command gets. The toolkit's chooser rewrites
// a name that is not a full path into one against the working folder, by
// replacing the whole text, which leaves the cursor at the start: the next
// key then lands in front of the name. These functions make a typed name
// whole before the chooser sees it, and put the cursor back after the
// chooser rewrote the text. No window is needed.
#pragma once

#include <string>

// The field's text (bytes, UTF-8) with the cursor at `position` and the
// other end of the selection at `mark`; equal when nothing is selected.
struct NameField {
    std::string text;
    int position = 0;
    int mark = 0;
};

// The longest text the chooser's field takes. The chooser copies the text
// into buffers of 2048 bytes, and while a name is typed it appends to the
// folder part the entry it completes (up to 255 bytes and a '/'); past
// that it truncates, and truncated it can call itself without end. So the
// folder part plus one entry always fits: 2047 - 256.
const int MAX_CHOOSER_NAME = 1791;
// The longest HOME the chooser takes: it makes a menu entry of the home
// folder in a buffer of 1024 bytes, and overruns it.
const int MAX_CHOOSER_HOME = 1000;

// The typed text as the chooser must see it: "~" and "$NAME" expanded as
// the chooser would, and a name or relative path put under `folder`, the
// folder the chooser shows. The cursor and the selection keep their
// places in the name. An empty text stays empty.
NameField anchoredName(const NameField& typed, const std::string& folder);

// Where the cursor goes after the chooser changed the field from `sent`
// to `got`: a text the chooser rewrote keeps the part after the cursor
// behind the cursor (at the end when that part is gone). A completion the
// chooser offers, shown selected, and an unchanged text are left as they
// are; a text the chooser emptied goes back to `sent`.
NameField cursorAfterRewrite(const NameField& sent, const NameField& got);

// The field without the rest of a name that the chooser offers, shown
// selected from behind what was typed to the end of the text. A text
// selected whole (the name kept from last time, or the folder shown at
// the start) was not offered and stays.
NameField withoutOfferedCompletion(const NameField& field);

// The alert text for a name too long for the chooser, of `length` bytes.
std::string nameTooLongMessage(std::size_t length);
// The alert text for a HOME too long for the chooser, or an empty string
// when `home` (null when unset) is fine.
std::string homeTooLongMessage(const char* home);
