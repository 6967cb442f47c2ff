// writeBmp against ImageMagick's convert turning the same raw pixels into
// a 24-bit BMP file with the same 40-byte header ("BMP3:", true colour).
// Both write to the same directory; convert's time includes its process
// start, which is what a user would otherwise pay for the conversion.
//
//   bmp_bench [--runs N] [--smoke]
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/run_count.h"
#include "bench/stats.h"
#include "bench/table.h"
#include "export/bmp.h"

namespace {

const double BMP_GOAL = 0.5;  // writeBmp / convert

struct Image {
    int width;
    int height;
};

const Image IMAGES[] = {{1280, 1000}, {3840, 2160}};

// Debian's ImageMagick; the PATH may put a wrapper of another tool first.
std::string convertProgram()
{
    const char* debian = "/usr/bin/convert";
    return access(debian, X_OK) == 0 ? debian : "convert";
}

std::vector<unsigned char> testPixels(const Image& image)
{
    std::vector<unsigned char> pixels(size_t(image.width) * image.height * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 7) ^ (i >> 11));
    return pixels;
}

bool writeRaw(const std::string& path, const std::vector<unsigned char>& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool whole = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    return std::fclose(file) == 0 && whole;
}

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? long(info.st_size) : -1;
}

long expectedBmpSize(const Image& image)
{
    long row = (long(image.width) * 3 + 3) / 4 * 4;
    return 54 + row * image.height;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs;
    if (!parseRunCount(argc, argv, runs)) {
        std::fprintf(stderr, "usage: bmp_bench [--runs N] [--smoke]\n");
        return 2;
    }
    char dirTemplate[] = "/tmp/bmp_bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("bmp_bench: mkdtemp");
        return 1;
    }
    const std::string dir = dirTemplate;
    const std::string convert = convertProgram();

    int status = 0;
    std::vector<Row> rows;
    for (const Image& image : IMAGES) {
        const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
        const std::string raw = dir + "/pixels.rgb", ours = dir + "/ours.bmp",
                          theirs = dir + "/convert.bmp";
        std::vector<unsigned char> pixels = testPixels(image);
        if (!writeRaw(raw, pixels)) {
            std::fprintf(stderr, "bmp_bench: cannot write %s\n", raw.c_str());
            status = 1;
            break;
        }
        const std::vector<std::string> command = {convert, "-size", size, "-depth", "8",
                                                  "rgb:" + raw, "-type", "TrueColor",
                                                  "BMP3:" + theirs};
        // One untimed round, so both start from a warm page cache.
        writeBmp(ours.c_str(), image.width, image.height, pixels.data());
        runChild(command);

        std::vector<double> oursMs, theirsMs, pairRatio;
        for (int run = 0; run < runs; ++run) {
            double start = monotonicSeconds();
            SaveResult saved = writeBmp(ours.c_str(), image.width, image.height, pixels.data());
            double mine = (monotonicSeconds() - start) * 1000.0;
            ChildResult converted = runChild(command);
            if (saved != SAVED || converted.status != 0 ||
                fileSize(ours) != expectedBmpSize(image) || fileSize(theirs) != expectedBmpSize(image)) {
                std::fprintf(stderr, "bmp_bench: %s: a BMP file was not written whole\n", size.c_str());
                status = 1;
                break;
            }
            oursMs.push_back(mine);
            theirsMs.push_back(converted.seconds * 1000.0);
            pairRatio.push_back(ratio(mine, converted.seconds * 1000.0));
        }
        rows.push_back({"writeBmp " + size, formatValue(median(oursMs), "ms"),
                        "convert " + formatValue(median(theirsMs), "ms"), median(pairRatio),
                        Goal::atMost(BMP_GOAL, "x")});
        unlink(raw.c_str());
        unlink(ours.c_str());
        unlink(theirs.c_str());
    }
    rmdir(dir.c_str());
    printTable(stdout, "writeBmp against convert (" + std::to_string(runs) + " runs)", rows);
    return status;
}
