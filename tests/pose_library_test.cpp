// The pose library's folder, listing and names, on real folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "export/pose_library.h"
#include "tests/support/test_files.h"

namespace {

// An absolute XDG_DATA_HOME wins even when HOME is unset. An empty or relative one counts as unset
// and falls back to HOME, and with neither the folder is the empty string.
TEST(PoseLibraryTest, TheFolderFollowsXdgDataHomeOrHome)
{
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data", "/home/u", "/data/torvel-modeler/poses"},
        {nullptr, "/home/u", "/home/u/.local/share/torvel-modeler/poses"},
        {"", "/home/u", "/home/u/.local/share/torvel-modeler/poses"},
        // A relative XDG_DATA_HOME is no setting at all.
        {"data", "/home/u", "/home/u/.local/share/torvel-modeler/poses"},
        {nullptr, nullptr, ""},
        {"/data", nullptr, "/data/torvel-modeler/poses"},
    };
    // The failure message swaps a null for "(unset)", since a null char pointer must not be
    // streamed as text.
    for (const auto& c : cases)
        EXPECT_EQ(poseLibraryFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(PoseLibraryTest, ListsRegularPosFilesSortedWithoutTheSuffixAndCapped)
{
    const std::string folder = testFilePath("library", "");
    ASSERT_TRUE(makeFolders(folder + "/deeper"));
    // Three of these six qualify: the suffix matches in either case, ".pos" has no name before it,
    // and "b.pos.bak" ends in something else.
    for (const char* file : {"wave.pos", "Bow.POS", "arms up.pos", "notes.txt", ".pos", "b.pos.bak"})
        writeText(folder + "/" + file, "0 0 -20 0 0 0 0\n");
    // A directory with the right suffix, which the listing must leave out.
    ASSERT_EQ(mkdir((folder + "/folder.pos").c_str(), 0700), 0);

    PoseListing all = listPoses(folder, 10);
    ASSERT_EQ(all.poses.size(), 3u);
    // Capitals sort first by byte value, 'B' (66) before 'a' (97); an order blind to case would
    // begin with "arms up".
    EXPECT_EQ(all.poses[0].name, "Bow");
    EXPECT_EQ(all.poses[1].name, "arms up");
    EXPECT_EQ(all.poses[2].name, "wave");
    EXPECT_EQ(all.poses[2].path, folder + "/wave.pos");
    EXPECT_FALSE(all.more);

    // Exactly as many as the most is all of them, with none left over.
    PoseListing full = listPoses(folder, 3);
    EXPECT_EQ(full.poses.size(), 3u);
    EXPECT_FALSE(full.more) << "the most files, and no more, were taken as too many";

    // The cap keeps the first names in sorted order, whatever order the directory gives: "Bow" and
    // "arms up" stay, "wave" is dropped and sets more.
    PoseListing capped = listPoses(folder, 2);
    ASSERT_EQ(capped.poses.size(), 2u);
    EXPECT_EQ(capped.poses[1].name, "arms up");
    EXPECT_TRUE(capped.more);

    // A folder that can't be read gives an empty listing.
    EXPECT_TRUE(listPoses(folder + "/missing", 10).poses.empty());
    EXPECT_TRUE(listPoses("", 10).poses.empty());
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(PoseLibraryTest, NamesWithNoSlashAreTakenAndTheSuffixIsNotDoubled)
{
    for (const char* name : {"wave", "arms up", "é", ".hidden", "a&b@c"})
        EXPECT_EQ(poseNameRefusal(name), "") << name;
    // 300 bytes exceed the 255 that common Linux file systems allow in one file name.
    for (const std::string& name : {std::string(""), std::string("a/b"), std::string("/"),
                                   std::string(300, 'x')})
        EXPECT_NE(poseNameRefusal(name), "") << name;
    EXPECT_EQ(poseNameOf("wave.pos"), "wave");
    EXPECT_EQ(poseNameOf("wave.POS"), "wave");
    // Stripping the suffix here would leave an empty name, so it stays whole.
    EXPECT_EQ(poseNameOf(".pos"), ".pos");
    EXPECT_EQ(poseNameOf("wave"), "wave");
    EXPECT_EQ(posePathIn("/f", "wave"), "/f/wave.pos");
    // FLTK labels read & as a shortcut mark and @ as the start of a symbol; doubled, each shows as
    // itself.
    EXPECT_EQ(menuLabelOf("a&b@c"), "a&&b@@c");
}

TEST(PoseLibraryTest, MakeFoldersFailsWhereNoFolderCanBe)
{
    // A regular file stands where a folder is wanted, so a path that merely exists must not count
    // as success.
    const std::string file = testFilePath("library-file", "");
    writeText(file, "");
    EXPECT_FALSE(makeFolders(file));
    EXPECT_FALSE(makeFolders(file + "/below"));
    EXPECT_FALSE(makeFolders(""));
    unlink(file.c_str());
}

TEST(PoseLibraryTest, TheExamplesOfABuildAreTheSourceTreesOwn)
{
    // This test program runs from the build tree's tests/ folder, not from
    // the build tree itself, so it sees the installed folder's name.
    const std::string folder = examplePosesFolder();
    EXPECT_NE(folder.find("torvel-modeler/examples"), std::string::npos) << folder;
}

}  // namespace
