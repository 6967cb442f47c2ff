#include "batch/option_table.h"

#include "batch/option_values.h"

namespace {

std::string readRender(const char* name, const char* value, Options& options)
{
    if (!endsWith(value, ".png") && !endsWith(value, ".bmp") && std::string(value) != "-")
        return badValue(name, value, "the file must end in .png or .bmp, or be - for standard output");
    options.render = value;
    return std::string();
}

std::string readRay(const char* name, const char* value, Options& options)
{
    if (*value == '\0')
        return badValue(name, value, "a file name is needed");
    options.ray = value;
    return std::string();
}

std::string readPose(const char*, const char* value, Options& options)
{
    if (!options.pose.empty())
        return "more than one position file given";
    options.pose = value;
    return std::string();
}

std::string readSizeOption(const char* name, const char* value, Options& options)
{
    if (!readSize(value, options.width, options.height))
        return badValue(name, value, "WIDTHxHEIGHT in pixels, e.g. 1920x1080");
    return std::string();
}

std::string readQualityOption(const char* name, const char* value, Options& options)
{
    if (!readQuality(value, options.quality))
        return badValue(name, value, "high, medium, low or poor");
    return std::string();
}

std::string readModeOption(const char* name, const char* value, Options& options)
{
    if (!readMode(value, options.mode))
        return badValue(name, value, "normal, flat or wireframe");
    return std::string();
}

std::string readFrames(const char* name, const char* value, Options& options)
{
    if (!readWholeCount(value, 1, options.frames))
        return badValue(name, value, "a number of steps from 1 up");
    return std::string();
}

std::string readFirst(const char* name, const char* value, Options& options)
{
    if (!readWholeCount(value, 1, options.range.first))
        return badValue(name, value, "a frame number from 1 up");
    return std::string();
}

std::string readLast(const char* name, const char* value, Options& options)
{
    if (!readWholeCount(value, 1, options.range.last))
        return badValue(name, value, "a frame number from 1 up");
    return std::string();
}

std::string readShardOption(const char* name, const char* value, Options& options)
{
    if (!readShard(value, options.range.shardIndex, options.range.shardCount))
        return badValue(name, value, "I/N, shard I of N from 1 to N, e.g. 3/8");
    return std::string();
}

std::string readQuiet(const char*, const char*, Options& options)
{
    options.quiet = true;
    return std::string();
}

std::string readNoOverwrite(const char*, const char*, Options& options)
{
    options.noOverwrite = true;
    return std::string();
}

}  // namespace

// name, letter, takes a value, windowless, end, reader
const OptionRule OPTION_RULES[] = {
    {"help", 'h', false, false, SHOWS_HELP, nullptr},
    {"version", 0, false, false, SHOWS_VERSION, nullptr},
    {"render", 'o', true, false, KEEPS_READING, readRender},
    {"ray", 0, true, false, KEEPS_READING, readRay},
    {"pose", 0, true, false, KEEPS_READING, readPose},
    {"size", 0, true, true, KEEPS_READING, readSizeOption},
    {"quality", 0, true, true, KEEPS_READING, readQualityOption},
    {"mode", 0, true, true, KEEPS_READING, readModeOption},
    {"frames", 0, true, true, KEEPS_READING, readFrames},
    {"first", 0, true, true, KEEPS_READING, readFirst},
    {"last", 0, true, true, KEEPS_READING, readLast},
    {"shard", 0, true, true, KEEPS_READING, readShardOption},
    {"quiet", 'q', false, true, KEEPS_READING, readQuiet},
    {"no-overwrite", 0, false, true, KEEPS_READING, readNoOverwrite},
};
const int NUM_OPTION_RULES = sizeof OPTION_RULES / sizeof OPTION_RULES[0];

std::string badValue(const char* name, const char* value, const char* expected)
{
    return std::string("bad value '") + value + "' for --" + name + ": " + expected;
}
