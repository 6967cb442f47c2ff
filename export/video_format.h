// The video formats a film can be written as, told by the name's suffix,
// and the shape of the pictures a video holds.
#pragma once

#include <string>

enum class VideoFormat { MP4, WEBM, GIF, APNG };

// The format a name's suffix asks for, in any case; false for any other.
bool videoFormatOf(const std::string& path, VideoFormat& format);

// True when the format keeps an alpha channel: WebM and APNG.
bool keepsAlpha(VideoFormat format);

// True when its pictures need an even width and height (4:2:0 colour).
bool needsEvenSize(VideoFormat format);

// The highest rate a GIF plays at as written: its frames last whole
// hundredths of a second, and players hold a frame of one hundredth for ten.
const int HIGHEST_GIF_RATE = 50;

// What a video holds, as a film's frames come.
struct VideoShape {
    VideoFormat format = VideoFormat::MP4;
    int width = 0;
    int height = 0;
    int fps = 40;
    int channels = 3;  // 3 (RGB) or 4 (RGBA, for the formats that keep it)
};
