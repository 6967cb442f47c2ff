// The animation file's reader and writer, with no window: a table of files
// it takes and one of files it refuses with the line that says why.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "robot/control_index.h"
#include "tests/support/test_files.h"
#include "timeline/animation_file.h"

namespace {

// A case's description as a test name: its words run together, each
// capitalised, everything but letters and digits left out.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    // GoogleTest takes only letters, digits and underscores in these names and stops on two alike,
    // so two descriptions in one table must differ in more than punctuation and the capitals that
    // start words.
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        // The cast matters for bytes past ASCII: where char is signed they would reach isalnum as
        // negative numbers, which it is not defined for.
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            // An apostrophe ends a word as a space does: "the previous key's" becomes
            // ThePreviousKeyS. A run of such characters, as in "format 2: two", still starts one
            // word, Format2Two.
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}

// One camera line of seven numbers with its line break included, so a row that adds it to its text
// adds exactly one to the line numbers that follow.
const char* const CAMERA = "0.2 3.141593 -20 0 0 0 0\n";

// What one key of a good file must read as. Controls 0 and 2 stand for the rest, and control 1 is
// the one the files leave out. The default for `holds` suits format 1, where a key holds all
// channels whatever its block names.
struct ExpectedKey {
    int frame;
    Easing easing;
    double control0;  // control 0's value in the key
    double control2;  // control 2's value in the key
    // The channels the key holds: "every", or "camera" and control indexes.
    const char* holds = "every";
};

// The channels `holds` names (ExpectedKey::holds).
KeyChannels channelsNamed(const std::string& holds)
{
    if (holds == "every")
        return allChannels(NUM_CONTROLS);
    // Starts from nothing held, so "0 2" gives controls 0 and 2 without the camera. A misspelt
    // word that does not begin with a number makes stoul throw, which fails the test instead of
    // passing as an empty set.
    KeyChannels channels = noChannels(NUM_CONTROLS);
    std::istringstream words(holds);
    std::string word;
    while (words >> word) {
        if (word == "camera")
            channels.camera = true;
        else
            channels.controls[std::stoul(word)] = true;
    }
    return channels;
}

// One row of the table of files taken: the text, then the timeline it must give. The text is a
// std::string because most rows are joined from pieces.
struct GoodFile {
    const char* what;
    std::string text;
    int length;
    std::vector<ExpectedKey> keys;
    FilmSettings film = {};  // none given: the command line's defaults
};

// With no length line the length is the last key's frame, 7 in the first row, or
// NEW_TIMELINE_LENGTH when there are no keys either. The formats differ in what a key leaves out.
// In format 1, key 1 sets control 0 to 5, key 9 names control 2 alone, and control 0 is still 5
// there. In format 2, key 10 sets control 0 to -1, key 20 does not name it, and it reads as 0 and
// not held. In `film`, 0 marks a size or rate that the file does not give.
const GoodFile GOOD_FILES[] = {
    {"one key, the length its frame", std::string("animation 1\nkey 7\n") + CAMERA + "0 5\n", 7,
     {{7, Easing::LINEAR, 5, 0}}},
    {"the length given", std::string("animation 1\nlength 120\nkey 1\n") + CAMERA + "key 40\n" +
                             CAMERA,
     120, {{1, Easing::LINEAR, 0, 0}, {40, Easing::LINEAR, 0, 0}}},
    {"the length equal to the last key", std::string("animation 1\nlength 40\nkey 40\n") + CAMERA,
     40, {{40, Easing::LINEAR, 0, 0}}},
    {"the words after the frame", std::string("animation 1\nkey 1 smooth\n") + CAMERA +
                                      "key 2 linear\n" + CAMERA + "key 3\n" + CAMERA,
     3, {{1, Easing::SMOOTH, 0, 0}, {2, Easing::LINEAR, 0, 0}, {3, Easing::LINEAR, 0, 0}}},
    {"controls a key does not name keep the previous key's",
     std::string("animation 1\nkey 1\n") + CAMERA + "0 5\n2 -7.5\nkey 9\n" + CAMERA + "2 3\n" +
         "key 12\n" + CAMERA,
     12, {{1, Easing::LINEAR, 5, -7.5}, {9, Easing::LINEAR, 5, 3}, {12, Easing::LINEAR, 5, 3}}},
    {"controls in any order, the last of a repeated one wins",
     std::string("animation 1\nkey 1\n") + CAMERA + "2 1\n0 4\n2 6\n", 1,
     {{1, Easing::LINEAR, 4, 6}}},
    {"comments and blank lines anywhere after the first",
     std::string("animation 1\n# a film\n\nlength 50\n  # indented\nkey 2\n#camera next\n") +
         CAMERA + "\n0 1\n#0 9\n\t\n",
     50, {{2, Easing::LINEAR, 1, 0}}},
    {"Windows line ends and no last line break",
     "animation 1\r\nkey 3 smooth\r\n1 2 3 4 5 6 7\r\n0 8", 3, {{3, Easing::SMOOTH, 8, 0}}},
    {"no keys: a new animation's length", "animation 1\n", NEW_TIMELINE_LENGTH, {}},
    {"no keys, the length given", "animation 1\nlength 30\n", 30, {}},
    {"the longest animation", std::string("animation 1\nlength ") +
                                  std::to_string(LONGEST_TIMELINE) + "\n",
     LONGEST_TIMELINE, {}},
    // Format 2: a key holds what its block names, nothing from the key before.
    {"format 2 keys in full read as format 1's",
     std::string("animation 2\nkey 1 smooth\n") + CAMERA + "0 5\n", 1,
     {{1, Easing::SMOOTH, 5, 0, "camera 0"}}},
    {"format 2 keys of the camera alone and of controls alone",
     std::string("animation 2\nlength 30\nkey 1\n") + CAMERA + "key 10 ease-in\n2 4\n0 -1\n" +
         "key 20 hold\n" + CAMERA + "2 8\n",
     30,
     {{1, Easing::LINEAR, 0, 0, "camera"},
      {10, Easing::EASE_IN, -1, 4, "0 2"},
      {20, Easing::HOLD, 0, 8, "camera 2"}}},
    {"format 2 takes every word", std::string("animation 2\nkey 1 linear\n0 1\nkey 2 smooth\n0 2\n") +
                                      "key 3 ease-in\n0 3\nkey 4 ease-out\n0 4\nkey 5 hold\n0 5\n",
     5,
     {{1, Easing::LINEAR, 1, 0, "0"},
      {2, Easing::SMOOTH, 2, 0, "0"},
      {3, Easing::EASE_IN, 3, 0, "0"},
      {4, Easing::EASE_OUT, 4, 0, "0"},
      {5, Easing::HOLD, 5, 0, "0"}}},
    {"format 2 comments between the lines of a key",
     std::string("animation 2\nkey 4\n# the camera\n") + CAMERA + "\n# an arm\n2 3\n", 4,
     {{4, Easing::LINEAR, 0, 3, "camera 2"}}},
    {"the film's size and rate after the length",
     std::string("animation 1\nlength 20\nsize 1920x1080\nfps 24\nkey 1\n") + CAMERA, 20,
     {{1, Easing::LINEAR, 0, 0}}, {1920, 1080, 24}},
    {"the rate before the size, no length", std::string("animation 1\nfps 240\nsize 1x16384\nkey 2\n") + CAMERA,
     2, {{2, Easing::LINEAR, 0, 0}}, {1, 16384, 240}},
    {"a size alone", "animation 1\nsize 640x360\n", NEW_TIMELINE_LENGTH, {}, {640, 360, 0}},
    {"a rate alone", "animation 1\nlength 9\nfps 1\n", 9, {}, {0, 0, 1}},
};

// Adds nothing to the base class; it gives the table a suite name of its own, and the test body
// runs once for each row.
class GoodAnimationFile : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodAnimationFile, ReadsItsKeys)
{
    const GoodFile& file = GetParam();
    std::istringstream in(file.text);
    Timeline timeline;
    std::string error;
    // An assertion that ends the test, because a refused file leaves the timeline without the keys
    // that the checks below index. The reader's message is shown with the failure.
    ASSERT_TRUE(readAnimationFile(in, NUM_CONTROLS, timeline, error)) << error;
    EXPECT_EQ(timeline.length, file.length);
    // The loop indexes both lists with one counter, so unequal sizes must stop the test here.
    ASSERT_EQ(timeline.keys.size(), file.keys.size());
    for (size_t i = 0; i < file.keys.size(); ++i) {
        const Key& key = timeline.keys[i];
        EXPECT_EQ(key.frame, file.keys[i].frame);
        EXPECT_EQ(key.easing, file.keys[i].easing);
        // Guards the three subscripts below: a key has a value for each control, even for those it
        // does not hold.
        ASSERT_EQ(key.pose.controls.size(), size_t(NUM_CONTROLS));
        // Exact comparison works because the table's values, such as -7.5, have exact binary forms
        // and lose nothing on the way from text.
        EXPECT_EQ(key.pose.controls[0], file.keys[i].control0);
        EXPECT_EQ(key.pose.controls[2], file.keys[i].control2);
        EXPECT_EQ(key.pose.controls[1], 0.0) << "no file names control 1";
        // Compares the whole set, so a channel held by mistake fails as surely as one missing. The
        // value alone could not tell a control held at 0 from one not held.
        EXPECT_TRUE(key.channels == channelsNamed(file.keys[i].holds)) << "key " << key.frame;
    }
    EXPECT_EQ(timeline.film, file.film);
}

// The names come out as, for example,
// Table/GoodAnimationFile.ReadsItsKeys/OneKeyTheLengthItsFrame, which a test filter can pick.
INSTANTIATE_TEST_SUITE_P(Table, GoodAnimationFile, testing::ValuesIn(GOOD_FILES),
                         caseName<GoodFile>);

TEST(AnimationFileReader, CameraNumbersPassThroughFloatsInTheirOrder)
{
    // Seven different numbers, so two that changed places would show. One is in exponent form,
    // which the reader must take too.
    std::istringstream in("animation 1\nkey 1\n-0.5 1e-1 12.25 2 1.5 -2 0.3\n");
    Timeline timeline;
    std::string error;
    ASSERT_TRUE(readAnimationFile(in, NUM_CONTROLS, timeline, error)) << error;
    // 0.1 and 0.3 have no exact float, and widening the float gives another double than reading
    // the text as a double would. Expecting double(0.1f) therefore pins the step through float;
    // the other five are exact in both types.
    const std::array<double, CAMERA_LINE_NUMBERS> expected = {
        -0.5, double(0.1f), 12.25, 2, 1.5, -2, double(0.3f)};
    EXPECT_EQ(timeline.keys[0].pose.camera, expected);
}

// One row of the table of files refused. `error` is the whole message with its line number, so a
// change of wording in the reader has to be made here as well.
struct BadFile {
    const char* what;
    std::string text;
    std::string error;
};

// These strings must stay above BAD_FILES: within one source file such objects are initialised in
// the order of their definitions, and the table copies from them while it is built.
const std::string LAST_INDEX = std::to_string(NUM_CONTROLS - 1);
const std::string HEADER_WANTED =
    "an animation file begins with \"animation 1\" or \"animation 2\"";
const std::string FORMAT_2_WORDS = "\"linear\", \"smooth\", \"ease-in\", \"ease-out\" or \"hold\"";

const BadFile BAD_FILES[] = {
    {"empty", "", "line 1: " + HEADER_WANTED},
    {"another header", "animation 3\n", "line 1: " + HEADER_WANTED},
    {"a comment before the header", "# film\nanimation 1\n", "line 1: " + HEADER_WANTED},
    {"a position file", std::string(CAMERA) + "0 0\n", "line 1: " + HEADER_WANTED},
    {"keys out of order", std::string("animation 1\nkey 5\n") + CAMERA + "key 3\n" + CAMERA,
     "line 4: key 3 comes after key 5"},
    {"two keys at a frame", std::string("animation 1\nkey 5\n") + CAMERA + "0 1\nkey 5\n" + CAMERA,
     "line 5: key 5 comes after key 5"},
    {"frame 0", std::string("animation 1\nkey 0\n") + CAMERA, "line 2: key 0: frames start at 1"},
    {"a negative frame", std::string("animation 1\nkey -2\n") + CAMERA,
     "line 2: key -2: frames start at 1"},
    {"a frame that is no number", std::string("animation 1\nkey 1.5\n") + CAMERA,
     "line 2: \"1.5\" is not a frame number"},
    {"a frame past the longest", "animation 1\nkey " + std::to_string(LONGEST_TIMELINE + 1) + "\n" +
                                     CAMERA,
     "line 2: key " + std::to_string(LONGEST_TIMELINE + 1) + " is past the longest animation, " +
         std::to_string(LONGEST_TIMELINE) + " frames"},
    {"a key past the length", std::string("animation 1\nlength 30\nkey 1\n") + CAMERA + "key 40\n" +
                                  CAMERA,
     "line 5: key 40 is past the length 30"},
    {"length 0", "animation 1\nlength 0\n", "line 2: length 0: frames start at 1"},
    {"a length that is no number", "animation 1\nlength ten\n", "line 2: \"ten\" is not a number of frames"},
    {"a length after a key", std::string("animation 1\nkey 1\n") + CAMERA + "length 40\n",
     "line 4: the length comes before the first key"},
    {"two lengths", "animation 1\nlength 4\nlength 5\n", "line 3: a second length"},
    {"a length with more", "animation 1\nlength 4 frames\n",
     "line 2: a length line is \"length\" and a number of frames"},
    {"another word after the key", std::string("animation 1\nkey 1 fast\n") + CAMERA,
     "line 2: key 1 is \"linear\" or \"smooth\", not \"fast\""},
    {"two words after the key", std::string("animation 1\nkey 1 smooth linear\n") + CAMERA,
     "line 2: a key line is \"key\", a frame, and \"linear\" or \"smooth\""},
    {"a key with no frame", "animation 1\nkey\n",
     "line 2: a key line is \"key\", a frame, and \"linear\" or \"smooth\""},
    {"something else before the keys", "animation 1\nframes 30\n",
     "line 2: expected \"length\", \"size\", \"fps\" or \"key\", not \"frames\""},
    {"a size after a key", std::string("animation 1\nkey 1\n") + CAMERA + "size 640x360\n",
     "line 4: the size comes before the first key"},
    {"a rate after a key", std::string("animation 1\nkey 1\n") + CAMERA + "fps 30\n",
     "line 4: the rate comes before the first key"},
    {"the length after the size", "animation 1\nsize 640x360\nlength 30\n",
     "line 3: the length comes before the size and the rate"},
    {"two sizes", "animation 1\nsize 640x360\nsize 640x360\n", "line 3: a second size"},
    {"two rates", "animation 1\nfps 30\nfps 30\n", "line 3: a second rate"},
    {"a size with no x", "animation 1\nsize 640\n",
     "line 2: a size line is \"size\" and WIDTHxHEIGHT in pixels"},
    {"a size in two words", "animation 1\nsize 640 360\n",
     "line 2: a size line is \"size\" and WIDTHxHEIGHT in pixels"},
    {"a width of 0", "animation 1\nsize 0x360\n", "line 2: \"0\" is not a width from 1 to 16384"},
    {"a height past the longest side", "animation 1\nsize 640x16385\n",
     "line 2: \"16385\" is not a height from 1 to 16384"},
    {"a size in capitals", "animation 1\nsize 640X360\n",
     "line 2: a size line is \"size\" and WIDTHxHEIGHT in pixels"},
    {"a rate past 240", "animation 1\nfps 241\n", "line 2: \"241\" is not a rate from 1 to 240"},
    {"a rate of 0", "animation 1\nfps 0\n", "line 2: \"0\" is not a rate from 1 to 240"},
    {"a rate with a fraction", "animation 1\nfps 29.97\n",
     "line 2: \"29.97\" is not a rate from 1 to 240"},
    {"a rate with more", "animation 1\nfps 30 frames\n",
     "line 2: a rate line is \"fps\" and frames a second"},
    {"a key with no camera line", "animation 1\n# one key\nkey 1\n\n# nothing\n",
     "line 3: key 1 has no camera line"},
    {"a short camera line", "animation 1\nkey 1\n1 2 3 4 5 6\n",
     "line 3: the camera line of key 1 has 6 words, not 7 numbers"},
    {"a key where its camera line goes", std::string("animation 1\nkey 1\n") + CAMERA + "key 2\nkey 3\n",
     "line 5: the camera line of key 2 has 2 words, not 7 numbers"},
    {"a camera number that is no number", "animation 1\nkey 1\n1 2 3 x 5 6 7\n",
     "line 3: \"x\" is not a number"},
    {"a camera number too large for a float", "animation 1\nkey 1\n1 2 3 1e39 5 6 7\n",
     "line 3: \"1e39\" is not a number"},
    {"a control index of the count", std::string("animation 1\nkey 1\n") + CAMERA + "0 1\n" +
                                         std::to_string(NUM_CONTROLS) + " 5\n",
     "line 5: \"" + std::to_string(NUM_CONTROLS) + "\" is not a control index (0 to " + LAST_INDEX +
         ")"},
    {"a negative control index", std::string("animation 1\nkey 1\n") + CAMERA + "-1 5\n",
     "line 4: \"-1\" is not a control index (0 to " + LAST_INDEX + ")"},
    {"a control value that is no number", std::string("animation 1\nkey 1\n") + CAMERA + "3 0x1E\n",
     "line 4: \"0x1E\" is not a number"},
    {"a control line of three words", std::string("animation 1\nkey 1\n") + CAMERA + "3 4 5\n",
     "line 4: a control line is an index and a value"},
    {"a comment after a value", std::string("animation 1\nkey 1\n") + CAMERA + "3 4 # arm\n",
     "line 4: a control line is an index and a value"},
    {"a line past the position file's bound",
     std::string("animation 1\nkey 1\n") + CAMERA + "0 1" + std::string(LONGEST_POSITION_LINE, ' ') +
         "\n",
     "line 4: longer than " + std::to_string(LONGEST_POSITION_LINE) + " characters"},
    {"a format 2 word in format 1", std::string("animation 1\nkey 1 hold\n") + CAMERA,
     "line 2: key 1 is \"linear\" or \"smooth\", not \"hold\""},
    {"format 2: another word after the key", std::string("animation 2\nkey 1 fast\n") + CAMERA,
     "line 2: key 1 is " + FORMAT_2_WORDS + ", not \"fast\""},
    {"format 2: two words after the key", std::string("animation 2\nkey 1 hold linear\n") + CAMERA,
     "line 2: a key line is \"key\", a frame, and an easing"},
    {"format 2: a key that holds nothing", std::string("animation 2\nkey 1\n") + CAMERA +
                                               "key 5 hold\n# nothing\nkey 9\n0 1\n",
     "line 4: key 5 holds no camera line and no control"},
    {"format 2: the last key holds nothing", std::string("animation 2\nkey 1\n") + CAMERA + "key 5\n\n",
     "line 4: key 5 holds no camera line and no control"},
    {"format 2: the camera line after a control", std::string("animation 2\nkey 3\n0 1\n") + CAMERA,
     "line 4: the camera line of key 3 comes before its controls"},
    {"format 2: two camera lines", std::string("animation 2\nkey 3\n") + CAMERA + CAMERA,
     "line 4: key 3 has a second camera line"},
    {"format 2: a control twice", std::string("animation 2\nkey 3\n2 1\n0 1\n2 5\n"),
     "line 5: control 2 comes twice in key 3"},
    {"format 2: a line neither camera nor control", std::string("animation 2\nkey 3\n1 2 3\n"),
     "line 3: a control line is an index and a value"},
    {"format 2: keys out of order", std::string("animation 2\nkey 5\n0 1\nkey 3\n0 1\n"),
     "line 4: key 3 comes after key 5"},
    {"a word past the position file's bound",
     std::string("animation 1\nkey 1\n") + CAMERA + "0 " + std::string(LONGEST_POSITION_TOKEN + 1, '1') +
         "\n",
     "line 4: a word longer than " + std::to_string(LONGEST_POSITION_TOKEN) + " characters"},
};

// A suite apart from the good files', so both can use the prefix Table without their full names
// meeting.
class BadAnimationFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadAnimationFile, IsRefusedWholeWithTheLine)
{
    const BadFile& file = GetParam();
    std::istringstream in(file.text);
    Timeline timeline;
    timeline.length = 77;
    setKey(timeline, 9, KeyPose{});
    // A copy taken before the call, since the reader is handed the timeline itself to change.
    const Timeline before = timeline;
    std::string error;
    EXPECT_FALSE(readAnimationFile(in, NUM_CONTROLS, timeline, error));
    EXPECT_EQ(error, file.error);
    EXPECT_EQ(timeline, before) << "a refused file changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, BadAnimationFile, testing::ValuesIn(BAD_FILES),
                         caseName<BadFile>);

TEST(AnimationFileReader, TakesLinesAndWordsJustInsideTheBounds)
{
    // Fills both bounds exactly. The word is LONGEST_POSITION_TOKEN - 1 zeros and a 5; with "0 "
    // before it and the spaces after it the line has 2 + LONGEST_POSITION_TOKEN +
    // (LONGEST_POSITION_LINE - 2 - LONGEST_POSITION_TOKEN) characters, which is
    // LONGEST_POSITION_LINE. The line bound must be at least two more than the word bound, or the
    // count of spaces would go below zero and the string could not be built.
    const std::string text = std::string("animation 1\nkey 1\n") + CAMERA + "0 " +
                             std::string(LONGEST_POSITION_TOKEN - 1, '0') + "5" +
                             std::string(LONGEST_POSITION_LINE - 2 - LONGEST_POSITION_TOKEN, ' ') +
                             "\n";
    std::istringstream in(text);
    Timeline timeline;
    std::string error;
    ASSERT_TRUE(readAnimationFile(in, NUM_CONTROLS, timeline, error)) << error;
    // The 5 is the word's last character, so a word cut short by even one would read as 0.
    EXPECT_EQ(timeline.keys[0].pose.controls[0], 5.0);
}

// A written file reads back to the same timeline, to the six decimals the
// writer keeps and a float's precision.
TEST(AnimationFileWriter, WritesTheHeaderTheLengthAndEveryKeyInFullAndReadsBack)
{
    Timeline timeline;
    timeline.length = 60;
    KeyPose first;
    first.camera = {0.2, 3.141593, -20, 0, 0, 1.5, -2};
    first.controls.assign(NUM_CONTROLS, 0.0);
    first.controls[LEFT_ELBOW] = -45.25;
    KeyPose second = first;
    // One full turn more than the first key's number: 3.141593 + 6.283185 = 9.424778. The text
    // expected below has that sum, so the writer must not bring the angle back into a single turn.
    second.camera[1] = 3.141593 + 6.283185;
    second.controls[HEAD_TURN] = 30;
    setKey(timeline, 1, first);
    setKey(timeline, 40, second);
    // Index 1 is the key at frame 40, because keys are kept in frame order. The first key is left
    // as setKey made it and is expected to be written as "linear".
    timeline.keys[1].easing = Easing::SMOOTH;

    const std::string path = testFilePath("animation_writer_", ".anim");
    ASSERT_EQ(writeAnimationFile(path.c_str(), timeline), SAVED);
    const std::string text = contentsOf(path);
    // The text is in memory by now, so the file goes before the checks and a failed one leaves
    // nothing behind.
    std::remove(path.c_str());
    const std::string secondKey = "key 40 smooth\n0.200000 9.424778 -20.000000 0.000000 0.000000 "
                                  "1.500000 -2.000000\n";
    // rfind with position 0 looks at the start of the text alone, so this is a test of how the
    // file begins: header, length, first key with its camera line, then control 0.
    EXPECT_EQ(text.rfind("animation 1\nlength 60\nkey 1 linear\n0.200000 3.141593 -20.000000 "
                         "0.000000 0.000000 1.500000 -2.000000\n0 0.000000\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(secondKey), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(LEFT_ELBOW) + " -45.250000\n"), std::string::npos);
    // The line break in front ties the index to the start of its line; without it a longer number
    // ending in the same digits would match. The last control is 0 in the first key, so a writer
    // that left out zeros fails here.
    EXPECT_NE(text.find("\n" + LAST_INDEX + " 0.000000\n"), std::string::npos)
        << "every control has its line";

    std::istringstream in(text);
    Timeline read;
    std::string error;
    ASSERT_TRUE(readAnimationFile(in, NUM_CONTROLS, read, error)) << error;
    // The loops below index two keys, so any other count ends the test.
    ASSERT_EQ(read.keys.size(), 2u);
    EXPECT_EQ(read.length, 60);
    EXPECT_EQ(read.keys[1].easing, Easing::SMOOTH);
    for (size_t k = 0; k < 2; ++k) {
        // Six decimals are off by at most 0.0000005, and floats near 20 lie about 0.000002 apart,
        // so 1e-5 leaves room for both roundings but not for a lost decimal.
        for (int i = 0; i < CAMERA_LINE_NUMBERS; ++i)
            EXPECT_NEAR(read.keys[k].pose.camera[i], timeline.keys[k].pose.camera[i], 1e-5);
        for (int i = 0; i < NUM_CONTROLS; ++i)
            EXPECT_NEAR(read.keys[k].pose.controls[i], timeline.keys[k].pose.controls[i], 1e-5);
    }
}

// The text the writer gives `timeline`.
std::string writtenText(const Timeline& timeline)
{
    const std::string path = testFilePath("animation_written_", ".anim");
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // stand in a function that returns one. After a failed write the function goes on and the
    // caller compares whatever text there is.
    EXPECT_EQ(writeAnimationFile(path.c_str(), timeline), SAVED);
    const std::string text = contentsOf(path);
    std::remove(path.c_str());
    return text;
}

// The reading half of the round trips below. A refused text is recorded as a failure and gives
// back the timeline as it was constructed, so the caller's comparison still runs.
Timeline readText(const std::string& text)
{
    std::istringstream in(text);
    Timeline timeline;
    std::string error;
    EXPECT_TRUE(readAnimationFile(in, NUM_CONTROLS, timeline, error)) << error;
    return timeline;
}

// A file in the writer's own numbers saves back byte for byte, in its own
// format: format 1 stays format 1, format 2 stays format 2.
TEST(AnimationFileWriter, AFileReadSavesBackUnchangedInItsFormat)
{
    // A line for each control in index order, as the writer puts them. Control 3 differs from the
    // rest, so values that slipped to another index would change the text.
    std::string everyControl;
    for (int i = 0; i < NUM_CONTROLS; ++i)
        everyControl += std::to_string(i) + (i == 3 ? " -12.500000\n" : " 0.000000\n");
    // Already in six decimals. 3.141593 is not an exact float, but its nearest float still prints
    // as 3.141593, which is what lets the text come back the same.
    const std::string camera = "0.200000 3.141593 -20.000000 0.000000 0.000000 1.500000 -2.000000\n";
    const std::string first = "animation 1\nlength 60\nkey 1 linear\n" + camera + everyControl +
                              "key 40 smooth\n" + camera + everyControl;
    // Covers a key in full, one of the camera alone, one of a control alone and one of both, and
    // uses all five easing words. The reader has to remember which channels each key held: filling
    // in the missing controls would add lines on saving.
    const std::string second = "animation 2\nlength 60\nkey 1 smooth\n" + camera + everyControl +
                               "key 10 ease-in\n" + camera + "key 20 ease-out\n3 4.000000\n" +
                               "key 30 hold\n" + camera + "2 1.000000\n5 -6.000000\n" +
                               "key 40 linear\n3 8.000000\n";
    for (const std::string& text : {first, second}) {
        // The first 11 characters, "animation 1" or "animation 2", tell which of the two texts a
        // failure belongs to.
        SCOPED_TRACE(text.substr(0, 11));
        EXPECT_EQ(writtenText(readText(text)), text);
    }
}

// Format 2 only when format 1 cannot hold the keys: a partial key, or a
// word format 1 does not have.
TEST(AnimationFileWriter, WritesFormat2OnlyForPartialKeysAndItsWords)
{
    // All numbers here are exact as floats and in six decimals, 0.25 among them, so the timelines
    // can be compared for equality after the round trip, with no tolerance.
    KeyPose pose;
    pose.camera = {0.25, 3.0, -20, 0, 0, 0, 0};  // a camera that gives a view
    pose.controls.assign(NUM_CONTROLS, 1.0);
    KeyChannels elbow = noChannels(NUM_CONTROLS);
    elbow.controls[LEFT_ELBOW] = true;
    KeyChannels camera = noChannels(NUM_CONTROLS);
    camera.camera = true;

    // Holds its timeline by value: the cases start as copies of `full`, and changing one leaves
    // the others as they were.
    struct Case {
        const char* what;
        Timeline timeline;
        const char* header;
    };
    // Two full keys with the two words format 1 has, so nothing in it calls for format 2. The
    // other cases differ from it in one respect.
    Timeline full;
    setKeyChannels(full, 1, pose, allChannels(NUM_CONTROLS), Easing::LINEAR);
    setKeyChannels(full, 9, pose, allChannels(NUM_CONTROLS), Easing::SMOOTH);
    std::vector<Case> cases = {{"every key in full, linear and smooth", full, "animation 1\n"},
                               {"a key of one control", full, "animation 2\n"},
                               {"a key of the camera alone", full, "animation 2\n"}};
    // The subscripts follow the order of the list above: 1 is the case of one control, 2 that of
    // the camera. The added key is smooth, a word format 1 has, so its missing channels alone must
    // bring on format 2.
    setKeyChannels(cases[1].timeline, 5, pose, elbow, Easing::SMOOTH);
    setKeyChannels(cases[2].timeline, 5, pose, camera, Easing::SMOOTH);
    for (Easing easing : {Easing::EASE_IN, Easing::EASE_OUT, Easing::HOLD}) {
        cases.push_back({"a key in full with a format 2 word", full, "animation 2\n"});
        // Gives the key at frame 9 another word and leaves it in full, so here the word alone must
        // bring on format 2.
        setKeyEasing(cases.back().timeline, 9, easing);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = writtenText(c.timeline);
        EXPECT_EQ(text.rfind(c.header, 0), 0u) << text;
        // `pose` has 1 in all controls but the file gives the partial key's elbow alone. Equality
        // thus also requires that values of channels a key does not hold are not kept, or not
        // compared.
        EXPECT_TRUE(readText(text) == c.timeline) << text;
    }
    const std::string partial = writtenText(cases[1].timeline);
    // The searched text runs on to "key 9", so the elbow's line must be followed at once by the
    // next key. A camera line or another control in between would break the match.
    EXPECT_NE(partial.find("key 5 smooth\n" + std::to_string(LEFT_ELBOW) + " 1.000000\nkey 9"),
              std::string::npos)
        << "a partial key has the lines of its channels alone\n"
        << partial;
}

// The size and the rate follow the length, and only where they are set:
// a file read without them writes none.
TEST(AnimationFileWriter, WritesTheFilmAfterTheLengthOnlyWhereSet)
{
    // The cases are both settings, the size alone, the rate alone and neither. A 0 means not set,
    // and its line must be left out, since the reader refuses "fps 0" and a width of 0.
    const struct {
        FilmSettings film;
        const char* lines;
    } cases[] = {
        {{1920, 1080, 40}, "animation 1\nlength 100\nsize 1920x1080\nfps 40\n"},
        {{640, 360, 0}, "animation 1\nlength 100\nsize 640x360\n"},
        {{0, 0, 24}, "animation 1\nlength 100\nfps 24\n"},
        {{}, "animation 1\nlength 100\n"},
    };
    for (const auto& c : cases) {
        // The length is left as a new Timeline has it, which the expected texts take to be 100.
        Timeline timeline;
        timeline.film = c.film;
        const std::string path = testFilePath("animation_film_", ".anim");
        ASSERT_EQ(writeAnimationFile(path.c_str(), timeline), SAVED);
        const std::string text = contentsOf(path);
        std::remove(path.c_str());
        // The whole text and not just its start: with no keys, nothing may follow the film's
        // lines.
        EXPECT_EQ(text, c.lines);
        std::istringstream in(text);
        Timeline read;
        std::string error;
        ASSERT_TRUE(readAnimationFile(in, NUM_CONTROLS, read, error)) << error;
        // Compares the film too, so a setting that was not written must come back as 0 and not as
        // some default rate or size.
        EXPECT_EQ(read, timeline) << text;
    }
}

TEST(AnimationFileWriter, AnEmptyTimelineReadsBackWithItsLength)
{
    Timeline timeline;
    // Differs from the 100 a new timeline has in the film cases above, so the reader must have
    // taken it from the file; with no keys there is no last frame to take it from.
    timeline.length = 250;
    const std::string path = testFilePath("animation_empty_", ".anim");
    ASSERT_EQ(writeAnimationFile(path.c_str(), timeline), SAVED);
    // The stream has its own copy of the text, so the file can be removed before it is read.
    std::istringstream in(contentsOf(path));
    std::remove(path.c_str());
    Timeline read;
    std::string error;
    ASSERT_TRUE(readAnimationFile(in, NUM_CONTROLS, read, error)) << error;
    EXPECT_EQ(read, timeline);
}

// The sample the README and the manual page name reads whole: its length
// is its last key, and its keys are poses of their own.
TEST(AnimationFileReader, TheSampleAnimationReadsWhole)
{
    std::istringstream in(contentsOf(sourceDir() + "/examples/wave.anim"));
    Timeline timeline;
    std::string error;
    ASSERT_TRUE(readAnimationFile(in, NUM_CONTROLS, timeline, error)) << error;
    // The last check reads the second key, so fewer than two must end the test here.
    ASSERT_GE(timeline.keys.size(), 2u);
    // Holds whether the sample has no length line or one equal to its last key, but fails if
    // frames are left after that key.
    EXPECT_EQ(timeline.length, lastKeyFrame(timeline));
    EXPECT_FALSE(timeline.keys.front().pose == timeline.keys[1].pose);
}

TEST(AnimationFileWriter, AFolderThatIsNotThereFailsToOpen)
{
    // Opening a file for writing does not create the folders on its path, so the open itself
    // fails. The result must be OPEN_FAILED, which callers can tell from a failure later in the
    // writing.
    const std::string path = testing::TempDir() + "no_such_folder_for_anim/film.anim";
    EXPECT_EQ(writeAnimationFile(path.c_str(), Timeline()), OPEN_FAILED);
}

}  // namespace
