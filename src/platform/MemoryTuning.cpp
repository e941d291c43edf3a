#include "MemoryTuning.h"

#include <malloc.h>

void keepFreedMemory()
{
    // Up to 64 MB stays with the process; buffers below that size come from
    // the heap rather than a mapping of their own that is dropped when freed.
    constexpr int Kept = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, Kept);
    mallopt(M_TRIM_THRESHOLD, Kept);
    mallopt(M_TOP_PAD, 1 << 20);
}

void giveBackFreedMemory()
{
    malloc_trim(0);
}
