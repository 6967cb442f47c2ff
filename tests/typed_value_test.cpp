#include <gtest/gtest.h>

#include <cmath>

#include "app/typed_value.h"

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
                                 "1e400", "4,5", "--3"};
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
