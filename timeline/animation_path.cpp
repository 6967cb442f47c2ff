/*
 * Opens an animation file by its path, streams it through the parser, and hands back either the
 * whole timeline or one refusal line that starts with the path.
 */
#include "timeline/animation_path.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <utility>

#include "export/file_input_buffer.h"
#include "export/regular_file.h"
#include "timeline/animation_file.h"

bool readAnimationAt(const char* path, int numControls, Timeline& timeline, std::string& refusal)
{
    FILE* input = openFileForReading(path);
    if (input == nullptr) {
        refusal = std::string(path) + ": " + std::strerror(errno);
        return false;
    }
    FileInputBuffer buffer(input);
    std::istream in(&buffer);
    // Parsed into a local, because the parser can accept what it got from a read that failed
    // partway, and `timeline` must stay untouched then.
    Timeline read;
    std::string error;
    const bool whole = readAnimationFile(in, numControls, read, error);
    // A read that failed partway is no end of the file.
    if (buffer.readFailed())
        error = "the file could not be read to its end";
    else if (whole) {
        timeline = std::move(read);
        return true;
    }
    refusal = std::string(path) + ": " + error;
    return false;
}
