// The one grammar of numbers a user writes, in a position file or in the
// value input: an optional sign, digits with an optional decimal point
// and digits on at least one side of it, then an optional exponent
// (e or E, an optional sign, digits). Nothing else: no hexadecimal, no
// "inf" or "nan", no blanks inside.
#pragma once

#include <string>

// True when `text` is wholly one such number.
bool isDecimalNumber(const std::string& text);

// The number `text` spells, when it is one and fits the type: a number too
// small for it reads as zero (or the nearest denormal), one too large for
// it is refused.
bool readDecimalNumber(const std::string& text, float& value);
bool readDecimalNumber(const std::string& text, double& value);
