// Readers of the values that options take, each false for a value it
// does not take whole.
#pragma once

#include <string>

#include "batch/options.h"
#include "draw/draw_settings.h"

// The decimal digits at `text`; false when there are none or they make a
// number too large for an int. `text` is left after them.
bool readCount(const char*& text, int& value);

// A count and nothing after it, at least `least`.
bool readWholeCount(const char* text, int least, int& value);

// WIDTHxHEIGHT (or X), each a count.
bool readSize(const char* text, int& width, int& height);

// high, medium, low or poor.
bool readQuality(const char* text, Quality& quality);

// normal, flat or wireframe.
bool readMode(const char* text, DrawMode& mode);

// "transparent" or "#RRGGBB" in hexadecimal digits of either case.
bool readBackground(const char* text, Background& background);
