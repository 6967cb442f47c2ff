#include "text/typed_value.h"

#include <cstdio>
#include <cstdlib>

#include "text/decimal_number.h"

std::string formatTypedValue(double value)
{
    char text[32];
    // 17 significant digits always read back exactly; fewer usually do,
    // and read better (12.5, not 12.500000000000000). From 6 on, every
    // value of a control's range prints without an exponent (90, not 9e+01).
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

bool parseTypedValue(const char* text, double& value)
{
    if (text == nullptr)
        return false;
    const std::string typed = text;
    if (typed.size() > LONGEST_TYPED_VALUE)
        return false;
    const char* const blanks = " \t\n\v\f\r";
    const size_t first = typed.find_first_not_of(blanks);
    if (first == std::string::npos)
        return false;
    const size_t last = typed.find_last_not_of(blanks);
    double read = 0.0;
    if (!readDecimalNumber(typed.substr(first, last - first + 1), read))
        return false;
    // A typed "-0" means 0: adding +0 turns -0 into +0 and leaves every
    // other value as it is, so a position file never shows -0.000000.
    value = read + 0.0;
    return true;
}
