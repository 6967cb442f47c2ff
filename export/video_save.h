// A video saved as every file is (export/file_save.h): written to a
// temporary beside it and put in place only when complete. The frames are
// encoded on a thread of its own while the next ones draw. A save given up,
// failed or never finished leaves no file and no temporary.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "export/file_save.h"
#include "export/video_encoder.h"

class VideoSave {
public:
    // `stopped` is asked before each frame is encoded: true gives the save up.
    explicit VideoSave(std::function<bool()> stopped = nullptr);
    ~VideoSave();
    VideoSave(const VideoSave&) = delete;
    VideoSave& operator=(const VideoSave&) = delete;

    // Starts the save of `path`: false with the reason in words.
    bool begin(const std::string& path, const VideoShape& shape, std::string& reason);

    // Hands over the next frame (packed, bottom row first), exchanged for a
    // buffer the encoder is done with, for the caller to draw into next.
    // Waits while two frames are still to encode. False with the reason
    // once encoding has failed.
    bool add(std::vector<unsigned char>& pixels, std::string& reason);

    // Every frame encoded and the file put in place; false with the reason,
    // and nothing left, when any of it failed or the save was stopped.
    bool finish(std::string& reason);

    // Gives up: no file, no temporary.
    void abandon();

private:
    void encodeFrames();
    // Ends the thread; `giveUp` drops the frames still waiting.
    void stopThread(bool giveUp);

    std::function<bool()> stopped;
    FileSave save;
    VideoEncoder video;
    std::thread thread;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<unsigned char>> waiting;
    std::vector<std::vector<unsigned char>> spare;
    bool closing = false;
    bool giveUp = false;
    std::string failure;  // the encoder's, once it failed
};
