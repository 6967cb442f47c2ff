// The number grammar of position files and the value input, read as float
// and as double.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "text/decimal_number.h"

using namespace std::string_literals;

namespace {

TEST(DecimalNumber, ReadsWhatTheGrammarSpellsInBothTypes)
{
    const std::pair<std::string, double> numbers[] = {
        {"6", 6},        {"-12", -12},   {"+3", 3},     {".5", 0.5},    {"5.", 5},
        {"-0.25", -0.25}, {"1.5e1", 15}, {"2E-2", 0.02}, {"1e+2", 100}, {"007", 7},
        {"1e-400", 0},  // too small for either type: zero
    };
    for (const auto& [text, expected] : numbers) {
        SCOPED_TRACE(text);
        float single = -1;
        double twice = -1;
        ASSERT_TRUE(readDecimalNumber(text, single));
        ASSERT_TRUE(readDecimalNumber(text, twice));
        EXPECT_FLOAT_EQ(single, float(expected));
        EXPECT_DOUBLE_EQ(twice, expected);
    }
}

TEST(DecimalNumber, RefusesAnythingElseAndLeavesTheValue)
{
    const std::string refused[] = {
        "", " 6", "6 ", "+", "-", ".", "e5", "1e", "1e+", "1.2.3", "--1", "0x1E", "1,5",
        "inf", "-inf", "nan", "infinity", "2.5abc", "6\n",
        // A NUL ends the C string a reader would hand on: "6" is not what was written.
        "6\0x"s, "6\0"s, "\0"s,
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(isDecimalNumber(text));
        float single = 42;
        double twice = 42;
        EXPECT_FALSE(readDecimalNumber(text, single));
        EXPECT_FALSE(readDecimalNumber(text, twice));
        EXPECT_EQ(single, 42.0f);
        EXPECT_EQ(twice, 42.0);
    }
}

// Too large is refused by the type that cannot hold it, and only by that one.
TEST(DecimalNumber, TooLargeForItsTypeIsRefused)
{
    float single = 42;
    double twice = 42;
    EXPECT_FALSE(readDecimalNumber("1e39", single));
    EXPECT_EQ(single, 42.0f);
    EXPECT_TRUE(readDecimalNumber("1e39", twice));
    EXPECT_DOUBLE_EQ(twice, 1e39);
    EXPECT_FALSE(readDecimalNumber("1e309", twice));
    EXPECT_TRUE(readDecimalNumber("3.4e38", single));
    EXPECT_FLOAT_EQ(single, 3.4e38f);
}

}  // namespace
