#include "app/position_file.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "text/decimal_number.h"
#include "export/file_save.h"

namespace {

enum TokenRead { TOKEN, NO_MORE, TOO_LONG };

// Where the reading is: the stream, the length of its current line and
// of the blanks since the last token.
struct TokenReader {
    std::istream& in;
    size_t lineLength = 0;
    size_t gap = 0;
};

// The next blank-separated token, at most LONGEST_POSITION_TOKEN characters, or
// NO_MORE at the end of the stream. TOO_LONG as soon as a token, a line
// (its line break not counted) or the blanks between two tokens (line
// breaks counted) pass their bound.
TokenRead nextToken(TokenReader& reader, std::string& token)
{
    token.clear();
    char c;
    while (reader.in.get(c)) {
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

bool readPositionFile(std::istream& in, int numControls, PositionFile& file)
{
    TokenReader reader{in};
    std::string token;
    // Values go through single-precision floats; a camera value must be
    // wholly a number, as a control value must.
    float camera[CAMERA_LINE_NUMBERS];
    for (float& value : camera)
        if (nextToken(reader, token) != TOKEN || !readDecimalNumber(token, value))
            return false;

    PositionFile read;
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
    while (nextToken(reader, token) == TOKEN && nextToken(reader, valueToken) == TOKEN) {
        int controlNum;
        float value;
        if (!readControlIndex(token, numControls, controlNum) || !readDecimalNumber(valueToken, value))
            break;
        read.named[controlNum] = true;
        read.value[controlNum] = value;
    }
    // A stream that went bad, its buffer out of memory say, may have ended
    // anywhere: nothing of it counts.
    if (in.bad())
        return false;
    file = std::move(read);
    return true;
}
