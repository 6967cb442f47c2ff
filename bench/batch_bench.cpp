// The command line's pictures against the window, in one run: frames per
// second of `modeler --frames N --render ...png` at 340x296 and 1920x1080,
// High; the off-screen frame (draw and read-back, the PNG excluded) beside
// the window's draw and swap at the same size and quality; writing the PNG
// beside ImageMagick's `convert` making the same PNG; and the start-up to
// the first written file beside the window program's start-up to its first
// frame. It prints a Markdown table and the goals' ratios; it needs an X
// server for the window's figures (scripts/bench gives it one).
//
//   batch_bench                  the whole comparison
//   batch_bench window WxH N     (a child) the window drawing N animated frames
//   batch_bench offscreen WxH N  (a child) the same frames drawn off-screen
//
// Each child prints frame_ms=X (the median of its frames), the off-screen
// one also png_ms=X (the median PNG write) and leaves its last frame as
// $BATCH_BENCH_DIR/last.bmp for convert.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "app/reporter.h"
#include "bench/child_process.h"
#include "bench/robot_app.h"
#include "export/bitmap_capture.h"
#include "export/bmp.h"
#include "export/picture_file.h"
#include "robot/robot_modeler.h"
#include "robot/robot_view.h"
#include "viewing/offscreen_context.h"

namespace {

// A rejected position file is named on standard error, as the command line
// names it.
StandardErrorReporter standardError;

struct Size {
    int width, height;
};

bool smoke()
{
    return std::getenv("BENCH_SMOKE") != nullptr;
}

std::string sizeText(Size size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string poseFile()
{
    return std::string(MODELER_SOURCE_DIR) + "/examples/wave.pos";
}

std::string workDir()
{
    const char* dir = std::getenv("BATCH_BENCH_DIR");
    return dir != nullptr ? dir : "/tmp";
}

// --- the children ---

int windowChild(Size size, int frames)
{
    ModelerWindows* windows = initRobotModeler(createRobotView);
    windows->modelWindow()->size(size.width, size.height);
    showRobotWindows(windows);
    if (!windows->files().openPositionFileFrom(poseFile().c_str(), standardError))
        return 1;
    windows->setHighQuality();
    ModelerView* view = windows->view();
    view->redraw();
    Fl::flush();
    settle(0.2);
    if (view->w() != size.width || view->h() != size.height) {
        std::fprintf(stderr, "the window is %dx%d, not %s\n", view->w(), view->h(),
                     sizeText(size).c_str());
        return 1;
    }
    ModelerApplication::Instance()->animating = true;
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        view->redraw();
        const double start = monotonicSeconds();
        Fl::flush();  // the draw and the swap
        glFinish();
        ms.push_back((monotonicSeconds() - start) * 1000.0);
        Fl::check();
    }
    std::printf("frame_ms=%.3f\n", percentile(ms, 50));
    return 0;
}

int offscreenChild(Size size, int frames)
{
    ModelerWindows* windows = initRobotModeler(createRobotView, true);
    RobotView* view = static_cast<RobotView*>(windows->view());
    DrawSettings::instance()->setQuality(HIGH);
    view->size(size.width, size.height);
    OffscreenContext context;
    std::string error;
    if (!context.open(size.width, size.height, error) ||
        !windows->files().openPositionFileFrom(poseFile().c_str(), standardError)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    view->draw();
    view->valid(1);
    view->context_valid(1);
    ModelerApplication::Instance()->animating = true;
    std::vector<unsigned char> pixels(static_cast<size_t>(size.width) * size.height * 3);
    std::vector<double> frameMs, pngMs;
    const std::string png = workDir() + "/frame.png";
    for (int i = 0; i < frames; ++i) {
        const double start = monotonicSeconds();
        view->draw();
        glReadBuffer(GL_BACK);
        readFramePixels(size.width, size.height, pixels.data());
        const double drawn = monotonicSeconds();
        if (writePictureFile(png, size.width, size.height, pixels.data()) != SAVED)
            return 1;
        frameMs.push_back((drawn - start) * 1000.0);
        pngMs.push_back((monotonicSeconds() - drawn) * 1000.0);
    }
    writeBmp((workDir() + "/last.bmp").c_str(), size.width, size.height, pixels.data());
    std::printf("frame_ms=%.3f png_ms=%.3f\n", percentile(frameMs, 50), percentile(pngMs, 50));
    return 0;
}

// --- the comparison ---

extern "C" char** environ;

// Milliseconds from starting `argv` to the moment a file is renamed into
// `dir`, which is when the program's output is there under its name (every
// save renames its temporary into place); 0 when the program failed or
// wrote nothing within ten seconds.
double msToFirstFile(const std::vector<std::string>& argv, const std::string& dir)
{
    int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, dir.c_str(), IN_MOVED_TO) < 0)
        return 0;
    std::vector<char*> args;
    for (const std::string& argument : argv)
        args.push_back(const_cast<char*>(argument.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const double started = monotonicSeconds();
    double ms = 0;
    if (posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ) == 0) {
        pollfd ready = {watch, POLLIN, 0};
        if (poll(&ready, 1, 10000) == 1)
            ms = (monotonicSeconds() - started) * 1000.0;
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ms = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(watch);
    return ms;
}

// runChild with the child's standard error, its progress lines, thrown away.
ChildResult quietChild(const std::vector<std::string>& argv)
{
    int saved = dup(2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, 2);
    ChildResult child = runChild(argv);
    dup2(saved, 2);
    close(saved);
    close(null);
    return child;
}

std::string modelerPath()
{
    return siblingPath("../modeler");
}

// The median of `runs` results of `measure`; 0 when one failed.
template <typename Measure>
double median(int runs, Measure measure)
{
    std::vector<double> values;
    for (int i = 0; i < runs; ++i) {
        double value = measure();
        if (value <= 0)
            return 0;
        values.push_back(value);
    }
    return percentile(values, 50);
}

double childField(const std::vector<std::string>& argv, const char* field)
{
    ChildResult child = runChild(argv);
    if (child.status != 0)
        return 0;
    return reportFields(child.output)[field];
}

struct Row {
    Size size;
    double fps = 0;            // the real program's --frames run, PNG frames
    double offscreenMs = 0;    // the off-screen frame, PNG excluded
    double windowMs = 0;       // the window's draw and swap
    double pngMs = 0;          // writing one frame's PNG
    double convertMs = 0;      // convert making the same PNG
};

// The window's and the off-screen frames are measured by turns, one child
// of each per run, so that a change in the machine's load falls on both.
Row measure(Size size, int frames, int runs)
{
    Row row;
    row.size = size;
    const std::string dir = workDir();
    const std::string count = std::to_string(frames);
    const std::string self = siblingPath("batch_bench");
    std::vector<double> fps, windowMs, offscreenMs, pngMs, convertMs;
    for (int run = 0; run < runs; ++run) {
        ChildResult film =
            quietChild({modelerPath(), "--pose", poseFile(), "--quality", "high", "--size",
                        sizeText(size), "--frames", count, "--render", dir + "/film-%04d.png"});
        fps.push_back(film.status == 0 ? frames / film.seconds : 0.0);
        const std::vector<std::string> window = {self, "window", sizeText(size), count};
        const std::vector<std::string> offscreen = {self, "offscreen", sizeText(size), count};
        if (run % 2 == 0) {
            windowMs.push_back(childField(window, "frame_ms"));
            offscreenMs.push_back(childField(offscreen, "frame_ms"));
        } else {
            offscreenMs.push_back(childField(offscreen, "frame_ms"));
            windowMs.push_back(childField(window, "frame_ms"));
        }
        // The PNG of the last frame, written by the program and by convert.
        pngMs.push_back(childField({self, "offscreen", sizeText(size), "9"}, "png_ms"));
        ChildResult converted = runChild({"convert", dir + "/last.bmp", dir + "/convert.png"});
        convertMs.push_back(converted.status == 0 ? converted.seconds * 1000.0 : 0.0);
    }
    auto median = [](const std::vector<double>& values) {
        for (double value : values)
            if (value <= 0)
                return 0.0;
        return percentile(values, 50);
    };
    row.fps = median(fps);
    row.windowMs = median(windowMs);
    row.offscreenMs = median(offscreenMs);
    row.pngMs = median(pngMs);
    row.convertMs = median(convertMs);
    return row;
}

int comparison()
{
    char dirTemplate[] = "/tmp/batch_bench.XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr)
        return 1;
    setenv("BATCH_BENCH_DIR", dirTemplate, 1);
    const int frames = smoke() ? 10 : 400;
    const int runs = smoke() ? 1 : 5;
    const Size sizes[] = {{340, 296}, {1920, 1080}};

    std::printf("| size | `--frames %d` PNG fps | off-screen frame ms | window draw+swap ms | "
                "x window (goal <= 0.9) | PNG write ms | convert ms | x convert (goal <= 1) |\n",
                frames);
    std::printf("|---|---|---|---|---|---|---|---|\n");
    bool ok = true;
    for (Size size : sizes) {
        Row row = measure(size, frames, runs);
        ok = ok && row.fps > 0 && row.windowMs > 0 && row.offscreenMs > 0 && row.pngMs > 0 &&
             row.convertMs > 0;
        std::printf("| %s | %.1f | %.2f | %.2f | %.2f | %.2f | %.1f | %.2f |\n",
                    sizeText(size).c_str(), row.fps, row.offscreenMs, row.windowMs,
                    row.windowMs > 0 ? row.offscreenMs / row.windowMs : 0, row.pngMs,
                    row.convertMs, row.convertMs > 0 ? row.pngMs / row.convertMs : 0);
        std::fflush(stdout);
    }

    // Start-up: the window program to its first frame on the screen (as
    // timed_run measures it), the command line to its written file.
    const std::string dir = dirTemplate;
    const double windowStart = median(runs * 2 + 1, [] {
        ChildResult child = runChild({siblingPath("timed_run"), "modeler", "High", "first-frame"});
        double shown = reportFields(child.output)["first_frame_at"];
        return child.status == 0 && shown > 0 ? (shown - child.started) * 1000.0 : 0.0;
    });
    const std::string firstDir = dir + "/first";
    mkdir(firstDir.c_str(), 0777);
    const double batchStart = median(runs * 2 + 1, [&] {
        return msToFirstFile({modelerPath(), "--pose", poseFile(), "--quality", "high",
                              "--render", firstDir + "/first.png"},
                             firstDir);
    });
    std::printf("\n| start-up, 340x296 High | ms |\n|---|---|\n");
    std::printf("| window program to its first frame | %.1f |\n", windowStart);
    std::printf("| `--render first.png` to the file written | %.1f |\n", batchStart);
    std::printf("| x window (goal <= 1.2) | %.2f |\n",
                windowStart > 0 ? batchStart / windowStart : 0);
    ok = ok && windowStart > 0 && batchStart > 0;
    const std::string remove = std::string("rm -rf '") + dirTemplate + "'";
    if (std::system(remove.c_str()) != 0)
        ok = false;
    return ok ? 0 : 1;
}

bool readSize(const char* text, Size& size)
{
    return std::sscanf(text, "%dx%d", &size.width, &size.height) == 2 && size.width > 0 &&
           size.height > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryInHeap();
    Size size;
    if (argc == 4 && readSize(argv[2], size)) {
        const int frames = std::atoi(argv[3]);
        if (std::string(argv[1]) == "window")
            return windowChild(size, frames);
        if (std::string(argv[1]) == "offscreen")
            return offscreenChild(size, frames);
    }
    if (argc == 1)
        return comparison();
    std::fprintf(stderr, "usage: batch_bench [window|offscreen WxH FRAMES]\n");
    return 2;
}
