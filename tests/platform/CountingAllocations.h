#pragma once

// Counts every allocation the calling thread makes while a counting scope is open: operator
// new in all its forms and malloc, calloc, realloc, aligned_alloc, posix_memalign and memalign.
// The program's allocator is replaced for that (tests/platform/CountingAllocations.cpp, the
// om_counting library, linked into the test program); under the sanitizers, whose allocator
// cannot be replaced, the sanitizer's allocation hook counts instead.
//
// Each allocation is charged by its call stack. The C and C++ runtimes (libc, libstdc++,
// libgcc_s, libm, the sanitizer runtimes) work on behalf of their caller, so their frames are
// passed over: the first frame outside them decides. In this program it is ours (a string grown
// through libstdc++ is still our string); in another library (SDL and the libraries under it)
// it is that library's, the system's. Only ours is something the game can stop doing per frame.

#include <array>
#include <cstddef>
#include <string>

namespace counting {

struct Allocations
{
    static constexpr std::size_t LIBRARIES = 16;
    static constexpr std::size_t FRAMES = 24;

    struct Library
    {
        const char* path = nullptr;
        long count = 0;
    };

    long ours = 0;
    long system = 0;
    // The system's allocations by library (the first LIBRARIES libraries seen).
    std::array<Library, LIBRARIES> libraries{};
    // The call stack of our first allocation, nearest frame first.
    std::array<void*, FRAMES> firstOurs{};
    std::size_t firstOursDepth = 0;

    // "libSDL2-2.0.so.0: 12, libz.so.1: 1", most first; "none" when the system made none.
    std::string systemByLibrary() const;
    // Our first allocation's stack as modules and offsets, with the addr2line command that
    // names the program's frames; "" when we made none.
    std::string whereOursStarted() const;
};

// The counting scope of allocationsOf; one open at a time per thread.
void beginCounting(Allocations& into);
void endCounting();

// What `run` allocates on the calling thread.
template <class F> Allocations allocationsOf(F&& run)
{
    Allocations counted;
    beginCounting(counted);
    try {
        run();
    } catch (...) {
        endCounting();
        throw;
    }
    endCounting();
    return counted;
}

}  // namespace counting
