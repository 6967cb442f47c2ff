// Videos written by the real program, read back by FFmpeg's own programs
// (ffprobe and ffmpeg) and held against the PNG frames of the same run:
// the stream, its frame count, rate and size, and the pictures, by PSNR
// for the lossy formats and pixel for pixel for APNG, alpha included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/png_pixels.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

const int FIRST = 5;
const int LAST = 24;
const int FRAMES = LAST - FIRST + 1;

// What a shell command printed on standard output, bytes and all.
std::string outputOf(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    pclose(pipe);
    return out;
}

std::string shellQuoted(const std::string& text)
{
    return "'" + text + "'";
}

// The first video stream as ffprobe reads it, key=value lines made a map.
std::map<std::string, std::string> probe(const std::string& path)
{
    const std::string lines = outputOf(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,width,height,avg_frame_rate,nb_read_frames -of default=noprint_wrappers=1 " +
        shellQuoted(path));
    std::map<std::string, std::string> fields;
    size_t start = 0;
    for (size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = lines.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

// Every frame decoded, top row first, `channels` 3 (RGB) or 4 (RGBA).
// VP9's alpha is a stream of its own that only libvpx's decoder reads.
std::string decoded(const std::string& path, int channels, bool vp9)
{
    return outputOf(std::string("ffmpeg -v error ") + (vp9 ? "-c:v libvpx-vp9 " : "") + "-i " +
                    shellQuoted(path) + " -f rawvideo -pix_fmt " + (channels == 4 ? "rgba" : "rgb24") +
                    " -");
}

struct VideoCase {
    const char* suffix;
    const char* codec;
    bool transparent;
    double leastPsnr;  // over every channel and frame; infinite: the same pixels
};

const double SAME = INFINITY;

const VideoCase CASES[] = {
    {".mp4", "h264", false, 34.0},
    {".webm", "vp9", false, 34.0},
    {".gif", "gif", false, 30.0},
    {".apng", "apng", false, SAME},
    {".webm", "vp9", true, 30.0},
    {".apng", "apng", true, SAME},
};

class VideoFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = scratch.make("video");
        // The wave with a film's size and rate of its own.
        std::string text = contentsOf(sourceDir() + "/examples/wave.anim");
        const size_t length = text.find("\nlength ");
        ASSERT_NE(length, std::string::npos);
        text.insert(text.find('\n', length + 1) + 1, "size 320x240\nfps 25\n");
        animation = folder + "/wave.anim";
        writeText(animation, text);
    }

    ProgramRun render(const std::string& output, std::vector<std::string> more)
    {
        std::vector<std::string> arguments = {"--animation", animation, "--first",
                                              std::to_string(FIRST), "--last", std::to_string(LAST),
                                              "--render", output, "--quiet"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runWithoutDisplay(arguments);
    }

    ScratchFolders scratch;
    std::string folder;
    std::string animation;
};

class VideoOutputsTest : public VideoFolderTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOutputsTest, HoldsThePngFramesOfTheSameRun)
{
    const VideoCase& c = GetParam();
    const int channels = c.transparent ? 4 : 3;
    std::vector<std::string> more;
    if (c.transparent)
        more = {"--background", "transparent"};
    const std::string video = folder + "/film" + c.suffix;
    ProgramRun run = render(video, more);
    ASSERT_EQ(run.status, 0) << run.err;
    ProgramRun frames = render(folder + "/frame-%02d.png", more);
    ASSERT_EQ(frames.status, 0) << frames.err;
    EXPECT_EQ(namesIn(folder).count("." + std::string("film") + c.suffix), 0u);

    std::map<std::string, std::string> stream = probe(video);
    EXPECT_EQ(stream["codec_name"], c.codec);
    EXPECT_EQ(stream["width"], "320");
    EXPECT_EQ(stream["height"], "240");
    EXPECT_EQ(stream["avg_frame_rate"], "25/1") << "the file's fps line";
    EXPECT_EQ(stream["nb_read_frames"], std::to_string(FRAMES)) << "frames --first to --last";

    const std::string pixels = decoded(video, channels, c.codec == std::string("vp9"));
    const size_t frameBytes = size_t(320) * 240 * channels;
    ASSERT_EQ(pixels.size(), frameBytes * FRAMES);
    double squares = 0.0;
    double alphaSquares = 0.0;
    size_t differing = 0;
    for (int f = 0; f < FRAMES; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%02d.png", FIRST + f);
        int width = 0, height = 0;
        const std::vector<unsigned char> png = pngPixels(folder + name, width, height, channels);
        ASSERT_EQ(png.size(), frameBytes) << name;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width * channels; ++x) {
                // The capture's rows go from the bottom up.
                const int want = png[size_t(height - 1 - y) * width * channels + x];
                const int got = static_cast<unsigned char>(pixels[frameBytes * f + size_t(y) * width * channels + x]);
                const double d = double(want - got) * (want - got);
                differing += want != got;
                (channels == 4 && x % 4 == 3 ? alphaSquares : squares) += d;
            }
    }
    const double samples = double(FRAMES) * 320 * 240;
    const auto psnr = [](double squares, double count) {
        return squares == 0.0 ? SAME : 10.0 * std::log10(255.0 * 255.0 / (squares / count));
    };
    const double colourPsnr = psnr(squares, samples * 3);
    std::printf("%s%s: PSNR %.2f dB\n", c.suffix, c.transparent ? " (alpha)" : "", colourPsnr);
    if (c.leastPsnr == SAME) {
        EXPECT_EQ(differing, 0u) << "a lossless video differs in " << differing << " samples";
    } else {
        EXPECT_GE(colourPsnr, c.leastPsnr);
    }
    if (c.transparent) {
        const double alphaPsnr = psnr(alphaSquares, samples);
        std::printf("%s alpha: PSNR %.2f dB\n", c.suffix, alphaPsnr);
        EXPECT_GE(alphaPsnr, c.leastPsnr) << "the alpha channel is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VideoOutputsTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<VideoCase>& info) {
                             return std::string(info.param.suffix + 1) +
                                    (info.param.transparent ? "Transparent" : "");
                         });

// --size and --fps win over the file's lines; --fps never changes which
// frames are drawn.
TEST_F(VideoFolderTest, TheOptionsWinOverTheFilesSizeAndRate)
{
    const std::string video = folder + "/film.mp4";
    ProgramRun run = render(video, {"--fps", "50", "--size", "96x64"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> stream = probe(video);
    EXPECT_EQ(stream["width"], "96");
    EXPECT_EQ(stream["height"], "64");
    EXPECT_EQ(stream["avg_frame_rate"], "50/1");
    EXPECT_EQ(stream["nb_read_frames"], std::to_string(FRAMES));
}

// A video is one file: --no-overwrite keeps one that is there and says
// so; --shard is refused with one line, and so are the outputs that
// cannot hold what is asked.
TEST_F(VideoFolderTest, NoOverwriteKeepsAVideoAndShardsAreRefused)
{
    const std::string video = folder + "/film.webm";
    writeText(video, "not a film");
    ProgramRun kept = runWithoutDisplay({"--animation", animation, "--render", video, "--no-overwrite"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(kept.err, "modeler: " + video + " is there already and is kept as it was (--no-overwrite)\n");
    EXPECT_EQ(contentsOf(video), "not a film");

    const struct {
        const char* name;
        std::vector<std::string> more;
        std::string line;
    } refusals[] = {
        {"new.mp4", {"--shard", "1/4"},
         "modeler: --shard cannot split a video, which is one file: render each shard's frames as PNG "
         "(--render 'film-%04d.png') and join them with ffmpeg (try 'modeler --help')\n"},
        {"new.mp4", {"--background", "transparent"},
         "modeler: --background transparent needs a video that keeps alpha, .webm or .apng, and '" +
             folder + "/new.mp4' has none (try 'modeler --help')\n"},
        {"new.mp4", {"--size", "321x240"},
         "modeler: --size 321x240: '" + folder + "/new.mp4' needs an even width and height (try "
         "'modeler --help')\n"},
        // A GIF's delays are whole hundredths: faster, it would play slower
        // than asked or not be written at all.
        {"new.gif", {"--fps", "51"},
         "modeler: a rate of 51 frames a second: '" + folder +
             "/new.gif' is a GIF, which plays at most 50 (use .apng, .webm or .mp4) (try 'modeler "
             "--help')\n"},
    };
    for (const auto& refusal : refusals) {
        std::vector<std::string> arguments = {"--animation", animation, "--render",
                                              folder + "/" + refusal.name};
        arguments.insert(arguments.end(), refusal.more.begin(), refusal.more.end());
        ProgramRun run = runWithoutDisplay(arguments);
        EXPECT_EQ(run.status, 2) << refusal.name;
        EXPECT_EQ(run.err, refusal.line);
    }
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"film.webm", "wave.anim"}));
}

}  // namespace
