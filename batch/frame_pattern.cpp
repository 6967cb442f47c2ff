#include "batch/frame_pattern.h"

#include <cstdio>
#include <cstring>

namespace {

// A width wider than any int's digits only pads; this keeps a frame's name
// a sane length.
const int WIDEST_NUMBER = 32;

}  // namespace

bool readFramePattern(const std::string& text, FramePattern& pattern, std::string& error)
{
    pattern = FramePattern();
    std::string* part = &pattern.before;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *part += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            *part += '%';
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && std::strchr("0-+ ", text[end]) != nullptr)
            ++end;
        size_t widthStart = end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end >= text.size() || text[end] != 'd') {
            error = "a '%' that is neither %d nor %%";
            return false;
        }
        const std::string width = text.substr(widthStart, end - widthStart);
        if (width.size() > 2 || (!width.empty() && std::stoi(width) > WIDEST_NUMBER)) {
            error = "a frame number wider than " + std::to_string(WIDEST_NUMBER) + " digits";
            return false;
        }
        if (!pattern.number.empty()) {
            error = "more than one %d";
            return false;
        }
        pattern.number = text.substr(i, end + 1 - i);
        part = &pattern.after;
        i = end;
    }
    return true;
}

std::string frameName(const FramePattern& pattern, int frame)
{
    if (pattern.number.empty())
        return pattern.before;
    // The conversion was checked to be one %d with flags and a width, so
    // it is a safe format of its own.
    char number[WIDEST_NUMBER + 16];
    std::snprintf(number, sizeof number, pattern.number.c_str(), frame);
    return pattern.before + number + pattern.after;
}
