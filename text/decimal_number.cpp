#include "text/decimal_number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Skips the digits at `s`, and says how many there were.
int skipDigits(const char*& s)
{
    const char* start = s;
    while (std::isdigit(static_cast<unsigned char>(*s)))
        ++s;
    return int(s - start);
}

void skipSign(const char*& s)
{
    if (*s == '+' || *s == '-')
        ++s;
}

}  // namespace

bool isDecimalNumber(const std::string& text)
{
    const char* s = text.c_str();
    skipSign(s);
    int mantissaDigits = skipDigits(s);
    if (*s == '.') {
        ++s;
        mantissaDigits += skipDigits(s);
    }
    if (mantissaDigits == 0)
        return false;
    if (*s == 'e' || *s == 'E') {
        ++s;
        skipSign(s);
        if (skipDigits(s) == 0)
            return false;
    }
    // A NUL inside the text ends the C string early: not a number either.
    return s == text.c_str() + text.size();
}

namespace {

// strtof and strtod give an infinity past the type's range and zero or a
// denormal below it; the grammar check first keeps out everything else
// they would take.
template <typename Number>
bool readAs(const std::string& text, Number (*convert)(const char*, char**), Number& value)
{
    if (!isDecimalNumber(text))
        return false;
    const Number number = convert(text.c_str(), nullptr);
    if (std::isinf(number))
        return false;
    value = number;
    return true;
}

}  // namespace

bool readDecimalNumber(const std::string& text, float& value)
{
    return readAs(text, std::strtof, value);
}

bool readDecimalNumber(const std::string& text, double& value)
{
    return readAs(text, std::strtod, value);
}
