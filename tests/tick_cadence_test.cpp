#include <gtest/gtest.h>

#include "timeline/tick_cadence.h"

namespace {

const double PERIOD = 0.025;

struct CadenceCase {
    const char* name;
    double due;   // when the tick just handled was due
    double now;   // when its work was done
    double delay;
    double nextDue;
};

// Times in seconds; the tick handled was due at 10.
const CadenceCase CASES[] = {
    {"work done at once", 10.0, 10.0, 0.025, 10.025},
    {"a short frame", 10.0, 10.018, 0.007, 10.025},
    {"a frame that fills the period", 10.0, 10.025, 0.0, 10.025},
    {"a frame a little over the period: next at once, not a period later", 10.0, 10.029, 0.0,
     10.029},
    {"several periods missed: one tick at once, no burst", 10.0, 10.2, 0.0, 10.2},
    {"the tick itself came late, its frame short", 10.0, 10.021, 0.004, 10.025},
};

TEST(TickCadenceTest, NextTickComesOnePeriodAfterTheLastWasDueOrAtOnce)
{
    for (const CadenceCase& c : CASES) {
        TickCadence cadence;
        cadence.due = c.due;
        EXPECT_NEAR(delayToNextTick(cadence, c.now, PERIOD), c.delay, 1e-9) << c.name;
        EXPECT_NEAR(cadence.due, c.nextDue, 1e-9) << c.name;
    }
}

// Frames of 18 ms with every fifth one 32 ms: a late frame costs the ticks
// only its 7 ms overrun, so every five ticks take 4 x 25 + 32 = 132 ms:
// seven such groups and four ticks of the eighth start within a second, 39.
// Losing a whole period at each late frame (150 ms a group) would give 34.
TEST(TickCadenceTest, ALateFrameCostsOnlyItsOverrun)
{
    TickCadence cadence;
    double now = 0.0;
    int ticks = 0;
    while (now < 1.0 - 1e-9) {
        ++ticks;
        double start = now;
        now = start + (ticks % 5 == 0 ? 0.032 : 0.018);
        now += delayToNextTick(cadence, now, PERIOD);
    }
    EXPECT_EQ(ticks, 39);
}

}  // namespace
