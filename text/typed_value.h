// The text of a control value typed into the value input: how the current
// value is shown there and how the typed text is read back.
#pragma once

#include <cstddef>
#include <string>

// The shortest text that reads back as exactly `value`, so confirming the
// prefilled text unchanged changes nothing.
std::string formatTypedValue(double value);

// The longest text taken as a typed value. The toolkit's input cuts what
// passes its own, far larger limit without a word, so a text that long may
// not be what was typed; no number needs as many characters.
inline constexpr size_t LONGEST_TYPED_VALUE = 1000;

// True, with `value` set, when `text` is one decimal number as a position
// file spells it (text/decimal_number.h), with blanks allowed around it; false
// for anything else ("", "abc", "12x", "0x1E", "nan", "inf", a number too
// large for a double, a text longer than LONGEST_TYPED_VALUE). A number
// too small for a double reads as 0.
bool parseTypedValue(const char* text, double& value);
