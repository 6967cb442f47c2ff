/*
 * Turns the text of each command line option into fields of Options, through a table that pairs an
 * option's name with the function that reads it. The readers share one signature and one answer:
 * an empty string when the value is taken, or the line to print when it is not. A reader judges
 * its own option alone, since others may still follow on the command line; how options go together
 * is left to checkOptions. Options that may be given only once are caught by the field or flag
 * that the first one set, while for the rest a later value replaces the earlier.
 */
#include "batch/option_table.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "export/video_format.h"
#include "text/decimal_number.h"
#include "text/file_formats.h"
#include "batch/option_values.h"
#include "batch/scheduler_shard.h"
#include "viewing/camera.h"
#include "viewing/camera_pose.h"

namespace {

std::string readRender(const char* name, const char* value, Options& options)
{
    if (!options.render.empty())
        return std::string("--") + name + " given more than once";
    const FileFormat* format = formatOfName(value);
    const bool picture = format != nullptr && (format->kind == FileKind::PNG || format->kind == FileKind::BMP);
    // Needed only for the call: whether the name is a video's matters here, and videoProblem works
    // out the format again.
    VideoFormat video;
    if (!picture && !videoFormatOf(value, video) && std::string(value) != "-")
        return badValue(name, value,
                        "the file must end in .png or .bmp, or be - for standard output, or be a "
                        "video ending in .mp4, .webm, .gif or .apng");
    options.render = value;
    return std::string();
}

std::string readRay(const char* name, const char* value, Options& options)
{
    if (!options.ray.empty())
        return std::string("--") + name + " given more than once";
    // An empty name would look the same as no --ray at all, since an empty field is what marks it
    // as not given. The ending is not checked, and "-" is let through for standard output.
    if (*value == '\0')
        return badValue(name, value, "a file name is needed");
    options.ray = value;
    return std::string();
}

std::string readGltf(const char* name, const char* value, Options& options)
{
    if (!options.gltf.empty())
        return std::string("--") + name + " given more than once";
    const FileFormat* format = formatOfName(value);
    // The null test comes first because a name of no known format has no kind to look at. Unlike
    // --render, there is no case for standard output.
    if (format == nullptr || (format->kind != FileKind::GLB && format->kind != FileKind::GLTF))
        return badValue(name, value, "the file must end in .glb (binary) or .gltf");
    options.gltf = value;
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
    // Records that the size was typed, which the width and height alone do not show.
    options.sizeGiven = true;
    return std::string();
}

std::string readFps(const char* name, const char* value, Options& options)
{
    // readWholeCount checks the lower bound and the second test the upper, which runs only once a
    // number was read. A rate of 300 is therefore stored before it is refused, so the options are
    // not to be used after a complaint.
    if (!readWholeCount(value, LOWEST_FILM_RATE, options.fps) || options.fps > HIGHEST_FILM_RATE)
        return badValue(name, value, "frames a second, 1 to 240");
    // Lets videoProblem refuse a rate when neither a video nor a glTF file would play at it.
    options.fpsGiven = true;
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
    // Zero is refused here because animationProblem takes a count of 0 to mean that --frames was
    // not given.
    if (!readWholeCount(value, 1, options.frames))
        return badValue(name, value, "a number of steps from 1 up");
    return std::string();
}

std::string readAnimationOption(const char* name, const char* value, Options& options)
{
    if (!options.animation.empty())
        return std::string("--") + name + " given more than once";
    // As with --ray, an empty name would pass for an option not given.
    if (*value == '\0')
        return badValue(name, value, "an animation file is needed");
    options.animation = value;
    return std::string();
}

std::string readTurntable(const char*, const char*, Options& options)
{
    options.turntable = true;
    return std::string();
}

std::string readViewOption(const char* name, const char* value, Options& options)
{
    if (options.viewGiven)
        return std::string("--") + name + " given more than once";
    if (!presetNamed(value, options.view))
        return badValue(name, value, "front, back, left, right or top");
    // Set only once the name is known, so a refused view does not count as given.
    options.viewGiven = true;
    return std::string();
}

std::string readFit(const char*, const char*, Options& options)
{
    options.fit = true;
    return std::string();
}

// AZIMUTH,ELEVATION,DISTANCE with an optional ,X,Y,Z: three or six numbers.
std::string readCameraOption(const char* name, const char* value, Options& options)
{
    if (options.camera.given)
        return std::string("--") + name + " given more than once";
    std::vector<double> numbers;
    const std::string text = value;
    bool allNumbers = true;
    // Cuts the text at its commas. "30,20,5" gives "30" from 0, "20" from 3 and "5" from 6, where
    // no comma is found and the loop breaks. A piece that is no number ends it too.
    for (std::size_t start = 0; allNumbers;) {
        const std::size_t comma = text.find(',', start);
        double number = 0.0;
        // At the last piece comma is npos, and substr stops at the end of the text. After a
        // trailing comma start equals the text's length, which substr allows, giving an empty
        // piece.
        allNumbers = readDecimalNumber(text.substr(start, comma - start), number);
        numbers.push_back(number);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The count is tested before numbers[2] is read, which might not exist otherwise. Written as
    // not above 0, the last test refuses a NaN as well as zero and negative distances.
    if (!allNumbers || (numbers.size() != 3 && numbers.size() != 6) || !(numbers[2] > 0.0))
        return badValue(name, value,
                        "AZIMUTH,ELEVATION,DISTANCE[,X,Y,Z] in degrees and scene units, DISTANCE above 0");
    // As applyCameraOptions puts them on the camera.
    const float radians = float(3.141592653589793 / 180.0);
    // Elevation comes before azimuth here, the reverse of the order typed, and the distance is
    // negated: 30,20,5 becomes about 0.349 and 0.524 radians and -5.
    const CameraPose place = {float(numbers[1]) * radians, float(numbers[0]) * radians,
                              float(-numbers[2]), 0.0f,
                              numbers.size() == 6 ? Vec3f(float(numbers[3]), float(numbers[4]),
                                                          float(numbers[5]))
                                                  : Vec3f()};
    // Numbers that are each valid can still make a camera that shows nothing. The pose is built
    // for this test alone and then dropped.
    if (!givesView(place))
        return badValue(name, value, NO_VIEW_REASON);
    // Filled in only after every test, so a refused value leaves the camera option as it was.
    // Angles stay in degrees and the distance positive, as typed.
    CameraOption& camera = options.camera;
    camera.given = true;
    camera.azimuth = numbers[0];
    camera.elevation = numbers[1];
    camera.distance = numbers[2];
    camera.lookAtGiven = numbers.size() == 6;
    // The flag in the loop's condition keeps it from reading numbers[3] when only three were
    // given.
    for (int axis = 0; camera.lookAtGiven && axis < 3; ++axis)
        camera.lookAt[axis] = numbers[3 + axis];
    return std::string();
}

std::string readFirst(const char* name, const char* value, Options& options)
{
    // Whether the frame lies within the run cannot be told yet, as --frames may come later;
    // checkOptions passes the range and the count to rangeProblem.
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
    // Tried before I/N, as auto and auto/N are no pair of numbers. schedulerShard gets getenv to
    // look up the task, and its answer is already a reader's answer, so it is returned unchanged.
    if (namesSchedulerShard(value))
        return schedulerShard(value, std::getenv, options.range.shardIndex,
                              options.range.shardCount);
    if (!readShard(value, options.range.shardIndex, options.range.shardCount))
        return badValue(name, value,
                        "I/N, shard I of N from 1 to N, e.g. 3/8; auto or auto/N for the scheduler's task");
    return std::string();
}

std::string readOnly(const char* name, const char* value, Options& options)
{
    // An empty list stands for no --only, which is how gltfProblem tells that the run is not split
    // by it.
    if (!readFrameList(value, options.range.only))
        return badValue(name, value,
                        "frame numbers and ranges in rising order, none twice, e.g. 1,3,5-10");
    return std::string();
}

std::string readProgress(const char* name, const char* value, Options& options)
{
    const std::pair<const char*, ProgressFormat> formats[] = {{"lines", ProgressFormat::LINES},
                                                              {"openjd", ProgressFormat::OPENJD},
                                                              {"percent", ProgressFormat::PERCENT},
                                                              {"none", ProgressFormat::NONE}};
    // The whole word must match, in lower case: "Percent" is refused.
    for (const auto& format : formats)
        if (std::strcmp(value, format.first) == 0) {
            options.progress = format.second;
            return std::string();
        }
    return badValue(name, value, "lines, openjd, percent or none");
}

std::string readClaim(const char*, const char*, Options& options)
{
    options.claim = true;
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

std::string readAntialias(const char* name, const char* value, Options& options)
{
    // The number counts samples along one side of a pixel, so 4 means 4 x 4 = 16 for each. At 1,
    // with an opaque background, FrameWriter skips the averaging and reads the pixels as drawn.
    if (!readWholeCount(value, 1, options.antialias) || options.antialias > MOST_ANTIALIAS)
        return badValue(name, value, "1 (none) to 4 samples across each pixel");
    return std::string();
}

std::string readBackgroundOption(const char* name, const char* value, Options& options)
{
    // The message shows the colour in quotes because a shell takes a bare # at the start of a word
    // for a comment.
    if (!readBackground(value, options.background))
        return badValue(name, value, "transparent or a colour '#RRGGBB', e.g. '#202830'");
    return std::string();
}

// More workers than this are refused as a typing slip.
const int MOST_JOBS = 1024;

std::string readJobs(const char* name, const char* value, Options& options)
{
    // The upper limit is repeated as text in the message, so a change of MOST_JOBS has to be made
    // there too.
    if (!readWholeCount(value, 1, options.jobs) || options.jobs > MOST_JOBS)
        return badValue(name, value, "a number of worker processes, 1 to 1024");
    return std::string();
}

}  // namespace

// name, letter, takes a value, windowless, end, reader
const OptionRule OPTION_RULES[] = {
    {"help", 'h', false, false, SHOWS_HELP, nullptr},
    {"version", 0, false, false, SHOWS_VERSION, nullptr},
    {"render", 'o', true, false, KEEPS_READING, readRender},
    {"ray", 0, true, false, KEEPS_READING, readRay},
    {"gltf", 0, true, false, KEEPS_READING, readGltf},
    {"pose", 0, true, false, KEEPS_READING, readPose},
    {"size", 0, true, true, KEEPS_READING, readSizeOption},
    {"quality", 0, true, true, KEEPS_READING, readQualityOption},
    {"mode", 0, true, true, KEEPS_READING, readModeOption},
    {"frames", 0, true, true, KEEPS_READING, readFrames},
    {"animation", 0, true, true, KEEPS_READING, readAnimationOption},
    {"turntable", 0, false, true, KEEPS_READING, readTurntable},
    {"camera", 0, true, true, KEEPS_READING, readCameraOption},
    {"view", 0, true, true, KEEPS_READING, readViewOption},
    {"fit", 0, false, true, KEEPS_READING, readFit},
    {"first", 0, true, true, KEEPS_READING, readFirst},
    {"last", 0, true, true, KEEPS_READING, readLast},
    {"shard", 0, true, true, KEEPS_READING, readShardOption},
    {"quiet", 'q', false, true, KEEPS_READING, readQuiet},
    {"no-overwrite", 0, false, true, KEEPS_READING, readNoOverwrite},
    {"antialias", 0, true, true, KEEPS_READING, readAntialias},
    {"background", 0, true, true, KEEPS_READING, readBackgroundOption},
    {"fps", 0, true, true, KEEPS_READING, readFps},
    {"only", 0, true, true, KEEPS_READING, readOnly},
    {"progress", 0, true, true, KEEPS_READING, readProgress},
    {"claim", 0, false, true, KEEPS_READING, readClaim},
    {"jobs", 'j', true, true, KEEPS_READING, readJobs},
};
// Counted from the table, so a new row needs no change here. A row that keeps reading needs a
// reader; help and version have none, so a caller must look at how a row ends before calling it. A
// letter of 0 means no short form.
const int NUM_OPTION_RULES = sizeof OPTION_RULES / sizeof OPTION_RULES[0];

// The name comes without its dashes, which are added here: "bad value '0' for --jobs: a number of
// worker processes, 1 to 1024". Neither text may be null.
std::string badValue(const char* name, const char* value, const char* expected)
{
    return std::string("bad value '") + value + "' for --" + name + ": " + expected;
}
