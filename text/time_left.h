// A time left, as a progress line or a progress window shows it.
#pragma once

#include <string>

// "1:05" or "2:03:10": a time left in whole seconds.
std::string timeLeftText(double seconds);
