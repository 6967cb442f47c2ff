#include "app/position_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "export/file_save.h"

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

// An index is a whole decimal integer, optionally signed, from 0 to
// numControls - 1. Any other spelling, a huge negative one that would wrap
// onto a real index among them, is not an index.
bool readIndex(const std::string& token, int numControls, int& index)
{
    const char* s = token.c_str();
    skipSign(s);
    if (skipDigits(s) == 0 || *s != '\0')
        return false;
    // Past the range of long long, strtoll gives its limit, which is out of
    // range here too.
    long long number = std::strtoll(token.c_str(), nullptr, 10);
    if (number < 0 || number >= numControls)
        return false;
    index = int(number);
    return true;
}

// A value is a whole decimal number in the form the stream's extraction
// takes, [+-] digits [. digits] [e [+-] digits], with digits on at least
// one side of the point, that a float can hold. Hexadecimal, "inf" and
// "nan" are not values; a number too small for a float reads as zero or a
// denormal, one too large for it is refused, as extraction does.
bool readValue(const std::string& token, float& value)
{
    const char* s = token.c_str();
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
    if (*s != '\0')
        return false;
    float number = std::strtof(token.c_str(), nullptr);
    if (std::isinf(number))
        return false;
    value = number;
    return true;
}

}  // namespace

SaveResult writePositionFile(const char* path, const CameraPose& camera,
                             const double* controlValues, int numControls)
{
    FileSave save = beginFileSave(path, "w");
    FILE* file = save.file;
    if (file == nullptr)
        return OPEN_FAILED;
    std::fprintf(file, "%f %f %f %f %f %f %f\n", camera.elevation, camera.azimuth, camera.dolly,
                 camera.twist, camera.lookAt[0], camera.lookAt[1], camera.lookAt[2]);
    for (int i = 0; i < numControls; ++i)
        std::fprintf(file, "%d %f\n", i, controlValues[i]);
    return finishFileSave(save);
}

bool readPositionFile(std::istream& in, int numControls, PositionFile& file)
{
    float elevation, azimuth, dolly, twist, x, y, z;
    if (!(in >> elevation >> azimuth >> dolly >> twist >> x >> y >> z))
        return false;

    file.camera.elevation = elevation;
    file.camera.azimuth = azimuth;
    file.camera.dolly = dolly;
    file.camera.twist = twist;
    file.camera.lookAt = Vec3f(x, y, z);
    file.named.assign(numControls, false);
    file.value.assign(numControls, 0.0f);

    // Two tokens at a time, each checked whole before either is applied: an
    // index "3.5" must not become control 3 with value .5, nor a value
    // "0x1E" become 0 with the rest left over for the next index.
    std::string indexToken, valueToken;
    while (in >> indexToken >> valueToken) {
        int controlNum;
        float value;
        if (!readIndex(indexToken, numControls, controlNum) || !readValue(valueToken, value))
            break;
        file.named[controlNum] = true;
        file.value[controlNum] = value;
    }
    return true;
}
