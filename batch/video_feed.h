// One video drawn by several workers (--jobs): each worker sends its
// averaged pictures through a pipe of its own to the run, which takes them
// in the film's order, worker by worker in turn as they own the frames,
// and hands them to the one encoder. Only the run loads the encoder.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "batch/frame_outputs.h"
#include "export/video_save.h"

// In a worker: frame `frame`'s pixels, with its number and size, written
// whole to `feed`; false with the reason in words.
bool sendFrame(int feed, int frame, const std::vector<unsigned char>& pixels,
               std::string& reason);

// In the run: the frames of the workers' `feeds` (the read ends, which it
// closes) into the video `output` names, of `shape`. Worker i's feed
// carries the frames order[i], order[i + n], ... of the n feeds.
class VideoFromWorkers {
public:
    VideoFromWorkers(std::vector<int> feeds, std::vector<int> order, const Output& output,
                     const VideoShape& shape);
    ~VideoFromWorkers();
    VideoFromWorkers(const VideoFromWorkers&) = delete;
    VideoFromWorkers& operator=(const VideoFromWorkers&) = delete;

    // Starts the video and takes the frames on a thread of its own.
    void start();

    // True once the video cannot be had (it would not start or its
    // encoding failed): the workers are better stopped. The frames still
    // sent are read and dropped, so no worker waits on its feed.
    bool failed() const { return givenUp.load(); }

    // Waits for every feed to end. With `keep`, and every frame taken, the
    // video is put in place; otherwise it is given up and no file is left.
    // The failure's line ("NAME: reason"), or an empty one.
    std::string finish(bool keep);

private:
    void takeFrames();
    bool takeFrame(int feed, int frame, std::vector<unsigned char>& pixels);
    void dropTheRest();

    std::vector<int> feeds;
    std::vector<int> order;
    const Output& output;
    VideoShape shape;
    VideoSave video;
    bool begun = false;
    size_t taken = 0;
    std::string failure;
    std::atomic<bool> givenUp{false};
    std::thread thread;
};
