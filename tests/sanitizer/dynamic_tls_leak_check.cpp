// The leak checker with a dynamic TLS block that begins 16 bytes into a page.
//
// Mesa's driver and LLVM, which the test programs load through OpenGL, keep
// thread-local blocks that the C library allocates with malloc, that is with
// the sanitizer's allocator. For such a block the leak checker of this
// toolchain guesses its size from a header of an old C library that it
// expects in the 16 bytes before the block whenever the block starts 16
// bytes into a page; there it finds the allocator's own chunk header
// instead, scans a wild range, and its tracer dies of SIGSEGV ("Tracer
// caught signal 11", "LeakSanitizer has encountered a fatal error"). Where
// the block lands depends on what was allocated before it, so in the test
// programs it comes and goes with timing and load. This check puts the block
// there on purpose and runs a leak check; it passes only with the sanitizer
// options of scripts/test (intercept_tls_get_addr=0).
//
//   dynamic_tls_leak_check MODULE     MODULE: the tls_module library
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const uintptr_t PAGE = 4096;
const uintptr_t HEADER_GUESS_OFFSET = 16;
// The block's size, and so the distance between neighbours of its class.
const size_t BLOCK_SIZE = 24;
const int MAX_ALLOCATIONS = 1 << 20;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dynamic_tls_leak_check MODULE\n");
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 2;
    }
    auto blockOfThisThread = reinterpret_cast<char* (*)()>(dlsym(module, "moduleBlockOfThisThread"));
    if (blockOfThisThread == nullptr) {
        std::fprintf(stderr, "%s has no moduleBlockOfThisThread\n", argv[1]);
        return 2;
    }

    // Allocations of the block's class come one after another: stop when
    // the next one would begin 16 bytes into a page.
    std::vector<void*> fillers;
    fillers.reserve(MAX_ALLOCATIONS);
    uintptr_t stride = 0;
    for (int i = 0; i < MAX_ALLOCATIONS; ++i) {
        void* p = std::malloc(BLOCK_SIZE);
        fillers.push_back(p);
        if (fillers.size() >= 2)
            stride = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(fillers[fillers.size() - 2]);
        if (stride != 0 && (reinterpret_cast<uintptr_t>(p) + stride) % PAGE == HEADER_GUESS_OFFSET)
            break;
    }
    const uintptr_t block = reinterpret_cast<uintptr_t>(blockOfThisThread());
    for (void* p : fillers)
        std::free(p);
    if (block % PAGE != HEADER_GUESS_OFFSET) {
        std::fprintf(stderr, "could not place the module's block 16 bytes into a page (it is at %#lx)\n",
                     static_cast<unsigned long>(block));
        return 1;
    }

    // With the guess in force this dies inside the leak checker.
    const int leaks = __lsan_do_recoverable_leak_check();
    std::printf("dynamic TLS block at %#lx, 16 bytes into a page: the leak check ran and found %s\n",
                static_cast<unsigned long>(block), leaks ? "leaks" : "none");
    return leaks ? 1 : 0;
}
