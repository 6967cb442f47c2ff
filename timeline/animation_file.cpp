/*
 * Reads and writes a timeline as lines of words, in a format 1 whose keys hold every channel or a
 * format 2 whose keys may hold only some. LineReader splits the stream into words, readLine picks
 * the reader for a line from what Reading has gathered, and that reader fills the Reading or sets
 * an error naming a line. The caller's timeline is replaced only after the whole file has passed.
 * The writer picks the lower format that can hold the timeline and prints the lines in the order
 * the readers demand.
 */
#include "timeline/animation_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "export/file_save.h"
#include "text/decimal_number.h"
#include "viewing/camera.h"
#include "viewing/camera_pose.h"

namespace {

const char* const HEADER_WORD = "animation";
const char* const FIRST_VERSION = "1";
const char* const PARTIAL_KEYS_VERSION = "2";
const char* const LENGTH_WORD = "length";
const char* const SIZE_WORD = "size";
const char* const RATE_WORD = "fps";
const char* const KEY_WORD = "key";

// The key line's word for each easing; format 1 knows the first two.
struct EasingWord {
    Easing easing;
    const char* word;
    // False for a word that a format 1 file may not use: readEasingWord refuses it there, and
    // needsPartialKeys moves a timeline that has it to format 2.
    bool inFirstFormat;
};

const EasingWord EASING_WORDS[] = {
    {Easing::LINEAR, "linear", true},   {Easing::SMOOTH, "smooth", true},
    {Easing::EASE_IN, "ease-in", false}, {Easing::EASE_OUT, "ease-out", false},
    {Easing::HOLD, "hold", false},
};

using Words = std::vector<std::string>;

std::string quoted(const std::string& word)
{
    return "\"" + word + "\"";
}

// The file a line at a time, split into blank-separated words, with the
// position file's bounds on a line and on a word.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in(in) {}

    // The next line's words; false at the end of the file, or with `error`
    // set when the line or one of its words is too long.
    bool next(Words& words, std::string& error)
    {
        words.clear();
        std::string word;
        size_t length = 0;
        char c;
        // Tells an empty line, which returns true with no words, from the end of the file. A last
        // line without a line break still counts, since its first character sets this.
        bool any = false;
        // Counted before the read, so errors in this line name it; the call that meets the end of
        // the file counts one past the last line.
        ++number;
        while (in.get(c)) {
            any = true;
            if (c == '\n')
                break;
            // The line break isn't counted: 4096 characters pass and the 4097th is refused.
            // Checked as characters arrive, so a line without end takes bounded memory.
            if (++length > LONGEST_POSITION_LINE) {
                error = where() + "longer than " + std::to_string(LONGEST_POSITION_LINE) +
                        " characters";
                return false;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                if (!word.empty())
                    words.push_back(std::move(word));
                word.clear();
                continue;
            }
            if (word.size() == LONGEST_POSITION_TOKEN) {
                error = where() + "a word longer than " + std::to_string(LONGEST_POSITION_TOKEN) +
                        " characters";
                return false;
            }
            word += c;
        }
        if (!word.empty())
            words.push_back(std::move(word));
        return any;
    }

    // "line N: ", N the line read last.
    std::string where() const { return "line " + std::to_string(number) + ": "; }
    int line() const { return number; }

private:
    std::istream& in;
    int number = 0;
};

bool isComment(const Words& words)
{
    // No word is empty, as next() keeps none, so words[0][0] exists. A "#" counts only at the
    // start of the first word; after other words it is a word like them.
    return words.empty() || words[0][0] == '#';
}

// A frame or a length, `what` ("key" or "length"): a whole number from 1
// to the longest timeline.
bool readFrameCount(const std::string& word, const std::string& what, const LineReader& lines,
                    int& count, std::string& error)
{
    long long number;
    if (!readWholeNumber(word, number)) {
        error = lines.where() + quoted(word) + " is not a " +
                (what == KEY_WORD ? "frame number" : "number of frames");
        return false;
    }
    if (number < 1) {
        error = lines.where() + what + " " + word + ": frames start at 1";
        return false;
    }
    // Compared as long long, before the narrowing to int: 99999999999999999999 reads as the limit
    // of long long and is refused here, not wrapped.
    if (number > LONGEST_TIMELINE) {
        error = lines.where() + what + " " + word + " is past the longest animation, " +
                std::to_string(LONGEST_TIMELINE) + " frames";
        return false;
    }
    count = int(number);
    return true;
}

// What the reading has found so far, and what it expects next.
struct Reading {
    int numControls;
    bool partialKeys;  // format 2: a key holds the channels its block names
    Timeline timeline;
    bool lengthGiven = false;
    bool filmGiven = false;  // a size or a rate line was read
    bool cameraDue = false;  // format 1: a key line was read, its camera line not yet
    int keyLine = 0;         // the line of the last key
};

// Format 2: the last key holds some channel; false, with the key's line,
// when its block named none.
bool lastKeyHoldsAChannel(const Reading& reading, std::string& error)
{
    // Format 1 keys, and a file with no key yet, have nothing to check. The test waits until the
    // block is over, at the next key line or the end of the file, so the error names keyLine, not
    // the line just read.
    if (!reading.partialKeys || reading.timeline.keys.empty() ||
        !holdsNothing(reading.timeline.keys.back()))
        return true;
    error = "line " + std::to_string(reading.keyLine) + ": key " +
            std::to_string(reading.timeline.keys.back().frame) + " holds no camera line and no control";
    return false;
}

std::string keyLineShape(const Reading& reading)
{
    return reading.partialKeys ? "a key line is \"key\", a frame, and an easing"
                               : "a key line is \"key\", a frame, and \"linear\" or \"smooth\"";
}

std::string easingChoice(const Reading& reading)
{
    return reading.partialKeys ? "\"linear\", \"smooth\", \"ease-in\", \"ease-out\" or \"hold\""
                               : "\"linear\" or \"smooth\"";
}

bool readLength(const Words& words, const LineReader& lines, Reading& reading, std::string& error)
{
    // Order matters: readKey holds each frame against the length, which must be known by then if
    // it is given at all.
    if (!reading.timeline.keys.empty()) {
        error = lines.where() + "the length comes before the first key";
        return false;
    }
    if (reading.lengthGiven) {
        error = lines.where() + "a second length";
        return false;
    }
    if (reading.filmGiven) {
        error = lines.where() + "the length comes before the size and the rate";
        return false;
    }
    if (words.size() != 2) {
        error = lines.where() + "a length line is \"length\" and a number of frames";
        return false;
    }
    if (!readFrameCount(words[1], "length", lines, reading.timeline.length, error))
        return false;
    reading.lengthGiven = true;
    return true;
}

bool readEasingWord(const std::string& word, const Reading& reading, Easing& easing)
{
    for (const EasingWord& entry : EASING_WORDS) {
        // A known word can still be refused: "hold" in a format 1 file gets the same answer as a
        // misspelt one, and the message lists that format's own words.
        if (word == entry.word && (reading.partialKeys || entry.inFirstFormat)) {
            easing = entry.easing;
            return true;
        }
    }
    return false;
}

// A whole number from 1 to `most`, read as `what` names it.
bool readFilmNumber(const std::string& word, const char* what, int most, const LineReader& lines,
                    int& value, std::string& error)
{
    long long number;
    if (!readWholeNumber(word, number) || number < 1 || number > most) {
        error = lines.where() + quoted(word) + " is not " + what + " from 1 to " +
                std::to_string(most);
        return false;
    }
    value = int(number);
    return true;
}

// "size WxH" or "fps N", once each, before the first key.
bool readFilmLine(const Words& words, const LineReader& lines, Reading& reading, std::string& error)
{
    const bool size = words[0] == SIZE_WORD;
    FilmSettings& film = reading.timeline.film;
    if (!reading.timeline.keys.empty()) {
        error = lines.where() + "the " + (size ? "size" : "rate") + " comes before the first key";
        return false;
    }
    // Zero stands for not given, which works as a marker because readFilmNumber takes nothing
    // under 1.
    if (size ? film.width != 0 : film.fps != 0) {
        error = lines.where() + (size ? "a second size" : "a second rate");
        return false;
    }
    if (size) {
        // Split at the first "x": "640x480" gives "640" and "480", while "640x480x2" leaves
        // "480x2" for the height, which is no whole number. Spaces around the "x" make more words
        // and are refused.
        const std::string::size_type x = words.size() == 2 ? words[1].find('x') : std::string::npos;
        if (x == std::string::npos) {
            error = lines.where() + "a size line is \"size\" and WIDTHxHEIGHT in pixels";
            return false;
        }
        if (!readFilmNumber(words[1].substr(0, x), "a width", LONGEST_FILM_SIDE, lines, film.width,
                            error) ||
            !readFilmNumber(words[1].substr(x + 1), "a height", LONGEST_FILM_SIDE, lines,
                            film.height, error)) {
            film.width = film.height = 0;
            return false;
        }
    } else {
        if (words.size() != 2) {
            error = lines.where() + "a rate line is \"fps\" and frames a second";
            return false;
        }
        if (!readFilmNumber(words[1], "a rate", HIGHEST_FILM_RATE, lines, film.fps, error))
            return false;
    }
    reading.filmGiven = true;
    return true;
}

bool readKey(const Words& words, const LineReader& lines, Reading& reading, std::string& error)
{
    if (words.size() < 2 || words.size() > 3) {
        error = lines.where() + keyLineShape(reading);
        return false;
    }
    // A key line ends the block before it, so the earlier key is checked here; the last one of the
    // file is checked by readAnimationFile.
    if (!lastKeyHoldsAChannel(reading, error))
        return false;
    Key key;
    if (!readFrameCount(words[1], "key", lines, key.frame, error))
        return false;
    std::vector<Key>& keys = reading.timeline.keys;
    // Frames strictly rise: after key 10, a second key 10 fails just as key 5 does. Keys stay
    // sorted, so the last one has the highest frame.
    if (!keys.empty() && key.frame <= keys.back().frame) {
        error = lines.where() + "key " + std::to_string(key.frame) + " comes after key " +
                std::to_string(keys.back().frame);
        return false;
    }
    if (reading.lengthGiven && key.frame > reading.timeline.length) {
        error = lines.where() + "key " + std::to_string(key.frame) + " is past the length " +
                std::to_string(reading.timeline.length);
        return false;
    }
    if (words.size() == 3 && !readEasingWord(words[2], reading, key.easing)) {
        error = lines.where() + "key " + std::to_string(key.frame) + " is " + easingChoice(reading) +
                ", not " + quoted(words[2]);
        return false;
    }
    if (reading.partialKeys) {
        // The key holds what its block names, and nothing yet.
        key.pose.controls.assign(size_t(reading.numControls), 0.0);
        key.channels = noChannels(reading.numControls);
    } else {
        // Controls the key does not name keep the previous key's values.
        key.pose.controls = keys.empty() ? std::vector<double>(reading.numControls, 0.0)
                                         : keys.back().pose.controls;
        key.channels = allChannels(reading.numControls);
        // From here readLine hands the next line to readCamera, whatever its first word.
        reading.cameraDue = true;
    }
    keys.push_back(std::move(key));
    reading.keyLine = lines.line();
    return true;
}

// Values pass through single-precision floats, as a position file's do.
bool readNumber(const std::string& word, const LineReader& lines, double& value, std::string& error)
{
    float number;
    // A number past float's range, such as 1e39, fails here too and gets the same message.
    if (!readDecimalNumber(word, number)) {
        error = lines.where() + quoted(word) + " is not a number";
        return false;
    }
    value = number;
    return true;
}

bool readCamera(const Words& words, const LineReader& lines, Reading& reading, std::string& error)
{
    Key& key = reading.timeline.keys.back();
    if (words.size() != size_t(CAMERA_LINE_NUMBERS)) {
        error = lines.where() + "the camera line of key " + std::to_string(key.frame) + " has " +
                std::to_string(words.size()) + " words, not " + std::to_string(CAMERA_LINE_NUMBERS) +
                " numbers";
        return false;
    }
    for (int i = 0; i < CAMERA_LINE_NUMBERS; ++i)
        if (!readNumber(words[i], lines, key.pose.camera[i], error))
            return false;
    const auto& c = key.pose.camera;
    // Needs all seven numbers, so it runs after the loop. The casts lose nothing, since readNumber
    // took each value from a float.
    if (!givesView({float(c[0]), float(c[1]), float(c[2]), float(c[3]),
                    Vec3f(float(c[4]), float(c[5]), float(c[6]))})) {
        error = lines.where() + "key " + std::to_string(key.frame) + ": " + NO_VIEW_REASON;
        return false;
    }
    reading.cameraDue = false;
    key.channels.camera = true;
    return true;
}

// Format 2's camera line: at most one, before the key's controls.
bool readPartialCamera(const Words& words, const LineReader& lines, Reading& reading,
                       std::string& error)
{
    const Key& key = reading.timeline.keys.back();
    const std::string frame = std::to_string(key.frame);
    if (key.channels.camera) {
        error = lines.where() + "key " + frame + " has a second camera line";
        return false;
    }
    // A control already marked means the block has passed its camera's place. writeAnimationFile
    // keeps this order too.
    if (std::find(key.channels.controls.begin(), key.channels.controls.end(), true) !=
        key.channels.controls.end()) {
        error = lines.where() + "the camera line of key " + frame + " comes before its controls";
        return false;
    }
    return readCamera(words, lines, reading, error);
}

bool readControl(const Words& words, const LineReader& lines, Reading& reading, std::string& error)
{
    if (words.size() != 2) {
        error = lines.where() + "a control line is an index and a value";
        return false;
    }
    int index;
    // Refuses before the index is used: with numControls 10 only 0 to 9 pass, so the access to
    // pose.controls below stays inside the vector, which readKey sizes to numControls.
    if (!readControlIndex(words[0], reading.numControls, index)) {
        error = lines.where() + quoted(words[0]) + " is not a control index (0 to " +
                std::to_string(reading.numControls - 1) + ")";
        return false;
    }
    Key& key = reading.timeline.keys.back();
    // Format 1 lets an index come again in a key, and the later value wins. Format 2 marks each
    // control it reads, which is how a repeat is found.
    if (reading.partialKeys) {
        if (holdsControl(key, index)) {
            error = lines.where() + "control " + std::to_string(index) + " comes twice in key " +
                    std::to_string(key.frame);
            return false;
        }
        key.channels.controls[size_t(index)] = true;
    }
    return readNumber(words[1], lines, key.pose.controls[size_t(index)], error);
}

bool readLine(const Words& words, const LineReader& lines, Reading& reading, std::string& error)
{
    // The tests run in a fixed order. A due camera line comes first: after "key 5" in format 1, a
    // line "key 9" is read as a camera line and refused for having 2 words, not 7.
    if (reading.cameraDue)
        return readCamera(words, lines, reading, error);
    if (words[0] == KEY_WORD)
        return readKey(words, lines, reading, error);
    if (words[0] == LENGTH_WORD)
        return readLength(words, lines, reading, error);
    if (words[0] == SIZE_WORD || words[0] == RATE_WORD)
        return readFilmLine(words, lines, reading, error);
    // The readers below take keys.back() and need a key; before the first one, no other line gets
    // past here.
    if (reading.timeline.keys.empty()) {
        error = lines.where() + "expected \"length\", \"size\", \"fps\" or \"key\", not " +
                quoted(words[0]);
        return false;
    }
    // Word count alone tells the two apart: 7 words make a camera line, other counts go to
    // readControl, which wants 2.
    if (reading.partialKeys && words.size() == size_t(CAMERA_LINE_NUMBERS))
        return readPartialCamera(words, lines, reading, error);
    return readControl(words, lines, reading, error);
}

const EasingWord& easingWord(Easing easing)
{
    for (const EasingWord& entry : EASING_WORDS)
        if (entry.easing == easing)
            return entry;
    return EASING_WORDS[0];
}

// Format 1 holds every channel of every key, linear or smooth.
bool needsPartialKeys(const Timeline& timeline)
{
    // One such key puts the whole file in format 2; a timeline without keys stays in format 1.
    for (const Key& key : timeline.keys)
        if (!holdsEveryChannel(key) || !easingWord(key.easing).inFirstFormat)
            return true;
    return false;
}

}  // namespace

bool readAnimationFile(std::istream& in, int numControls, Timeline& timeline, std::string& error)
{
    LineReader lines(in);
    Words words;
    std::string failure;
    // The header has to be the very first line, with no blank or comment line ahead. The version
    // is compared as text, so "01" is refused.
    if (!lines.next(words, failure) || words.size() != 2 || words[0] != HEADER_WORD ||
        (words[1] != FIRST_VERSION && words[1] != PARTIAL_KEYS_VERSION)) {
        error = failure.empty()
                    ? "line 1: an animation file begins with \"animation 1\" or \"animation 2\""
                    : failure;
        return false;
    }

    Reading reading{numControls, words[1] == PARTIAL_KEYS_VERSION, Timeline()};
    // Ends for two reasons, told apart by failure: it is empty at the end of the file and set when
    // a line or word was too long.
    while (lines.next(words, failure)) {
        if (isComment(words))
            continue;
        if (!readLine(words, lines, reading, failure)) {
            error = failure;
            return false;
        }
    }
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    // A stream that went bad may have ended anywhere: nothing of it counts.
    if (in.bad()) {
        error = lines.where() + "the file could not be read";
        return false;
    }
    if (reading.cameraDue) {
        error = "line " + std::to_string(reading.keyLine) + ": key " +
                std::to_string(reading.timeline.keys.back().frame) + " has no camera line";
        return false;
    }
    if (!lastKeyHoldsAChannel(reading, error))
        return false;
    // Without a length line the animation ends at its last key: keys at 1 and 48 give 48. With no
    // key either, the length stays as Timeline sets it.
    if (!reading.lengthGiven && !reading.timeline.keys.empty())
        reading.timeline.length = lastKeyFrame(reading.timeline);
    // Up to here the caller's timeline is untouched, so a refused file changes nothing but error.
    timeline = std::move(reading.timeline);
    return true;
}

SaveResult writeAnimationFile(const char* path, const Timeline& timeline)
{
    FileSave save = beginFileSave(path, "w");
    FILE* file = save.file;
    if (file == nullptr)
        return OPEN_FAILED;
    const bool partial = needsPartialKeys(timeline);
    std::fprintf(file, "%s %s\n", HEADER_WORD, partial ? PARTIAL_KEYS_VERSION : FIRST_VERSION);
    // Length, then size and rate, then keys: readLength and readFilmLine refuse them in a later
    // place.
    std::fprintf(file, "%s %d\n", LENGTH_WORD, timeline.length);
    if (timeline.film.width > 0)
        std::fprintf(file, "%s %dx%d\n", SIZE_WORD, timeline.film.width, timeline.film.height);
    if (timeline.film.fps > 0)
        std::fprintf(file, "%s %d\n", RATE_WORD, timeline.film.fps);
    for (const Key& key : timeline.keys) {
        std::fprintf(file, "%s %d %s\n", KEY_WORD, key.frame, easingWord(key.easing).word);
        if (key.channels.camera)
            writeCameraLine(file, key.pose.camera);
        // In format 1 every key takes this way, since needsPartialKeys found them all whole.
        if (holdsEveryChannel(key)) {
            writeControlLines(file, key.pose.controls.data(), int(key.pose.controls.size()));
            continue;
        }
        // Only held controls are written: a line for another would make the key hold it when read
        // back.
        for (size_t i = 0; i < key.pose.controls.size(); ++i)
            if (holdsControl(key, int(i)))
                writeControlLine(file, int(i), key.pose.controls[i]);
    }
    return finishFileSave(save);
}
