#include "text/display_name.h"

#include <cstdlib>
#include <cstring>

bool displayScreenIsSafe(const char* display)
{
    if (display == nullptr)
        return true;
    // The name is read as the X library reads it: the display number after
    // the last colon, then, after a point, the screen number, both with
    // strtoul, which takes a sign and wraps a negative number round.
    const char* colon = std::strrchr(display, ':');
    if (colon == nullptr)
        return true;
    char* end = nullptr;
    std::strtoul(colon + 1, &end, 10);
    if (end == colon + 1 || *end != '.')
        return true;
    const unsigned long screen = std::strtoul(end + 1, nullptr, 10);
    // Kept in a 32-bit int, a number with bit 31 set is negative.
    return (screen & 0x80000000UL) == 0;
}
