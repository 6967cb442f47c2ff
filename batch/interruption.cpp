#include "batch/interruption.h"

#include <signal.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t caught = 0;

void markStopped(int signal)
{
    caught = signal;
}

}  // namespace

void catchInterruptions()
{
    struct sigaction action = {};
    action.sa_handler = markStopped;
    sigemptyset(&action.sa_mask);
    // Restarted: the renderer's own threads wait in system calls that
    // would otherwise fail; the run looks at the mark between steps.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int interruption()
{
    return caught;
}
