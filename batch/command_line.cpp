#include "batch/command_line.h"

#include <getopt.h>
#include <strings.h>

#include <climits>
#include <cstring>

namespace {

const char* const USAGE =
    "Usage: modeler [OPTION]... [FILE.pos]\n"
    "Poses the TORVEL robot in two windows. With --render or --ray it writes the\n"
    "Model view's picture or ray-tracer scene instead and exits, with no window\n"
    "and no display.\n"
    "\n"
    "  FILE.pos           start from this position file, as Open Position File\n"
    "                     opens it\n"
    "  --help, -h         print this help and exit\n"
    "  --version          print the version and exit\n"
    "\n"
    "Without a window:\n"
    "  --render OUT       write the picture to OUT: OUT.png or OUT.bmp (24-bit)\n"
    "  --ray OUT          write the ray-tracer scene file to OUT (e.g. OUT.ray)\n"
    "  --pose FILE        pose the robot and the camera from a position file\n"
    "  --size WxH         the picture's size in pixels (default 340x296)\n"
    "  --quality LEVEL    high, medium (the default), low or poor\n"
    "  --mode MODE        normal (the default), flat or wireframe\n"
    "  --frames N         run the Animate command's animation for N steps and\n"
    "                     write one picture and scene file per step; OUT then\n"
    "                     holds a number pattern such as %04d\n"
    "\n"
    "Examples:\n"
    "  modeler examples/bow.pos\n"
    "  modeler --pose examples/bow.pos --size 1920x1080 --quality high --render bow.png\n"
    "  modeler --pose examples/wave.pos --frames 100 --render frames/wave-%04d.png\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a\n"
    "bad option.\n";

const char* const HINT = " (try 'modeler --help')";

enum LongOnly { RENDER = 256, RAY, POSE, SIZE, QUALITY, MODE, FRAMES, VERSION };

const option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VERSION},
    {"render", required_argument, nullptr, RENDER},
    {"ray", required_argument, nullptr, RAY},
    {"pose", required_argument, nullptr, POSE},
    {"size", required_argument, nullptr, SIZE},
    {"quality", required_argument, nullptr, QUALITY},
    {"mode", required_argument, nullptr, MODE},
    {"frames", required_argument, nullptr, FRAMES},
    {nullptr, 0, nullptr, 0},
};

const char* longName(int code)
{
    const option* entry = LONG_OPTIONS;
    while (entry->name != nullptr && entry->val != code)
        ++entry;
    return entry->name;
}

// The decimal digits at `text`, held at INT_MAX when too long for an int;
// false when there are none. `text` is left after them.
bool readCount(const char*& text, int& value)
{
    if (*text < '0' || *text > '9')
        return false;
    long long count = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (count < INT_MAX)
            count = count * 10 + (*text - '0');
    value = count < INT_MAX ? static_cast<int>(count) : INT_MAX;
    return true;
}

bool readSize(const char* text, int& width, int& height)
{
    return readCount(text, width) && (*text == 'x' || *text == 'X') && readCount(++text, height) &&
           *text == '\0';
}

bool readFrames(const char* text, int& frames)
{
    return readCount(text, frames) && *text == '\0' && frames > 0;
}

bool readQuality(const char* text, Quality& quality)
{
    const struct {
        const char* name;
        Quality quality;
    } names[] = {{"high", HIGH}, {"medium", MEDIUM}, {"low", LOW}, {"poor", POOR}};
    for (const auto& name : names)
        if (std::strcmp(text, name.name) == 0) {
            quality = name.quality;
            return true;
        }
    return false;
}

bool readMode(const char* text, DrawMode& mode)
{
    const struct {
        const char* name;
        DrawMode mode;
    } names[] = {{"normal", NORMAL}, {"flat", FLAT}, {"wireframe", WIREFRAME}};
    for (const auto& name : names)
        if (std::strcmp(text, name.name) == 0) {
            mode = name.mode;
            return true;
        }
    return false;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    return text.size() > length &&
           strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

ParseOutcome usageError(std::ostream& err, const std::string& what)
{
    err << "modeler: " << what << HINT << '\n';
    return {true, USAGE_ERROR};
}

ParseOutcome badValue(std::ostream& err, const char* option, const char* value,
                      const char* expected)
{
    return usageError(err, std::string("bad value '") + value + "' for --" + option + ": " +
                               expected);
}

}  // namespace

const char* usageText()
{
    return USAGE;
}

std::string versionLine()
{
    return std::string("modeler (TORVEL Modeler) ") + MODELER_VERSION;
}

ParseOutcome parseCommandLine(int argc, char** argv, Options& options, std::ostream& out,
                              std::ostream& err)
{
    // getopt keeps its place in globals: 0 starts it afresh, and its own
    // messages are replaced by the one line below.
    optind = 0;
    opterr = 0;
    // The first option that only a run without a window takes.
    const char* batchOption = nullptr;
    int code;
    while ((code = getopt_long(argc, argv, ":h", LONG_OPTIONS, nullptr)) != -1) {
        const char* value = optarg;
        if (code >= SIZE && code <= FRAMES && batchOption == nullptr)
            batchOption = longName(code);
        switch (code) {
        case 'h':
            out << USAGE;
            return {true, 0};
        case VERSION:
            out << versionLine() << '\n';
            return {true, 0};
        case RENDER:
            if (!endsWith(value, ".png") && !endsWith(value, ".bmp"))
                return badValue(err, "render", value, "the file must end in .png or .bmp");
            options.render = value;
            break;
        case RAY:
            if (*value == '\0')
                return badValue(err, "ray", value, "a file name is needed");
            options.ray = value;
            break;
        case POSE:
            if (!options.pose.empty())
                return usageError(err, "more than one position file given");
            options.pose = value;
            break;
        case SIZE:
            if (!readSize(value, options.width, options.height))
                return badValue(err, "size", value, "WIDTHxHEIGHT in pixels, e.g. 1920x1080");
            break;
        case QUALITY:
            if (!readQuality(value, options.quality))
                return badValue(err, "quality", value, "high, medium, low or poor");
            break;
        case MODE:
            if (!readMode(value, options.mode))
                return badValue(err, "mode", value, "normal, flat or wireframe");
            break;
        case FRAMES:
            if (!readFrames(value, options.frames))
                return badValue(err, "frames", value, "a number of steps from 1 up");
            break;
        case ':':
            return usageError(err, std::string("option '") + argv[optind - 1] +
                                       "' needs a value");
        default:
            if (optopt != 0 && optopt < RENDER && std::strncmp(argv[optind - 1], "--", 2) != 0)
                return usageError(err, std::string("unknown option '-") +
                                           static_cast<char>(optopt) + "'");
            return usageError(err, std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    if (optind < argc) {
        if (!options.pose.empty() || argc - optind > 1)
            return usageError(err, "more than one position file given");
        options.pose = argv[optind];
    }
    if (batchOption != nullptr && !options.batch())
        return usageError(err, std::string("--") + batchOption + " needs --render or --ray");
    if (!options.render.empty() && options.render == options.ray)
        return usageError(err, "--render and --ray name the same file '" + options.ray + "'");
    return {false, 0};
}
