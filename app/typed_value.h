// The text of a control value typed into the value input: how the current
// value is shown there and how the typed text is read back.
#pragma once

#include <string>

// The shortest text that reads back as exactly `value`, so confirming the
// prefilled text unchanged changes nothing.
std::string formatTypedValue(double value);

// True, with `value` set, when `text` is one finite number, with blanks
// allowed around it; false for anything else ("", "abc", "12x", "nan",
// "inf", a number too large for a double).
bool parseTypedValue(const char* text, double& value);
