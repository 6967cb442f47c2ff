#include <gtest/gtest.h>

#include <string>

#include "app/control_slider.h"

namespace {

// What the value box reads: the toolkit's rounding to the step, half to
// even, but no "-0" for a value that rounds to zero from below, whatever
// set it (a typed value, a drag, the animation, a position file).
TEST(ControlSlider, ValueBoxRoundsToTheStepAndNeverShowsANegativeZero)
{
    struct Case {
        double step;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {1, -0.4, "0"},   {1, -0.5, "0"},    {1, -0.0, "0"},     {1, 0.4, "0"},     {1, -0.6, "-1"},
        {1, 12.5, "12"},  {1, 13.5, "14"},   {1, -12.5, "-12"},  {1, -90, "-90"},   {0.1, -0.04, "0.0"},
        {0.1, -0.06, "-0.1"}, {0.1, -10.04, "-10.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", value " << c.value);
        ControlSlider slider(0, 0, 200, 20);
        slider.bounds(-180, 180);
        slider.step(c.step);
        slider.value(c.value);
        char shown[128];
        const int length = slider.format(shown);
        EXPECT_STREQ(shown, c.shown);
        EXPECT_EQ(length, int(std::string(c.shown).size()));
    }
}

}  // namespace
