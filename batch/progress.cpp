/*
 * Reports a run's frames on standard error, in the one format the constructor settles on. start
 * comes before the first frame, then done once for each frame: it raises the counters first and
 * prints after, so the line, the percent or the bar already counts that frame. Frames kept or
 * claimed count as done but not as drawn.
 */
#include "batch/progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

const int PROGRESS_BAR_WIDTH = 30;

// What is shown for the format asked for: quiet silences only the
// default, and lines and the bar are for films, not a still picture.
ProgressFormat shownFormat(ProgressFormat format, bool quiet, int frames, bool terminal)
{
    // Tested before the terminal is, so a quiet run on a pipe gets nothing, not the lines the bar
    // would otherwise turn into.
    if (format == ProgressFormat::TERMINAL_BAR && (quiet || frames == 0))
        return ProgressFormat::NONE;
    if (format == ProgressFormat::LINES && frames == 0)
        return ProgressFormat::NONE;
    if (format == ProgressFormat::TERMINAL_BAR && !terminal)
        return ProgressFormat::LINES;
    return format;
}

const char* outcomeNote(FrameOutcome outcome)
{
    switch (outcome) {
    case FrameOutcome::KEPT:
        return ", kept as it was";
    case FrameOutcome::CLAIMED:
        return ", claimed by another run";
    case FrameOutcome::DRAWN:
        break;
    }
    return "";
}

}  // namespace

// Inside the brackets `format` and `frames` are the parameters, not the members, so shownFormat
// sees the format as asked for. The clock starts here, so time spent before the first frame lowers
// the first rates shown.
Progress::Progress(int count, int frames, bool part, ProgressFormat format, bool quiet)
    : count(count),
      frames(frames),
      part(part),
      format(shownFormat(format, quiet, frames, isatty(STDERR_FILENO) == 1)),
      started(std::chrono::steady_clock::now())
{
}

void Progress::start()
{
    const std::string nothing = "no frames to write in this part of the film";
    if (format == ProgressFormat::OPENJD) {
        if (count == 0)
            std::cerr << "openjd_status: " << nothing << "\n";
        std::cerr << "openjd_progress: " << percentDone(0, count) << std::endl;
    } else if (format == ProgressFormat::PERCENT) {
        std::cerr << "Progress: " << percentDone(0, count) << "%" << (count == 0 ? " - " + nothing : "")
                  << std::endl;
    }
}

void Progress::done(int frame, const std::string& name, FrameOutcome outcome)
{
    ++doneFrames;
    if (outcome == FrameOutcome::DRAWN)
        ++drawnFrames;
    switch (format) {
    case ProgressFormat::TERMINAL_BAR:
        showBar(name);
        break;
    case ProgressFormat::LINES:
        std::cerr << "frame " << frame << "/" << frames << ": " << name << outcomeNote(outcome)
                  << std::endl;
        break;
    case ProgressFormat::OPENJD:
        std::cerr << "openjd_status: " << status(frame, name, outcome) << "\n"
                  << "openjd_progress: " << percentDone(doneFrames, count) << std::endl;
        break;
    case ProgressFormat::PERCENT:
        std::cerr << "Progress: " << percentDone(doneFrames, count) << "% - "
                  << status(frame, name, outcome) << std::endl;
        break;
    case ProgressFormat::NONE:
        break;
    }
}

std::string Progress::status(int frame, const std::string& name, FrameOutcome outcome) const
{
    // The third frame done of a part of 25, being frame 28 of a film of 100, gives "frame 3 of 25
    // (28 of 100 in the film): NAME".
    std::string text = "frame " + std::to_string(doneFrames) + " of " + std::to_string(count);
    if (part && frames > 0)
        text += " (" + std::to_string(frame) + " of " + std::to_string(frames) + " in the film)";
    return text + ": " + name + outcomeNote(outcome);
}

// Divides by `count`, so it needs a run with frames, and no more calls of done than `count`, or
// the dotted part's length would go negative. 7 frames of 20 fill 7 * 30 / 20 = 10 places and
// leave 20 dots.
void Progress::showBar(const std::string& name)
{
    // The bar fills over the frames this run writes.
    const int filled =
        static_cast<int>(static_cast<long long>(doneFrames) * PROGRESS_BAR_WIDTH / count);
    std::cerr << "\r[" << std::string(filled, '#') << std::string(PROGRESS_BAR_WIDTH - filled, '.')
              << "] " << doneFrames << "/" << count;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // No rate until a frame is drawn, as the time left divides by it. 10 drawn in 5 seconds make
    // 2.0 frames/s, so 40 still to do take 20 seconds.
    if (drawnFrames > 0 && seconds > 0) {
        const double perSecond = drawnFrames / seconds;
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.1f", perSecond);
        std::cerr << " " << rate << " frames/s, " << timeLeftText((count - doneFrames) / perSecond)
                  << " left";
    }
    // The escape erases to the end of the line, or a long name's tail would stay behind a shorter
    // one.
    std::cerr << " " << name << "\033[K" << std::flush;
    if (doneFrames == count)
        std::cerr << std::endl;
}

void Progress::interrupted()
{
    if (format == ProgressFormat::TERMINAL_BAR)
        std::cerr << std::endl;
}

int percentDone(int done, int count)
{
    if (count == 0)
        return 100;
    // Rounded down, so 199 of 200 is 99 and 100 means every frame is done. The wider type keeps
    // `done` * 100 from overflowing an int.
    return static_cast<int>(static_cast<long long>(done) * 100 / count);
}
