// A run stopped from outside: SIGINT (Ctrl+C), SIGTERM (a farm's
// cancel) or SIGHUP (a closed terminal) end it between two steps of the
// work, never in the middle of putting a file in place. The frame being
// written is abandoned, its temporary removed; the frames already written
// stay; the exit status is 128 + the signal's number, as a shell reports
// a process that a signal ended.
#pragma once

// Catches the three signals from now on; each only marks the run stopped.
void catchInterruptions();

// The signal that stopped the run, or 0 while none has.
int interruption();
