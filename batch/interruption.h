// A run stopped from outside: SIGINT (Ctrl+C), SIGTERM (a farm's
// cancel) or SIGHUP (a closed terminal) end it between two steps of the
// work, never in the middle of putting a file in place. The frame being
// written is abandoned, its temporary removed; the frames already written
// stay; the exit status is 128 + the signal's number, as a shell reports
// a process that a signal ended. A run that does not reach the end of its
// step within seconds of the signal (a draw that hangs, a write into a
// pipe nobody reads) is ended there and then, the same way: the line, the
// status, its temporaries removed, never in a write in place. A second
// signal ends it at once.
#pragma once

#include <string>

// A shell's status for a process a signal ended: 128 + its number.
const int SIGNALLED = 128;

// Catches the three signals from now on; each only marks the run stopped.
void catchInterruptions();

// Whether `signal` is one of the three that stop a run.
bool isStopSignal(int signal);

// The signal that stopped the run, or 0 while none has.
int interruption();

// The run has reached its own end after a signal and says so itself: the
// second stage is called off.
void endingOnItsOwn();

// "stopped by signal N (NAME)" and what is left: "; the frames written
// are kept" unless told otherwise.
std::string stoppedLine(int signal);
void endStoppedLineWith(const std::string& ending);

// A worker of a film says nothing when stopped: the run that forked it
// says the line once.
void sayNothingWhenStopped();
