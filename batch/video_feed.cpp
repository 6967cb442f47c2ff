#include "batch/video_feed.h"

#include <poll.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "batch/interruption.h"

namespace {

// What comes before each frame's pixels on a feed.
struct FrameHeader {
    int32_t frame = 0;
    uint32_t unused = 0;
    uint64_t bytes = 0;
};

bool writeWhole(int descriptor, const void* data, size_t size, std::string& reason)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = write(descriptor, at, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            reason = std::string("the run took no more frames (") + strerror(errno) + ")";
            return false;
        }
        at += wrote;
        size -= size_t(wrote);
    }
    return true;
}

// False at the feed's end, or a failure to read it, before `size` bytes.
bool readWhole(int descriptor, void* data, size_t size)
{
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(descriptor, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= size_t(got);
    }
    return true;
}

}  // namespace

bool sendFrame(int feed, int frame, const std::vector<unsigned char>& pixels, std::string& reason)
{
    FrameHeader header;
    header.frame = frame;
    header.bytes = pixels.size();
    return writeWhole(feed, &header, sizeof header, reason) &&
           writeWhole(feed, pixels.data(), pixels.size(), reason);
}

VideoFromWorkers::VideoFromWorkers(std::vector<int> feeds, std::vector<int> order,
                                   const Output& output, const VideoShape& shape)
    : feeds(std::move(feeds)), order(std::move(order)), output(output), shape(shape),
      video([] { return interruption() != 0; })
{
}

VideoFromWorkers::~VideoFromWorkers()
{
    finish(false);
}

void VideoFromWorkers::start()
{
    std::string reason;
    begun = video.begin(output.path(1), shape, reason);
    if (!begun) {
        // The workers' frames are dropped as they come.
        failure = output.shownName(1) + ": " + reason;
        givenUp = true;
    }
    try {
        thread = std::thread([this] { takeFrames(); });
    } catch (const std::system_error&) {
        // With no thread the workers would wait on their feeds for ever.
        failure = output.shownName(1) + ": no thread to take the workers' frames";
        givenUp = true;
        for (int feed : feeds)
            close(feed);
        feeds.clear();
    }
}

void VideoFromWorkers::takeFrames()
{
    std::vector<unsigned char> pixels;
    const size_t workers = feeds.size();
    for (; taken < order.size() && !givenUp; ++taken)
        if (!takeFrame(feeds[taken % workers], order[taken], pixels))
            break;
    dropTheRest();
}

// The next frame of `feed`, which must be `frame`, handed to the video;
// false at the feed's end or when the video is given up.
bool VideoFromWorkers::takeFrame(int feed, int frame, std::vector<unsigned char>& pixels)
{
    FrameHeader header;
    const size_t size = size_t(shape.width) * shape.height * shape.channels;
    if (!readWhole(feed, &header, sizeof header))
        return false;
    if (header.frame != frame || header.bytes != size) {
        failure = output.shownName(1) + ": a worker sent frame " + std::to_string(header.frame) +
                  " of " + std::to_string(header.bytes) + " bytes where frame " +
                  std::to_string(frame) + " was due";
        givenUp = true;
        return false;
    }
    pixels.resize(size);
    if (!readWhole(feed, pixels.data(), size))
        return false;
    if (interruption() != 0)
        return false;
    std::string reason;
    if (!video.add(pixels, reason)) {
        // The encoder gave up for a signal that came meanwhile: the run is
        // stopped, not failed.
        if (interruption() == 0) {
            failure = output.shownName(1) + ": " + reason;
            givenUp = true;
        }
        return false;
    }
    return true;
}

// Whatever the workers still send, read and dropped until every feed ends.
void VideoFromWorkers::dropTheRest()
{
    std::vector<struct pollfd> open;
    for (int feed : feeds)
        open.push_back({feed, POLLIN, 0});
    char scrap[1 << 16];
    while (!open.empty()) {
        if (poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            // No poll to be had: each feed to its end in turn, as no
            // worker waits on another.
            for (const struct pollfd& feed : open)
                for (ssize_t got = 1; got > 0 || (got < 0 && errno == EINTR);)
                    got = read(feed.fd, scrap, sizeof scrap);
            break;
        }
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i].revents == 0)
                continue;
            const ssize_t got = read(open[i].fd, scrap, sizeof scrap);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
                open.erase(open.begin() + long(i));
        }
    }
}

std::string VideoFromWorkers::finish(bool keep)
{
    if (thread.joinable())
        thread.join();
    for (int feed : feeds)
        close(feed);
    feeds.clear();
    if (!begun)
        return failure;
    begun = false;
    if (!keep || taken < order.size() || !failure.empty() || interruption() != 0) {
        video.abandon();
        return failure;
    }
    std::string reason;
    if (!video.finish(reason) && interruption() == 0)
        failure = output.shownName(1) + ": " + reason;
    return failure;
}
