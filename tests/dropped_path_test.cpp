#include <gtest/gtest.h>

#include <string>

#include "text/dropped_path.h"
#include "text/file_formats.h"

namespace {

using namespace std::string_literals;

TEST(DroppedPath, NamesTheLocalFileOfTheFirstEntry)
{
    struct Case {
        std::string dropped;
        const char* path;
    };
    const Case cases[] = {
        {"file:///home/ann/pose.pos", "/home/ann/pose.pos"},
        // A file manager ends each line with CRLF, the last one too.
        {"file:///home/ann/pose.pos\r\n", "/home/ann/pose.pos"},
        {"file:///tmp/pose.pos\n", "/tmp/pose.pos"},
        {"file://localhost/tmp/pose.pos", "/tmp/pose.pos"},
        {"FILE://LocalHost/tmp/pose.pos", "/tmp/pose.pos"},
        {"file:/tmp/pose.pos", "/tmp/pose.pos"},
        // Spaces and bytes beyond ASCII come percent-encoded, in either case.
        {"file:///tmp/my%20pose.pos", "/tmp/my pose.pos"},
        {"file:///tmp/pos%C3%A9.pos", "/tmp/pos\xC3\xA9.pos"},
        {"file:///tmp/pos%c3%a9.pos", "/tmp/pos\xC3\xA9.pos"},
        {"file:///tmp/100%25.pos", "/tmp/100%.pos"},
        {"file:///tmp/a%2Fb.pos", "/tmp/a/b.pos"},
        // Several files: the first one.
        {"file:///tmp/one.pos\r\nfile:///tmp/two.pos\r\n", "/tmp/one.pos"},
        // Comment lines and blank lines name nothing.
        {"# from the file manager\r\n\r\nfile:///tmp/pose.pos\r\n", "/tmp/pose.pos"},
        // A plain path is taken as it stands: no decoding, blanks kept.
        {"/tmp/my pose.pos\n", "/tmp/my pose.pos"},
        {"/tmp/100%25.pos", "/tmp/100%25.pos"},
        {"/tmp/pos\xC3\xA9.pos\r\n", "/tmp/pos\xC3\xA9.pos"},
        {"/tmp/trailing blank ", "/tmp/trailing blank "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        const std::optional<std::string> path = droppedFilePath(c.dropped);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, c.path);
    }
}

TEST(DroppedPath, RefusesWhatNamesNoLocalFile)
{
    const std::string refused[] = {
        "",
        "\r\n",
        "# only a comment\r\n",
        "pose.pos",
        "relative/pose.pos",
        "http://example.org/pose.pos",
        "smb://server/share/pose.pos",
        "trash:///pose.pos",
        // Another machine's file, or no path after the host.
        "file://server/tmp/pose.pos",
        "file://localhostX/tmp/pose.pos",
        "file://localhost.example.org/tmp/pose.pos",
        "file://xlocalhost/tmp/pose.pos",
        "file://localhost",
        "file://",
        "file:",
        "file:pose.pos",
        // Broken escapes: no URI at all.
        "file:///tmp/a%2",
        "file:///tmp/a%",
        "file:///tmp/a%G0.pos",
        "file:///tmp/a%%20.pos",
        // A NUL byte would open a shorter path than the one dropped.
        "file:///tmp/a.pos%00.txt",
        "/tmp/a.pos\0.txt"s,
        "file:///tmp/a.pos\0.txt"s,
        // The first entry decides, even when a later one would do.
        "http://example.org/pose.pos\r\nfile:///tmp/pose.pos\r\n",
    };
    for (const std::string& dropped : refused) {
        SCOPED_TRACE(dropped);
        EXPECT_FALSE(droppedFilePath(dropped).has_value());
    }
}

TEST(OpensWhenDropped, TakesTheOpenableSuffixesInAnyCase)
{
    const struct {
        const char* path;
        bool opens;
    } cases[] = {
        {"/tmp/pose.pos", true},     {"/tmp/POSE.POS", true},     {"/tmp/a b/é.Pos", true},
        {"/tmp/picture.png", false}, {"/tmp/pose.pos.png", false}, {"/tmp/pose.posx", false},
        {"/tmp/pos", false},         {".pos", false},             {"", false},
        {"/tmp/wave.anim", true},    {"/tmp/wave.anim.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(opensWhenDropped(c.path), c.opens);
    }
}

// What the drag takes as an animation opens as one, not as a position file.
TEST(OpensWhenDropped, AnAnimationTakenInAnyCaseOpensAsAnAnimation)
{
    const struct {
        const char* path;
        bool animation;
    } cases[] = {
        {"/tmp/wave.anim", true}, {"/tmp/WAVE.ANIM", true}, {"/tmp/a b/é.Anim", true},
        {"/tmp/wave.pos", false}, {"/tmp/wave.anim.pos", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(opensWhenDropped(c.path));
        EXPECT_EQ(namesFileOf(FileKind::ANIMATION, c.path), c.animation);
    }
}

}  // namespace
