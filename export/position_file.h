// Position files: the camera line (elevation, azimuth, dolly, twist,
// look-at x, y, z) and then one "index value" line per control. Reading is
// token based; values pass through single-precision floats.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "viewing/camera_pose.h"
#include "export/save_result.h"
#include "text/pose_text.h"

SaveResult writePositionFile(const char* path, const CameraPose& camera,
                             const double* controlValues, int numControls);

// What a read found: the camera and, for each control, whether a line
// named it and the value of the last such line; and where the reading
// stopped when it stopped before the end of the file.
struct PositionFile {
    CameraPose camera;
    size_t cameraLine = 1;  // the line (from 1) where the camera's numbers end
    std::vector<bool> named;
    std::vector<float> value;
    // 0 when the reading went to the end; else the line (from 1) of what
    // stopped it, and that, as "'abc'" or in words.
    size_t stoppedLine = 0;
    std::string stoppedAt;
};

// Reads control lines as index and value token pairs until the end, or
// until a pair whose index is not wholly an integer from 0 to
// numControls - 1 or whose value is not wholly a decimal number
// (text/decimal_number.h), or a token, line or blank gap far longer than a
// position file has; that pair is not applied. False, with `file`
// untouched, when the camera line is short or not numbers, or when the
// stream went bad on the way (a read error, no memory); `failedLine`, when
// given, is then set to the line (from 1) where the camera line failed, or
// to 0 for a bad stream.
bool readPositionFile(std::istream& in, int numControls, PositionFile& file,
                      size_t* failedLine = nullptr);

// Standard error and the alert of a failed open say this, then the name.
inline constexpr const char* POSITION_READ_ERROR = "Error: couldn't read position file ";

// The largest position file read. A pose is a camera line and one short
// line per control, well under a kilobyte; a file of this size already
// holds thousands of times as many lines and takes about a second to
// read, and one of gigabytes would hold the windows for a minute.
inline constexpr long long LARGEST_POSITION_FILE = 64LL << 20;

// Why a position file of `bytes` is not read ("it is 2.0 GiB, more than
// the 64 MiB a position file may be"), or an empty string when its size is
// fine.
std::string positionFileSizeProblem(long long bytes);
