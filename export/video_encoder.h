// A video file written through the encoder library (export/video_file.h),
// which is loaded the first time a video is opened, so that a run that
// writes no video never maps FFmpeg. The library is looked for beside the
// program, in the build tree the program was built in, then in the
// installed library folder beside the program's (bin/../lib/...).
#pragma once

#include <cstdio>
#include <string>

#include "export/video_format.h"

class VideoEncoder {
public:
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // As VideoFile's: starts the video into `file`; false with the reason,
    // also when the library cannot be loaded.
    bool open(FILE* file, const VideoShape& shape, std::string& error);
    bool add(const unsigned char* pixels, std::string& error);
    bool finish(std::string& error);

private:
    void* video = nullptr;
};
