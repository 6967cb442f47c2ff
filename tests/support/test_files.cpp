#include "tests/support/test_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

std::string sourceDir()
{
    if (const char* dir = std::getenv("MODELER_SOURCE_DIR"))
        return dir;
    std::string here = __FILE__;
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
