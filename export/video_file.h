// A film written as one video file through FFmpeg's libraries, the format
// chosen by the name's suffix:
//
// - .mp4: H.264 (libx264) in yuv420p, which every player plays; CRF 18,
//   visually lossless.
// - .webm: VP9 (libvpx) at constant quality (CRF 24); yuva420p, alpha
//   kept, when the frames have it.
// - .gif: one palette of 256 colours made for the whole film, looping for
//   ever; the frames wait in a temporary file until the palette is known.
// - .apng: lossless RGB or RGBA, looping for ever.
//
// This file and FFmpeg's libraries are built into a library of their own,
// which the program loads only to write a video (export/video_encoder.h):
// linked into the program, FFmpeg's 150 MB of libraries would be mapped at
// every start, and a run under a small address-space limit could no longer
// start the renderer.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "export/video_format.h"

class VideoFile {
public:
    VideoFile();
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // Starts the video into `file`, which stays open and must seek; false
    // with the reason when the encoder or the container will not start.
    bool open(FILE* file, const VideoShape& shape, std::string& error);

    // The next frame: packed pixels of the shape, bottom row first.
    bool add(const unsigned char* pixels, std::string& error);

    // The frames still in the encoder, then the container's end.
    bool finish(std::string& error);

private:
    struct Coding;
    std::unique_ptr<Coding> coding;
};

// The library's entry points, found by name when it is loaded. A handle is a
// VideoFile; an error is written into the caller's string.
extern "C" {
void* modelerVideoOpen(FILE* file, const VideoShape* shape, std::string* error);
bool modelerVideoAdd(void* video, const unsigned char* pixels, std::string* error);
bool modelerVideoFinish(void* video, std::string* error);
void modelerVideoClose(void* video);
}
