#include "app/animation_path.h"

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <utility>

#include "app/file_input_buffer.h"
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

// In any case, as a drop takes it: a WAVE.ANIM taken by the drag must not
// then be opened as a position file.
bool namesAnimationFile(const std::string& path)
{
    const std::string suffix = ".anim";
    return path.size() > suffix.size() &&
           strcasecmp(path.c_str() + path.size() - suffix.size(), suffix.c_str()) == 0;
}
