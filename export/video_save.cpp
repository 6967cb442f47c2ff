/*
 * Passes frames from the caller to one encoding thread through a short queue, while used buffers
 * come back the other way. `lock` guards the queue, the spare buffers, the closing flags and
 * `failure` while the thread runs, and one condition variable wakes both sides. The thread encodes
 * with the lock released, so the caller can go on meanwhile. finish() and abandon() join it before
 * they end the file.
 */
#include "export/video_save.h"

#include <cerrno>
#include <system_error>

#include "export/save_reason.h"

namespace {

// Frames drawn ahead of the encoder: one being encoded, one waiting.
const size_t MOST_WAITING = 2;

}  // namespace

VideoSave::VideoSave(std::function<bool()> stopped) : stopped(std::move(stopped)) {}

VideoSave::~VideoSave()
{
    // Joins the thread too: destroying a std::thread that is still joinable would end the program.
    abandon();
}

bool VideoSave::begin(const std::string& path, const VideoShape& shape, std::string& reason)
{
    // Cleared so that an error left by an earlier call cannot be given as the reason.
    errno = 0;
    save = beginFileSave(path.c_str(), "wb");
    if (save.file == nullptr) {
        reason = saveFailureReason(path, OPEN_FAILED, errno);
        return false;
    }
    if (!video.open(save.file, shape, reason)) {
        abandonFileSave(save);
        return false;
    }
    try {
        thread = std::thread([this] { encodeFrames(); });
    } catch (const std::system_error&) {
        // No thread to be had (under a limit, say): each frame is encoded
        // as it is handed over.
    }
    return true;
}

bool VideoSave::add(std::vector<unsigned char>& pixels, std::string& reason)
{
    // With no thread running nothing else touches these members, so no lock is taken. The first
    // failure stays, and later frames are refused with it.
    if (!thread.joinable()) {
        if (failure.empty() && stopped && stopped())
            failure = "stopped";
        else if (failure.empty())
            video.add(pixels.data(), failure);
        reason = failure;
        return failure.empty();
    }
    std::unique_lock<std::mutex> held(lock);
    // A frame leaves the queue before it is encoded, so two can wait here while a third is in the
    // encoder.
    changed.wait(held, [this] { return waiting.size() < MOST_WAITING || !failure.empty(); });
    if (!failure.empty()) {
        reason = failure;
        return false;
    }
    std::vector<unsigned char> next;
    if (!spare.empty()) {
        next = std::move(spare.back());
        spare.pop_back();
    }
    // Sized before the move below, which takes the contents of `pixels` away.
    next.resize(pixels.size());
    waiting.push_back(std::move(pixels));
    pixels = std::move(next);
    changed.notify_all();
    return true;
}

void VideoSave::encodeFrames()
{
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        changed.wait(held, [this] { return !waiting.empty() || closing; });
        // Closing alone still drains the queue: with one frame left, that frame is encoded and the
        // next pass returns. `giveUp` returns at once.
        if (waiting.empty() || giveUp)
            return;
        std::vector<unsigned char> frame = std::move(waiting.front());
        waiting.pop_front();
        held.unlock();
        std::string error;
        const bool stop = stopped && stopped();
        const bool added = !stop && video.add(frame.data(), error);
        held.lock();
        spare.push_back(std::move(frame));
        if (stop || !added) {
            failure = stop ? "stopped" : error;
            waiting.clear();
            changed.notify_all();
            return;
        }
        changed.notify_all();
    }
}

void VideoSave::stopThread(bool drop)
{
    if (!thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> held(lock);
        closing = true;
        giveUp = drop;
    }
    changed.notify_all();
    thread.join();
}

bool VideoSave::finish(std::string& reason)
{
    stopThread(false);
    if (save.file == nullptr) {
        reason = "no video was started";
        return false;
    }
    if (failure.empty() && !(stopped && stopped()) && video.finish(reason)) {
        errno = 0;
        const SaveResult result = finishFileSave(save);
        if (result == SAVED)
            return true;
        // The failed finish has left nothing behind.
        reason = saveFailureReason(save.target, result, errno);
        return false;
    }
    if (reason.empty())
        reason = failure.empty() ? "stopped" : failure;
    abandonFileSave(save);
    return false;
}

void VideoSave::abandon()
{
    stopThread(true);
    if (save.file != nullptr)
        abandonFileSave(save);
}
