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
#pragma once

#include <cstdio>
#include <memory>
#include <string>

enum class VideoFormat { MP4, WEBM, GIF, APNG };

// The format a name's suffix asks for, in any case; false for any other.
bool videoFormatOf(const std::string& path, VideoFormat& format);

// True when the format keeps an alpha channel: WebM and APNG.
bool keepsAlpha(VideoFormat format);

// True when its pictures need an even width and height (4:2:0 colour).
bool needsEvenSize(VideoFormat format);

// What a video holds, as a film's frames come.
struct VideoShape {
    VideoFormat format = VideoFormat::MP4;
    int width = 0;
    int height = 0;
    int fps = 40;
    int channels = 3;  // 3 (RGB) or 4 (RGBA, for the formats that keep it)
};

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
