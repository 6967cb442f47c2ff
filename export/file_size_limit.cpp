/*
 * Ignores SIGXFSZ for the whole process, whichever thread writes.
 */
#include "export/file_size_limit.h"

#include <csignal>

void failWritesPastFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
