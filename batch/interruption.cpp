#include "batch/interruption.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "export/live_saves.h"

namespace {

// How long a stopped run may take to reach the end of its step: a draw
// that hangs or a write into a pipe nobody reads would never get there.
const unsigned SECOND_STAGE_SECONDS = 5;
// A write in place is waited for this long at a time.
const unsigned IN_PLACE_WAIT_SECONDS = 1;

volatile sig_atomic_t caught = 0;

// The line stopped() prints, made before any signal, for each signal.
char stoppedLines[3][160];
std::string stoppedEnding = "; the frames written are kept";
const int CAUGHT_SIGNALS[3] = {SIGINT, SIGTERM, SIGHUP};

// Ends the run from the handler: no temporary left, no file half written
// in place, the same line and status as the run's own end.
void endNow()
{
    if (writingInPlace()) {
        alarm(IN_PLACE_WAIT_SECONDS);
        return;
    }
    removeLiveTemporaries();
    for (int i = 0; i < 3; ++i)
        if (CAUGHT_SIGNALS[i] == caught && write(STDERR_FILENO, stoppedLines[i], strlen(stoppedLines[i])) < 0) {
            // Nothing more to say where standard error is gone.
        }
    _exit(SIGNALLED + caught);
}

void markStopped(int signal)
{
    // A second signal ends the run at once.
    if (caught != 0) {
        endNow();
        return;
    }
    caught = signal;
    alarm(SECOND_STAGE_SECONDS);
}

void secondStage(int)
{
    endNow();
}

}  // namespace

std::string stoppedLine(int signal)
{
    return "stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")" +
           stoppedEnding;
}

void endStoppedLineWith(const std::string& ending)
{
    stoppedEnding = ending;
    for (int i = 0; i < 3; ++i) {
        const std::string line = "modeler: " + stoppedLine(CAUGHT_SIGNALS[i]) + "\n";
        strncpy(stoppedLines[i], line.c_str(), sizeof stoppedLines[i] - 1);
    }
}

void sayNothingWhenStopped()
{
    for (int i = 0; i < 3; ++i)
        stoppedLines[i][0] = '\0';
}

void catchInterruptions()
{
    endStoppedLineWith(stoppedEnding);
    struct sigaction action = {};
    action.sa_handler = markStopped;
    sigemptyset(&action.sa_mask);
    // Restarted: the renderer's own threads wait in system calls that
    // would otherwise fail; the run looks at the mark between steps, and
    // the second stage ends it where that never comes.
    action.sa_flags = SA_RESTART;
    for (int signal : CAUGHT_SIGNALS)
        sigaction(signal, &action, nullptr);
    action.sa_handler = secondStage;
    sigaction(SIGALRM, &action, nullptr);
}

bool isStopSignal(int signal)
{
    for (int caught : CAUGHT_SIGNALS)
        if (signal == caught)
            return true;
    return false;
}

int interruption()
{
    return caught;
}

void endingOnItsOwn()
{
    alarm(0);
}
