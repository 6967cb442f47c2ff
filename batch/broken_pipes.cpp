/*
 * Ignores SIGPIPE for the whole process, so call it before the first write.
 */
#include "batch/broken_pipes.h"

#include <csignal>

void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}
