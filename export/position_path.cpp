/*
 * Opens a position file, checks its size, parses it and checks its camera, in that order, all into
 * a local PositionFile that is moved to the caller only after the last check. A refusal goes to
 * the Reporter as two lines, the error with the path and then the reason.
 */
#include "export/position_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <istream>
#include <string>

#include "export/file_input_buffer.h"
#include "export/read_reason.h"
#include "export/regular_file.h"
#include "export/reporter.h"
#include "viewing/camera.h"

namespace {

// Why the position file at `path` was not read, for the line under the
// error.
std::string positionReadReason(const char* path, bool opened, int openError, size_t failedLine)
{
    // The order matters: openError means something only when the open failed, and a line of 0
    // stands for a bad read, not a place.
    if (!opened)
        return readFailureReason(path, openError);
    if (failedLine == 0)
        return "reading it failed partway";
    return "not a position file (line " + std::to_string(failedLine) + ")";
}

}  // namespace

bool readPositionFileAt(const char* path, int numControls, PositionFile& file, Reporter& reporter)
{
    PositionFile read;
    bool wasRead = false;
    errno = 0;
    FILE* input = openFileForReading(path);
    // Kept at once, since later calls may change errno before the reason is worded.
    const int openError = errno;
    size_t failedLine = 0;
    struct stat status;
    // Measured on the open stream, so it is the size of the very file that is read.
    const std::string sizeProblem =
        input != nullptr && fstat(fileno(input), &status) == 0 ? positionFileSizeProblem(status.st_size) : "";
    if (!sizeProblem.empty()) {
        std::fclose(input);
        reporter.diagnostic(POSITION_READ_ERROR + std::string(path) + "\n" + path + ": " + sizeProblem);
        return false;
    }
    if (input != nullptr) {
        FileInputBuffer buffer(input);
        std::istream in(&buffer);
        // A read that failed partway is no end of the file: nothing of
        // it is applied.
        wasRead = readPositionFile(in, numControls, read, &failedLine);
        // The parser may have returned true here; 0 makes the reason say "partway" instead of
        // naming a line.
        if (buffer.readFailed()) {
            wasRead = false;
            failedLine = 0;
        }
    }
    if (!wasRead) {
        reporter.diagnostic(POSITION_READ_ERROR + std::string(path) + "\n" + path + ": " +
                            positionReadReason(path, input != nullptr, openError, failedLine));
        return false;
    }
    // A camera that cannot be drawn would leave the last view in its place.
    if (!givesView(read.camera)) {
        reporter.diagnostic(POSITION_READ_ERROR + std::string(path) + "\n" + path + ": line " +
                            std::to_string(read.cameraLine) + ": " + NO_VIEW_REASON);
        return false;
    }
    if (read.stoppedLine != 0)
        writeReportLines(std::cerr, std::string(path) + ": line " + std::to_string(read.stoppedLine) +
                                        ": reading stopped at " + read.stoppedAt +
                                        "; later lines are ignored");
    file = std::move(read);
    return true;
}
