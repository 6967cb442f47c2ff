/*
 * Reports a run's progress on standard error. Each call to done() updates the count of drawn
 * frames, then prints a plain line or hands over to showBar(), or prints nothing when display is
 * off. That count and the start time taken at construction give the frame rate and the time left.
 */
#include "batch/progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

const int PROGRESS_BAR_WIDTH = 30;

}  // namespace

Progress::Progress(FrameRange range, int frames, bool quiet)
    : range(range),
      frames(frames),
      shown(!quiet && frames > 0),
      terminal(isatty(STDERR_FILENO) == 1),
      start(std::chrono::steady_clock::now())
{
}

void Progress::done(int frame, const std::string& name, bool drawn)
{
    if (drawn)
        ++drawnFrames;
    if (!shown)
        return;
    if (terminal) {
        showBar(frame, name);
        return;
    }
    std::cerr << "frame " << frame << "/" << frames << ": " << name
              << (drawn ? "" : ", kept as it was") << std::endl;
}

void Progress::showBar(int frame, const std::string& name)
{
    // The bar fills over the frames this run writes.
    const int written = frame - range.first + 1;
    // Widened before multiplying so that long runs cannot overflow int. Division rounds down: 10
    // of 40 frames give 300 / 40 = 7 marks. The frame must lie inside the range, or one of the two
    // string lengths goes negative.
    const int filled =
        static_cast<int>(static_cast<long long>(written) * PROGRESS_BAR_WIDTH / range.count());
    std::cerr << "\r[" << std::string(filled, '#') << std::string(PROGRESS_BAR_WIDTH - filled, '.')
              << "] " << written << "/" << range.count();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Kept frames do not count towards the rate, so neither figure appears until a frame has been
    // drawn.
    if (drawnFrames > 0 && seconds > 0) {
        const double perSecond = drawnFrames / seconds;
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.1f", perSecond);
        std::cerr << " " << rate << " frames/s, " << timeLeftText((range.last - frame) / perSecond)
                  << " left";
    }
    // The escape erases what a longer previous line left behind.
    std::cerr << " " << name << "\033[K" << std::flush;
    if (frame == range.last)
        std::cerr << std::endl;
}

void Progress::interrupted()
{
    if (shown && terminal)
        std::cerr << std::endl;
}

std::string timeLeftText(double seconds)
{
    // Rounding first lets seconds carry: 59.6 becomes "1:00".
    const long long whole = std::llround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}
