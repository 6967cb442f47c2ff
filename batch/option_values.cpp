/*
 * Turns the text of an option's value into a count, a size, a named setting or a background
 * colour. readCount holds the digit loop and moves its caller's pointer, so readWholeCount and
 * readSize can refuse whatever follows the digits. Named settings share one exact, case-sensitive
 * search. A number may already be stored when a later check returns false.
 */
#include "batch/option_values.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The entry of `names` called `text`; false when none is.
template <typename Value, size_t N>
bool readName(const char* text, const std::pair<const char*, Value> (&names)[N], Value& value)
{
    for (const auto& name : names)
        if (std::strcmp(text, name.first) == 0) {
            value = name.second;
            return true;
        }
    return false;
}

}  // namespace

bool readCount(const char*& text, int& value)
{
    // Refuses an empty text, a sign or a leading space, which strtol would let through.
    if (*text < '0' || *text > '9')
        return false;
    long long count = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        count = count * 10 + (*text - '0');
        // Tested after each digit, so the long long cannot overflow: 2147483648 is refused at its
        // last digit.
        if (count > INT_MAX)
            return false;
    }
    value = static_cast<int>(count);
    return true;
}

bool readWholeCount(const char* text, int least, int& value)
{
    return readCount(text, value) && *text == '\0' && value >= least;
}

bool readSize(const char* text, int& width, int& height)
{
    // For "640x480" the first count stops on the x, and ++text steps over it only once it has been
    // seen.
    return readCount(text, width) && (*text == 'x' || *text == 'X') && readCount(++text, height) &&
           *text == '\0';
}

bool readQuality(const char* text, Quality& quality)
{
    const std::pair<const char*, Quality> names[] = {
        {"high", HIGH}, {"medium", MEDIUM}, {"low", LOW}, {"poor", POOR}};
    return readName(text, names, quality);
}

bool readMode(const char* text, DrawMode& mode)
{
    const std::pair<const char*, DrawMode> names[] = {
        {"normal", NORMAL}, {"flat", FLAT}, {"wireframe", WIREFRAME}};
    return readName(text, names, mode);
}

bool readBackground(const char* text, Background& background)
{
    if (std::strcmp(text, "transparent") == 0) {
        background = Background();
        background.transparent = true;
        return true;
    }
    // strtoul alone would also take a sign or fewer digits.
    if (std::strlen(text) != 7 || text[0] != '#' ||
        std::strspn(text + 1, "0123456789abcdefABCDEF") != 6)
        return false;
    const unsigned long colour = std::strtoul(text + 1, nullptr, 16);
    background = Background();
    background.red = static_cast<unsigned char>(colour >> 16);
    background.green = static_cast<unsigned char>(colour >> 8);
    background.blue = static_cast<unsigned char>(colour);
    return true;
}
