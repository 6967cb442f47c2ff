#include "batch/heap_tuning.h"

#include <malloc.h>

namespace {

const int HEAP_SLACK = 64 * 1024 * 1024;
// glibc's upper limit for the mmap threshold on 64-bit systems.
const int LARGEST_MMAP_THRESHOLD = 32 * 1024 * 1024;

}  // namespace

void keepFreedMemoryInHeap()
{
    mallopt(M_TRIM_THRESHOLD, HEAP_SLACK);
    mallopt(M_TOP_PAD, HEAP_SLACK);
    mallopt(M_MMAP_THRESHOLD, LARGEST_MMAP_THRESHOLD);
}
