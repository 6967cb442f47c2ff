#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "export/position_file.h"
#include "text/typed_value.h"

namespace {

TEST(TypedValue, ReadsOneFiniteNumberWithBlanksAround)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"45", 45.0},     {"-135", -135.0}, {"12.5", 12.5},     {" 7 ", 7.0},
        {"\t-0.25\n", -0.25}, {"1e2", 100.0}, {"+3", 3.0},      {"400", 400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -999.0;
        EXPECT_TRUE(parseTypedValue(c.text, value));
        EXPECT_EQ(value, c.value);
    }
}

TEST(TypedValue, RefusesTextThatIsNotOneFiniteNumberAndLeavesTheValue)
{
    const char* const texts[] = {"", "   ", "abc", "12x", "1 2", "nan", "inf", "-infinity",
                                 "1e400", "4,5", "--3", "0x1E", "0X1e", "0x1p3", " 0x10 "};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        double value = 33.0;
        EXPECT_FALSE(parseTypedValue(text, value));
        EXPECT_EQ(value, 33.0);
    }
    double value = 33.0;
    EXPECT_FALSE(parseTypedValue(nullptr, value));
    EXPECT_EQ(value, 33.0);
}

// What the toolkit's input leaves of a text past its own limit, cut
// without a word: "8", blanks, and no more of the "x" that followed.
TEST(TypedValue, TextLongerThanTheLimitIsRefusedThoughItStartsWithANumber)
{
    const std::string longest = "8" + std::string(LONGEST_TYPED_VALUE - 1, ' ');
    double value = 33.0;
    ASSERT_TRUE(parseTypedValue(longest.c_str(), value));
    EXPECT_EQ(value, 8.0);
    for (size_t length : {LONGEST_TYPED_VALUE + 1, size_t(32767), size_t(40001)}) {
        SCOPED_TRACE(length);
        const std::string cut = "8" + std::string(length - 1, ' ');
        value = 33.0;
        EXPECT_FALSE(parseTypedValue(cut.c_str(), value));
        EXPECT_EQ(value, 33.0);
    }
}

// The value input and position files read numbers alike: what one takes
// the other takes, as the same number; what one refuses the other
// refuses. Position files hold floats, so the numbers here are ones a
// float holds exactly, or zero.
TEST(TypedValue, ReadsNumbersAsPositionFilesDo)
{
    struct Case {
        const char* text;
        bool isNumber;
        double value;
    };
    const Case cases[] = {
        {"45", true, 45},         {"-1.5e1", true, -15},  {"+.5", true, 0.5},   {"3.", true, 3},
        {"1E2", true, 100},       {"007", true, 7},       {"1e-400", true, 0},  {"-1e-400", true, 0},
        {"0x1E", false, 0},       {"0x1p3", false, 0},    {"inf", false, 0},    {"nan", false, 0},
        {"1e", false, 0},         {"e5", false, 0},       {".", false, 0},      {"1.5.2", false, 0},
        {"1,5", false, 0},        {"--3", false, 0},      {"5f", false, 0},     {"1e+", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double typed = 33.0;
        EXPECT_EQ(parseTypedValue(c.text, typed), c.isNumber);
        std::istringstream in(std::string("0 0 0 0 0 0 0\n0 ") + c.text + "\n");
        PositionFile file;
        ASSERT_TRUE(readPositionFile(in, 1, file));
        EXPECT_EQ(file.named[0], c.isNumber) << "the position file disagrees";
        if (c.isNumber) {
            EXPECT_EQ(typed, c.value);
            EXPECT_EQ(double(file.value[0]), c.value);
        }
    }
}

TEST(TypedValue, MinusZeroIsReadAsZero)
{
    double value = 1.0;
    ASSERT_TRUE(parseTypedValue("-0", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(std::signbit(value));
}

// Values a drag or the animation leaves are rarely round; the prefilled
// text must still read back as the same double, or confirming it unchanged
// would move the control.
TEST(TypedValue, ThePrefilledTextReadsBackAsExactlyTheSameDouble)
{
    const double values[] = {0.0, 45.0, -135.0, 12.5, 0.1, 1.0 / 3.0, -89.99999999999999,
                             37.2318412345, std::nextafter(10.0, 11.0)};
    for (double v : values) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << v);
        const std::string text = formatTypedValue(v);
        double back = 0.0;
        ASSERT_TRUE(parseTypedValue(text.c_str(), back)) << text;
        EXPECT_EQ(back, v) << text;
    }
    // As a user would type them, never with an exponent in a control's range.
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0.0, "0"},     {45.0, "45"},     {90.0, "90"},   {-180.0, "-180"},
                          {100.0, "100"}, {-12.5, "-12.5"}, {0.1, "0.1"},   {125.0, "125"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatTypedValue(c.value), c.text);
}

}  // namespace
