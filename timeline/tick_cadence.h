// The cadence of the application's timer, without any toolkit. Ticks are
// due one period apart. After a tick has done its work the next one waits
// only for what is left of its period, so a late tick costs no more than
// its lateness; a tick that has overrun its whole period lets the next one
// come at once, without a burst of the ticks it missed.
#pragma once

struct TickCadence {
    double due = 0.0;  // when the tick being handled was due, in seconds
};

// The delay from `now` to the next tick, which becomes the one due.
double delayToNextTick(TickCadence& cadence, double now, double period);

// A monotonic clock in seconds, for `now`.
double secondsNow();
