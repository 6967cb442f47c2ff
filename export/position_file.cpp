#include "export/position_file.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "text/decimal_number.h"
#include "export/file_save.h"

namespace {

enum TokenRead { TOKEN, NO_MORE, TOO_LONG };

// Where the reading is: the stream, the length of its current line and
// of the blanks since the last token, the line it is on and the line the
// last token began on.
struct TokenReader {
    std::istream& in;
    size_t lineLength = 0;
    size_t gap = 0;
    size_t line = 1;
    size_t tokenLine = 1;
};

// A token as the note about a reading that stopped quotes it; a long one
// is cut.
std::string quoted(const std::string& token)
{
    const size_t LONGEST_QUOTED = 40;
    if (token.size() > LONGEST_QUOTED)
        return "'" + token.substr(0, LONGEST_QUOTED) + "...'";
    return "'" + token + "'";
}

const char* const TOO_LONG_WORDS = "a number, line or run of blanks longer than a position file has";

// The next blank-separated token, at most LONGEST_POSITION_TOKEN characters, or
// NO_MORE at the end of the stream. TOO_LONG as soon as a token, a line
// (its line break not counted) or the blanks between two tokens (line
// breaks counted) pass their bound.
TokenRead nextToken(TokenReader& reader, std::string& token)
{
    token.clear();
    char c;
    while (reader.in.get(c)) {
        if (c == '\n')
            ++reader.line;
        reader.lineLength = c == '\n' ? 0 : reader.lineLength + 1;
        if (reader.lineLength > LONGEST_POSITION_LINE)
            return TOO_LONG;
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (++reader.gap > LONGEST_POSITION_GAP)
                return TOO_LONG;
            if (!token.empty())
                return TOKEN;
            continue;
        }
        reader.gap = 0;
        if (token.size() == LONGEST_POSITION_TOKEN)
            return TOO_LONG;
        if (token.empty())
            reader.tokenLine = reader.line;
        token += c;
    }
    return token.empty() ? NO_MORE : TOKEN;
}

}  // namespace

SaveResult writePositionFile(const char* path, const CameraPose& camera,
                             const double* controlValues, int numControls)
{
    FileSave save = beginFileSave(path, "w");
    FILE* file = save.file;
    if (file == nullptr)
        return OPEN_FAILED;
    const std::array<double, CAMERA_LINE_NUMBERS> cameraLine = {
        camera.elevation, camera.azimuth,   camera.dolly,    camera.twist,
        camera.lookAt[0], camera.lookAt[1], camera.lookAt[2]};
    writeCameraLine(file, cameraLine);
    writeControlLines(file, controlValues, numControls);
    return finishFileSave(save);
}

bool readPositionFile(std::istream& in, int numControls, PositionFile& file, size_t* failedLine)
{
    TokenReader reader{in};
    std::string token;
    // Values go through single-precision floats; a camera value must be
    // wholly a number, as a control value must.
    float camera[CAMERA_LINE_NUMBERS];
    for (float& value : camera) {
        const TokenRead got = nextToken(reader, token);
        if (got != TOKEN || !readDecimalNumber(token, value)) {
            if (failedLine != nullptr)
                *failedLine = in.bad() ? 0 : got == TOO_LONG ? reader.line : reader.tokenLine;
            return false;
        }
    }

    PositionFile read;
    read.cameraLine = reader.tokenLine;
    read.camera.elevation = camera[0];
    read.camera.azimuth = camera[1];
    read.camera.dolly = camera[2];
    read.camera.twist = camera[3];
    read.camera.lookAt = Vec3f(camera[4], camera[5], camera[6]);
    read.named.assign(numControls, false);
    read.value.assign(numControls, 0.0f);

    // Two tokens at a time, each checked whole before either is applied: an
    // index "3.5" must not become control 3 with value .5, nor a value
    // "0x1E" become 0 with the rest left over for the next index.
    std::string valueToken;
    for (;;) {
        const TokenRead indexRead = nextToken(reader, token);
        if (indexRead == NO_MORE)
            break;
        const size_t indexLine = reader.tokenLine;
        int controlNum;
        float value;
        if (indexRead == TOO_LONG) {
            read.stoppedLine = reader.line;
            read.stoppedAt = TOO_LONG_WORDS;
            break;
        }
        if (!readControlIndex(token, numControls, controlNum)) {
            read.stoppedLine = indexLine;
            read.stoppedAt = quoted(token);
            break;
        }
        const TokenRead valueRead = nextToken(reader, valueToken);
        if (valueRead == TOO_LONG) {
            read.stoppedLine = reader.line;
            read.stoppedAt = TOO_LONG_WORDS;
            break;
        }
        // An index with no value after it: the index is what is left.
        if (valueRead == NO_MORE) {
            read.stoppedLine = indexLine;
            read.stoppedAt = quoted(token);
            break;
        }
        if (!readDecimalNumber(valueToken, value)) {
            read.stoppedLine = reader.tokenLine;
            read.stoppedAt = quoted(valueToken);
            break;
        }
        read.named[controlNum] = true;
        read.value[controlNum] = value;
    }
    // A stream that went bad, its buffer out of memory say, may have ended
    // anywhere: nothing of it counts.
    if (in.bad()) {
        if (failedLine != nullptr)
            *failedLine = 0;
        return false;
    }
    file = std::move(read);
    return true;
}

namespace {

// A size in the largest unit it fills, with one decimal: 1.5 MiB.
std::string sizeInWords(long long bytes)
{
    const char* const units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    double size = double(bytes);
    int unit = 0;
    while (size >= 1024 && unit < 4) {
        size /= 1024;
        ++unit;
    }
    if (unit == 0)
        return std::to_string(bytes) + " bytes";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}

}  // namespace

std::string positionFileSizeProblem(long long bytes)
{
    if (bytes <= LARGEST_POSITION_FILE)
        return std::string();
    return "it is " + sizeInWords(bytes) + " (" + std::to_string(bytes) + " bytes), more than the " +
           sizeInWords(LARGEST_POSITION_FILE) + " a position file may be";
}
