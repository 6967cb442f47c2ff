#include "viewing/renderer_threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Measured with llvmpipe: the renderer with its compiler takes about 400
// MiB of addresses before its threads, and a big picture's buffers more;
// each thread adds about 150 MiB, its stack and a heap arena of its own.
const unsigned long long RENDERER_ITSELF = 1ULL << 30;
const unsigned long long EACH_THREAD = 160ULL << 20;
// llvmpipe's own upper bound.
const int MOST_RENDERER_THREADS = 32;

}  // namespace

int rendererThreadsWithin(unsigned long long limitBytes, int processors)
{
    if (limitBytes <= RENDERER_ITSELF)
        return 0;
    const unsigned long long fit = (limitBytes - RENDERER_ITSELF) / EACH_THREAD;
    return int(std::min<unsigned long long>(fit, std::min(processors, MOST_RENDERER_THREADS)));
}

int rendererThreadsAsked(const char* asked, int fit)
{
    if (asked == nullptr)
        return fit;
    char* end = nullptr;
    const long count = std::strtol(asked, &end, 10);
    if (end == asked || *end != '\0' || count < 0)
        return fit;
    return int(std::min<long>(count, fit));
}

void fitRendererThreadsToMemoryLimit()
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    const int fit = rendererThreadsWithin(limit.rlim_cur, processors > 0 ? int(processors) : 1);
    const int threads = rendererThreadsAsked(std::getenv("LP_NUM_THREADS"), fit);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
}
