/*
 * Builds the argument list for a second run that renders the film, and turns that run's progress
 * back into numbers and wording. The list asks for progress as lines, which `readFrameLine` parses
 * into a count and a total for the two text functions.
 */
#include "timeline/film_job.h"

#include <cstdlib>

#include "text/time_left.h"

namespace {

const char* modeWord(DrawMode mode)
{
    switch (mode) {
    case FLAT:
        return "flat";
    case WIREFRAME:
        return "wireframe";
    case NORMAL:
        break;
    }
    return "normal";
}

const char* qualityWord(Quality quality)
{
    switch (quality) {
    case HIGH:
        return "high";
    case LOW:
        return "low";
    case POOR:
        return "poor";
    case MEDIUM:
        break;
    }
    return "medium";
}

// The digits at `at` as a number from 1 up; `at` is left after them.
bool readPositive(const std::string& text, size_t& at, int& number)
{
    const size_t start = at;
    long long value = 0;
    // The value stops growing once it reaches 1000000000, so it can't overflow; ten or more
    // digits, leading zeros included, are refused below.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 1000000000)
        value = value * 10 + (text[at++] - '0');
    number = int(value);
    return at > start && at - start < 10 && number > 0;
}

}  // namespace

std::vector<std::string> filmRunArguments(const std::string& program, const std::string& animation,
                                          const std::string& output, DrawMode mode, Quality quality)
{
    return {program, "--animation", animation, "--render", output, "--mode", modeWord(mode),
            "--quality", qualityWord(quality), "--progress", "lines"};
}

bool readFrameLine(const std::string& line, int& frame, int& frames)
{
    const std::string start = "frame ";
    size_t at = start.size();
    // The order matters, as each test moves `at` on for the next: "frame 12/300: x" gives 12 and
    // 300, while "frame 5/3:" is refused.
    return line.compare(0, start.size(), start) == 0 && readPositive(line, at, frame) &&
           at < line.size() && line[at++] == '/' && readPositive(line, at, frames) &&
           at < line.size() && line[at] == ':' && frame <= frames;
}

std::string framesDoneText(int done, int frames)
{
    return "frame " + std::to_string(done) + " of " + std::to_string(frames);
}

std::string timeLeftOf(int done, int frames, double seconds)
{
    if (done <= 0)
        return "";
    // Mean time per finished frame times the frames to go: 10 of 40 done in 20 seconds leaves 60
    // seconds.
    return timeLeftText(seconds / done * (frames - done)) + " left";
}
