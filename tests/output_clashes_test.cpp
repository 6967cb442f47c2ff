// Outputs that would write over an input or over each other are refused
// before the run starts, whatever the spelling, the link or the pattern.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "batch/options.h"
#include "batch/output_clashes.h"
#include "tests/support/test_files.h"

namespace {

// A folder of the test's own as the working folder, with in.pos and f1.pos
// in it, a link to in.pos and a second name of it, and a subfolder.
class OutputClashTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/output_clash_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        writeText("in.pos", "0 0 -20 0 0 0 0\n");
        writeText("f1.pos", "0 0 -20 0 0 0 0\n");
        ASSERT_EQ(symlink("in.pos", "link.pos"), 0);
        ASSERT_EQ(link("in.pos", "hard.pos"), 0);
        ASSERT_EQ(symlink("new.png", "to_new.png"), 0);
        ASSERT_EQ(mkdir("sub", 0755), 0);
    }

    void TearDown() override
    {
        ASSERT_EQ(chdir(previous), 0);
        const std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    static Options options(const std::string& pose, const std::string& render,
                           const std::string& ray, int frames)
    {
        Options given;
        given.pose = pose;
        given.render = render;
        given.ray = ray;
        given.frames = frames;
        return given;
    }

    std::string dir;
    char previous[4096];
};

TEST_F(OutputClashTest, AnOutputNamingAnInputOrAnotherOutputIsNamedWithBoth)
{
    struct Case {
        const char* what;
        Options given;
        std::vector<std::string> named;  // both files, as the line must name them
    };
    const Case cases[] = {
        {"the pose written as a scene", options("in.pos", "", "in.pos", 0), {"--ray file 'in.pos'", "--pose file 'in.pos'"}},
        {"another spelling", options("in.pos", "", "sub/../in.pos", 0), {"'sub/../in.pos'", "'in.pos'"}},
        {"a symbolic link", options("in.pos", "", "link.pos", 0), {"'link.pos'", "'in.pos'"}},
        {"a hard link", options("hard.pos", "", "in.pos", 0), {"'in.pos'", "'hard.pos'"}},
        {"an absolute name", options("in.pos", "", dir + "/in.pos", 0), {"'" + dir + "/in.pos'"}},
        {"a frame of a pattern", options("f1.pos", "", "f%d.pos", 2), {"--ray file 'f1.pos' (frame 1)", "--pose file 'f1.pos'"}},
        {"a padded frame", options("f1.pos", "", "f%1d.pos", 3), {"(frame 1)"}},
        {"two new names of one file", options("", "a.png", "./a.png", 0), {"--ray file './a.png'", "--render file 'a.png'"}},
        {"a link to a new name", options("", "new.png", "to_new.png", 0), {"'to_new.png'", "'new.png'"}},
        {"two patterns of one name", options("", "b%d.png", "b%1d.png", 2), {"--render file 'b1.png' (frame 1)", "--ray file 'b1.png' (frame 1)"}},
        {"two patterns meeting at other frames", options("", "c1%d.png", "c%d.png", 12), {"'c11.png' (frame 1)", "'c11.png' (frame 11)"}},
        {"a number in a folder", options("in.pos", "", "sub%d/../in.pos", 2), {"--ray file 'sub1/../in.pos'"}},
    };
    ASSERT_EQ(mkdir("sub1", 0755), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = outputClash(c.given);
        EXPECT_FALSE(line.empty());
        for (const std::string& name : c.named)
            EXPECT_NE(line.find(name), std::string::npos) << line;
    }
}

TEST_F(OutputClashTest, DistinctFilesAndTheDevicesThatKeepNothingPass)
{
    const Options fine[] = {
        options("in.pos", "in.png", "in.ray", 0),
        options("f1.pos", "f%d.png", "f%d.ray", 40),
        options("in.pos", "g%d.png", "", 3),
        options("", "/dev/null", "/dev/null", 0),
        options("", "e%d.png", "e%d0.png", 9),  // e1..e9 and e10..e90 never meet
    };
    for (const Options& given : fine)
        EXPECT_EQ(outputClash(given), "") << given.pose << " " << given.render << " " << given.ray;
    // Only the frames the range writes count: frame 1 is not among them.
    Options later = options("f1.pos", "", "f%d.pos", 20);
    later.range.first = 5;
    EXPECT_EQ(outputClash(later), "");
    later.range.first = 1;
    later.range.last = 3;
    EXPECT_NE(outputClash(later), "");
    // Two frames of one pattern that are one file by a hard link.
    writeText("h1.png", "");
    ASSERT_EQ(link("h1.png", "h2.png"), 0);
    EXPECT_NE(outputClash(options("", "h%d.png", "", 2)).find("(frame 2)"), std::string::npos);
}

}  // namespace
