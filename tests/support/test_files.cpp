/*
 * Finds the committed files and handles those the tests write. testFilePath needs a running test,
 * as it builds names from the current test's suite and name; ScratchFolders::make calls it and so
 * has the same need. The readers give an empty result for a path they cannot open, without
 * reporting a failure.
 */
#include "tests/support/test_files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

std::string sourceDir()
{
    if (const char* dir = std::getenv("MODELER_SOURCE_DIR"))
        return dir;
    std::string here = __FILE__;
    // Cuts at the last "/tests/": /src/tests/support/test_files.cpp gives /src.
    return here.substr(0, here.rfind("/tests/"));
}

std::string testFilePath(const std::string& prefix, const std::string& extension)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return testing::TempDir() + prefix + name + "_" + std::to_string(getpid()) + extension;
}

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* listing = opendir(folder.c_str())) {
        while (dirent* entry = readdir(listing))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.insert(entry->d_name);
        closedir(listing);
    }
    return names;
}

std::string sceneHeader()
{
    const std::string scene = contentsOf(sourceDir() + "/tests/expected/posed_robot.ray");
    const size_t firstBlock = scene.find("\ntransform(\n");
    // The + 1 keeps the newline that ends the header's last line and leaves out the block itself.
    return firstBlock == std::string::npos ? std::string() : scene.substr(0, firstBlock + 1);
}

ScratchFolders::~ScratchFolders()
{
    // EXPECT, unlike ASSERT, carries on after a failure, so the remaining folders still get their
    // turn.
    for (const std::string& folder : folders)
        EXPECT_EQ(system(("rm -rf '" + folder + "'").c_str()), 0);
}

std::string ScratchFolders::make(const std::string& name)
{
    // The count so far is the number: make("a") then make("b") use the prefixes a0 and b1, so
    // equal names stay apart.
    folders.push_back(testFilePath(name + std::to_string(folders.size()), ""));
    EXPECT_EQ(system(("mkdir -p '" + folders.back() + "'").c_str()), 0);
    return folders.back();
}
