#include "app/typed_value.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(read))
        return false;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (*end != '\0')
        return false;
    // A typed "-0" means 0: adding +0 turns -0 into +0 and leaves every
    // other value as it is, so a position file never shows -0.000000.
    value = read + 0.0;
    return true;
}
