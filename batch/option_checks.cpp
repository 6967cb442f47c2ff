/*
 * Finds options that cannot be used together and answers with one line of complaint, or an empty
 * string when they agree. checkOptions runs the tests in a fixed order and returns the first
 * complaint, so a run with several conflicts hears of one at a time. The video, glTF and animation
 * tests are functions of their own that it calls between its own comparisons. The options are only
 * read here, never changed.
 */
#include "batch/option_checks.h"

#include "export/gltf_file.h"
#include "export/picture_file.h"
#include "export/video_format.h"

#include "batch/output_clashes.h"

std::string checkOptions(const Options& options, const char* windowless)
{
    if (windowless != nullptr && !options.batch())
        return std::string("--") + windowless + " needs --render, --ray or --gltf";
    if (options.render == "-" && options.ray == "-")
        return "--render - and --ray - cannot both write to standard output";
    const std::string video = videoProblem(options);
    if (!video.empty())
        return video;
    // readRender lets in only PNG, BMP and video names and "-", so a name that passes the other
    // tests here is a BMP. The format itself is not used, only whether there is one.
    VideoFormat format;
    if (options.background.transparent && !options.render.empty() && options.render != "-" &&
        !isPngName(options.render) && !videoFormatOf(options.render, format))
        return "--background transparent needs a PNG picture, and '" + options.render +
               "' is a BMP";
    if (options.claim && (options.render == "-" || options.ray == "-"))
        return "--claim needs files in a folder, not standard output";
    // The names are compared as typed. The first test keeps two options that were not given, both
    // empty, from counting as the same file.
    if (!options.render.empty() && options.render == options.ray)
        return "--render and --ray name the same file '" + options.ray + "'";
    const std::string gltf = gltfProblem(options);
    if (!gltf.empty())
        return gltf;
    const std::string animation = animationProblem(options);
    if (!animation.empty())
        return animation;
    // An animation file's length is its frame count.
    const char* framesOption = options.animation.empty() || options.turntable ? "--frames" : "--animation";
    // A turntable's count is the one typed, even beside --animation, so --frames is then the
    // option passed on.
    const std::string range = rangeProblem(options.range, options.frames, framesOption);
    if (!range.empty())
        return range;
    return outputClash(options);
}

std::string videoProblem(const Options& options)
{
    // Filled in by videoFormatOf, and read only below the early return, where the name is known to
    // be a video's.
    VideoFormat format;
    if (!videoFormatOf(options.render, format)) {
        // A glTF file's animation plays at the rate too.
        if (options.fpsGiven && options.gltf.empty())
            return "--fps is a video's rate: --render needs a name ending in .mp4, .webm, .gif or "
                   ".apng";
        return std::string();
    }
    if (options.range.shardCount > 0)
        return "--shard cannot split a video, which is one file: render each shard's frames as "
               "PNG (--render 'film-%04d.png') and join them with ffmpeg";
    if (options.claim)
        return "--claim takes a file per frame, and a video is one file";
    if (options.background.transparent && !keepsAlpha(format))
        return "--background transparent needs a video that keeps alpha, .webm or .apng, and '" +
               options.render + "' has none";
    if (format == VideoFormat::GIF && options.fps > HIGHEST_GIF_RATE)
        return "a rate of " + std::to_string(options.fps) + " frames a second: '" + options.render +
               "' is a GIF, which plays at most " + std::to_string(HIGHEST_GIF_RATE) +
               " (use .apng, .webm or .mp4)";
    // 1920x1081 is refused for such a format, as 1081 % 2 is 1; one odd side is enough.
    if (needsEvenSize(format) && (options.width % 2 != 0 || options.height % 2 != 0))
        return "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               ": '" + options.render + "' needs an even width and height";
    return std::string();
}

std::string animationProblem(const Options& options)
{
    // Stands before the early return because a turntable needs its count with or without an
    // animation file.
    if (options.turntable && options.frames == 0)
        return "--turntable needs --frames N, the frames of one turn";
    if (options.animation.empty())
        return std::string();
    if (!options.pose.empty())
        return "--pose cannot be given with --animation: its keys hold the pose";
    // Once the file is read its length is the frame count; before, a count
    // is one typed.
    if (options.frames > 0 && !options.keys && !options.turntable)
        return "--frames cannot be given with --animation: its length is the number of frames";
    // Names a single option even if several were given: --camera before --view, and --view before
    // --fit.
    if (options.camera.given || options.viewGiven || options.fit) {
        const char* camera = options.camera.given ? "--camera" : options.viewGiven ? "--view" : "--fit";
        return std::string(camera) + " cannot be given with --animation: its keys hold the camera";
    }
    return std::string();
}

std::string gltfProblem(const Options& options)
{
    if (options.gltf.empty())
        return std::string();
    // The first match is the one named: --shard 3/8 together with --claim is reported as --shard.
    // Null means that nothing splits the run.
    const char* split = options.range.shardCount > 0 ? "--shard"
                        : !options.range.only.empty() ? "--only"
                        : options.claim               ? "--claim"
                                                      : nullptr;
    if (split != nullptr)
        return std::string("--gltf cannot be given with ") + split + ": the file holds every frame of the run";
    // The count of the whole run is compared, even where --first and --last narrow it.
    if (options.frames > MOST_GLTF_FRAMES)
        return "--gltf takes at most " + std::to_string(MOST_GLTF_FRAMES) + " frames, and the run has " +
               std::to_string(options.frames);
    return std::string();
}
