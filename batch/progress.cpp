#include "batch/progress.h"

#include <unistd.h>

#include <iostream>

namespace {

const int PROGRESS_BAR_WIDTH = 30;

}  // namespace

Progress::Progress(FrameRange range, int frames)
    : range(range), frames(frames), terminal(isatty(STDERR_FILENO) == 1)
{
}

void Progress::done(int frame, const std::string& name)
{
    if (frames == 0)
        return;
    if (!terminal) {
        std::cerr << "frame " << frame << "/" << frames << ": " << name << std::endl;
        return;
    }
    // The bar fills over the frames this run writes.
    const int written = frame - range.first + 1;
    const int filled =
        static_cast<int>(static_cast<long long>(written) * PROGRESS_BAR_WIDTH / range.count());
    std::cerr << "\r[" << std::string(filled, '#') << std::string(PROGRESS_BAR_WIDTH - filled, '.')
              << "] " << written << "/" << range.count() << " " << name << "\033[K" << std::flush;
    if (frame == range.last)
        std::cerr << std::endl;
}

void Progress::interrupted()
{
    if (terminal && frames > 0)
        std::cerr << std::endl;
}
