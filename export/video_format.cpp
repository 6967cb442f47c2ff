/*
 * Finds a film's format by trying a short table of formats in order against its file name, and
 * tells from the format alone whether alpha is kept and whether the sizes must be even.
 */
#include "export/video_format.h"

#include "text/file_formats.h"

namespace {

// The suffixes are the file formats table's (text/file_formats.h).
struct FormatKind {
    VideoFormat format;
    FileKind kind;
};

const FormatKind KINDS[] = {
    {VideoFormat::MP4, FileKind::MP4},
    {VideoFormat::WEBM, FileKind::WEBM},
    {VideoFormat::GIF, FileKind::GIF},
    {VideoFormat::APNG, FileKind::APNG},
};

}  // namespace

bool videoFormatOf(const std::string& path, VideoFormat& format)
{
    for (const FormatKind& row : KINDS)
        if (namesFileOf(row.kind, path)) {
            format = row.format;
            return true;
        }
    // No row matched, so `format` still holds what the caller put there.
    return false;
}

bool keepsAlpha(VideoFormat format)
{
    return format == VideoFormat::WEBM || format == VideoFormat::APNG;
}

bool needsEvenSize(VideoFormat format)
{
    return format == VideoFormat::MP4 || format == VideoFormat::WEBM;
}
