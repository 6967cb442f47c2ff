/*
 * Formats a duration as minutes and seconds, with hours from 3600 seconds on.
 */
#include "text/time_left.h"

#include <cmath>
#include <cstdio>

std::string timeLeftText(double seconds)
{
    // Rounded before the split, so 59.6 shows 1:00, not 0:60.
    const long long whole = std::llround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}
