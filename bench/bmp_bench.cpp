// writeBmp against ImageMagick's convert turning the same raw pixels into
// a 24-bit BMP file with the same 40-byte header ("BMP3:", true colour).
// Each run writes one file each way into the same directory; convert's
// time includes its process start, which is what a user would otherwise
// pay for the conversion. The reported time is writeBmp's; the counters
// hold convert's and the ratio (goal: at most 0.5).
//
//   bmp_bench [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/runs.h"
#include "export/bmp.h"

namespace {

std::string dir;

// Debian's ImageMagick; the PATH may put a wrapper of another tool first.
std::string convertProgram()
{
    const char* debian = "/usr/bin/convert";
    return access(debian, X_OK) == 0 ? debian : "convert";
}

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? long(info.st_size) : -1;
}

void writeAgainstConvert(benchmark::State& state, int width, int height)
{
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 7) ^ (i >> 11));
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string raw = dir + "/pixels.rgb", ours = dir + "/ours.bmp", theirs = dir + "/convert.bmp";
    FILE* file = std::fopen(raw.c_str(), "wb");
    bool written = file && std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    if (file)
        written = std::fclose(file) == 0 && written;
    if (!written) {
        state.SkipWithError("cannot write the raw pixels");
        return;
    }
    const std::vector<std::string> convert = {convertProgram(), "-size", size, "-depth", "8",
                                              "rgb:" + raw, "-type", "TrueColor", "BMP3:" + theirs};
    const long bmpSize = 54 + long(width * 3 + 3) / 4 * 4 * height;
    // One untimed round, so both start from a warm page cache.
    writeBmp(ours.c_str(), width, height, pixels.data());
    runChild(convert);

    for (auto _ : state) {
        double start = monotonicSeconds();
        SaveResult saved = writeBmp(ours.c_str(), width, height, pixels.data());
        double mine = monotonicSeconds() - start;
        ChildResult converted = runChild(convert);
        if (saved != SAVED || converted.status != 0 || fileSize(ours) != bmpSize ||
            fileSize(theirs) != bmpSize) {
            state.SkipWithError("a BMP file was not written whole");
            break;
        }
        state.SetIterationTime(mine);
        state.counters["convert_ms"] = converted.seconds * 1000;
        state.counters["x_convert"] = mine / converted.seconds;
    }
    unlink(raw.c_str());
    unlink(ours.c_str());
    unlink(theirs.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    char dirTemplate[] = "/tmp/bmp_bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("bmp_bench: mkdtemp");
        return 1;
    }
    dir = dirTemplate;
    for (const auto& image : {std::make_pair(1280, 1000), std::make_pair(3840, 2160)}) {
        std::string name = "writeBmp/" + std::to_string(image.first) + "x" + std::to_string(image.second);
        asRuns(benchmark::RegisterBenchmark(name.c_str(), writeAgainstConvert, image.first, image.second));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rmdir(dir.c_str());
    return 0;
}
