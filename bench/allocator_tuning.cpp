#include "bench/allocator_tuning.h"

#include <malloc.h>

void tuneAllocatorAsTheModeler()
{
    // The values of keepFreedMemoryInHeap in robot/main.cpp; keep them equal.
    const int heapSlack = 64 * 1024 * 1024;
    const int largestMmapThreshold = 32 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, heapSlack);
    mallopt(M_TOP_PAD, heapSlack);
    mallopt(M_MMAP_THRESHOLD, largestMmapThreshold);
}
