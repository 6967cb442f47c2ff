// A loadable module with a thread-local block of its own. Loaded with
// dlopen, its block is not part of a thread's static TLS: the C library
// allocates it with malloc the first time a thread touches it.
extern "C" {

// 24 bytes: the block shares its allocator size class with the 24-byte
// allocations the check makes to place it.
thread_local char moduleBlock[24];

char* moduleBlockOfThisThread()
{
    return moduleBlock;
}
}
