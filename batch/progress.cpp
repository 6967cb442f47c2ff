#include "batch/progress.h"

#include <unistd.h>

#include <iostream>

namespace {

const int PROGRESS_BAR_WIDTH = 30;

}  // namespace

Progress::Progress(int frames) : frames(frames), terminal(isatty(STDERR_FILENO) == 1)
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
    const int filled =
        static_cast<int>(static_cast<long long>(frame) * PROGRESS_BAR_WIDTH / frames);
    std::cerr << "\r[" << std::string(filled, '#') << std::string(PROGRESS_BAR_WIDTH - filled, '.')
              << "] " << frame << "/" << frames << " " << name << "\033[K" << std::flush;
    if (frame == frames)
        std::cerr << std::endl;
}

void Progress::interrupted()
{
    if (terminal && frames > 0)
        std::cerr << std::endl;
}
