// The text of a pose, shared by position files and animation files: the
// camera line's seven numbers (elevation, azimuth, dolly, twist, look-at x,
// y, z) and one "index value" line per control, the bounds a line and a
// token keep to, and the index grammar. Numbers are read with
// text/decimal_number.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

// The numbers of a camera line.
inline constexpr int CAMERA_LINE_NUMBERS = 7;

// The longest token and line a pose's text may have, and the most blanks
// between two tokens, line breaks counted. The writer's longest token is a
// float's "%f", under 50 characters, and its longest line the camera line,
// under 400; hand-written files keep to these by a wide margin. Past them
// a file is no pose file, with the memory a reading takes bounded by these
// and not by the file.
inline constexpr size_t LONGEST_POSITION_TOKEN = 256;
inline constexpr size_t LONGEST_POSITION_LINE = 4096;
inline constexpr size_t LONGEST_POSITION_GAP = 4096;

// The camera line, "%f" each, single spaces between, a line break after.
void writeCameraLine(std::FILE* file, const std::array<double, CAMERA_LINE_NUMBERS>& camera);

// One "%d %f" line for each control, in index order.
void writeControlLines(std::FILE* file, const double* values, int numControls);
// The line of control `index` alone.
void writeControlLine(std::FILE* file, int index, double value);

// True when `token` is wholly a decimal integer, optionally signed; one
// past the range of long long reads as its limit.
bool readWholeNumber(const std::string& token, long long& number);

// An index is a whole decimal integer, optionally signed, from 0 to
// numControls - 1. Any other spelling, a huge negative one that would wrap
// onto a real index among them, is not an index.
bool readControlIndex(const std::string& token, int numControls, int& index);
