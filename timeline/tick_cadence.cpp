/*
 * Advances the due time, not the clock reading: due 1.0, period 0.1 and now 1.03 leave 0.07 to
 * wait, now 1.3 none.
 */
#include "timeline/tick_cadence.h"

#include <chrono>

double delayToNextTick(TickCadence& cadence, double now, double period)
{
    cadence.due += period;
    if (cadence.due < now)
        cadence.due = now;
    return cadence.due - now;
}

double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
