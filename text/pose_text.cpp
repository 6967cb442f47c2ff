/*
 * Prints a pose as text lines with six decimals a value, and reads whole numbers and control
 * indices back strictly, the index check resting on the whole-number one. A failed read leaves the
 * caller's variable as it was.
 */
#include "text/pose_text.h"

#include <cctype>
#include <cstdlib>

void writeCameraLine(std::FILE* file, const std::array<double, CAMERA_LINE_NUMBERS>& camera)
{
    std::fprintf(file, "%f %f %f %f %f %f %f\n", camera[0], camera[1], camera[2], camera[3],
                 camera[4], camera[5], camera[6]);
}

void writeControlLines(std::FILE* file, const double* values, int numControls)
{
    for (int i = 0; i < numControls; ++i)
        writeControlLine(file, i, values[i]);
}

void writeControlLine(std::FILE* file, int index, double value)
{
    std::fprintf(file, "%d %f\n", index, value);
}

bool readWholeNumber(const std::string& token, long long& number)
{
    const char* s = token.c_str();
    if (*s == '+' || *s == '-')
        ++s;
    const char* digits = s;
    while (std::isdigit(static_cast<unsigned char>(*s)))
        ++s;
    // Refuses a lone sign, a trailing letter as in "12x", and a NUL inside the token, which stops
    // the scan early.
    if (s == digits || s != token.c_str() + token.size())
        return false;
    number = std::strtoll(token.c_str(), nullptr, 10);
    return true;
}

bool readControlIndex(const std::string& token, int numControls, int& index)
{
    // A number past the range of long long reads as its limit, which is out
    // of range here too.
    long long number;
    if (!readWholeNumber(token, number) || number < 0 || number >= numControls)
        return false;
    index = int(number);
    return true;
}
