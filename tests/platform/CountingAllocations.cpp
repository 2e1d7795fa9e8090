/*
 * Replaces the process's malloc family and every operator new form (or, under AddressSanitizer,
 * installs its allocation hook) so that each allocation passes through charge. On a thread with an
 * open counting scope, charge walks the call stack and skips frames in the om_counting section and
 * frames in runtime libraries. It then charges the allocation to the program (ours, keeping the
 * first such stack) or to the first other library (system and its per-library table).
 * beginCounting publishes the thread's Allocations and endCounting withdraws it; frees go to glibc
 * and are never counted.
 */
#include "tests/platform/CountingAllocations.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string_view>

// Everything that runs inside an allocation sits in this section, so its frames can be
// told from the caller's whatever was inlined where.
#define OM_COUNTING [[gnu::section("om_counting"), gnu::noinline]]

extern "C" {
// Start and end of the om_counting section, defined by the GNU linker for a section whose name is
// a C identifier; together they bound the code of every OM_COUNTING function.
extern const char __start_om_counting[];
extern const char __stop_om_counting[];
}

namespace {

using counting::Allocations;

// The Allocations of this thread's open scope, or null when none is open; being thread_local,
// allocations made by other threads find null and are not counted.
thread_local Allocations* tally = nullptr;
// Set while an allocation is being charged: backtrace and dladdr may allocate themselves.
thread_local bool charging = false;

// Half-open test: an address from __start_om_counting up to, but not including, __stop_om_counting
// lies in the counting code.
bool isCounting(const char* at)
{
    return at >= __start_om_counting && at < __stop_om_counting;
}

// The runtimes that allocate on their caller's behalf.
bool isRuntime(const char* path)
{
    // A frame whose file dladdr could not name is not a runtime, so it ends the walk in charge.
    if (path == nullptr)
        return false;
    const char* slash = std::strrchr(path, '/');
    // Matches on a prefix of the bare file name, so /usr/lib/libc.so.6 becomes libc.so.6 and
    // matches libc.so.
    const std::string_view name = slash == nullptr ? path : slash + 1;
    for (const std::string_view runtime :
         {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "libasan.so", "libubsan.so", "ld-linux"})
        if (name.substr(0, runtime.size()) == runtime)
            return true;
    return false;
}

// Load base of the module holding this function; charge treats a frame as ours when its module has
// this same base.
const void* programBase()
{
    Dl_info info{};
    dladdr(reinterpret_cast<const void*>(&programBase), &info);
    return info.dli_fbase;
}

// Fills the fixed table first come, first served: an empty slot is claimed by the library, then
// the count goes to the slot whose path is the same pointer or an equal string. Once all LIBRARIES
// slots hold other libraries, a new library raises only the system total.
void chargeToSystem(Allocations& counted, const char* library)
{
    ++counted.system;
    for (Allocations::Library& entry : counted.libraries) {
        if (entry.path == nullptr)
            entry.path = library;
        if (entry.path == library || (library != nullptr && std::strcmp(entry.path, library) == 0)) {
            ++entry.count;
            return;
        }
    }
}

// Runs on every allocation. It returns at once outside a counting scope, and, through the charging
// flag, for allocations made by its own backtrace and dladdr calls, which would otherwise recurse
// and be counted.
OM_COUNTING void charge()
{
    if (tally == nullptr || charging)
        return;
    charging = true;
    // Computed once, on the first charge, and reused afterwards.
    static const void* const program = programBase();
    void* frames[64];
    // At most 64 frames are walked; a deeper stack whose visible frames are all runtime ones is
    // charged to the last runtime library.
    const int depth = backtrace(frames, 64);
    const char* library = nullptr;
    int first = -1;
    for (int k = 0; k < depth; ++k) {
        // A return address may be one past its caller's last instruction.
        const char* call = static_cast<const char*>(frames[k]) - 1;
        // Skips the replaced allocator entry points and charge itself, so the first frame
        // considered is the code that asked for memory, whatever was inlined into it.
        if (isCounting(call))
            continue;
        // Index of that first outside frame, where the stored stack will start.
        if (first < 0)
            first = k;
        Dl_info info{};
        // An address no module claims ends the walk; the allocation then goes to the last runtime
        // library seen, or to an unnamed one if there was none.
        if (dladdr(call, &info) == 0)
            break;
        if (info.dli_fbase == program) {
            Allocations& counted = *tally;
            // Only the first of our allocations in a scope stores its stack. Example: depth 30
            // with first 2 leaves 28 frames, cut to FRAMES, 24.
            if (counted.ours++ == 0) {
                counted.firstOursDepth =
                    std::min<std::size_t>(Allocations::FRAMES, static_cast<std::size_t>(depth - first));
                std::copy_n(frames + first, counted.firstOursDepth, counted.firstOurs.begin());
            }
            // The flag is cleared on both exits, since a flag left set would stop all later
            // counting on this thread.
            charging = false;
            return;
        }
        library = info.dli_fname;
        // A runtime library works for its caller, so the walk moves on to the next frame; any
        // other library decides at once.
        if (!isRuntime(library))
            break;
    }
    // Reached through a break or after every frame was a runtime one; library is the last module
    // looked at.
    chargeToSystem(*tally, library);
    charging = false;
}

// The first backtrace loads the unwinder, which allocates: done once at start-up.
[[maybe_unused]] const bool unwinderLoaded = [] {
    void* frame[1];
    return backtrace(frame, 1) >= 0;
}();

}  // namespace

namespace counting {

void beginCounting(Allocations& into)
{
    // Resets the target, so an Allocations reused for a second scope starts at zero, before
    // publishing it to charge.
    into = Allocations{};
    tally = &into;
}

void endCounting()
{
    // From here charge returns at its first check; the Allocations keeps what was counted.
    tally = nullptr;
}

std::string Allocations::systemByLibrary() const
{
    // Sorts a copy, so the member keeps first-seen order; the stable sort keeps that order among
    // equal counts.
    std::array<Library, LIBRARIES> sorted = libraries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Library& a, const Library& b) { return a.count > b.count; });
    std::ostringstream out;
    for (const Library& entry : sorted) {
        if (entry.count == 0)
            continue;
        const char* path = entry.path == nullptr ? "unknown" : entry.path;
        const char* slash = std::strrchr(path, '/');
        // A non-zero stream position means an entry was already written, so a separator goes
        // first.
        out << (out.tellp() > 0 ? ", " : "") << (slash == nullptr ? path : slash + 1) << ": " << entry.count;
    }
    // With every count zero nothing was written, and the text is none.
    return out.tellp() > 0 ? out.str() : "none";
}

std::string Allocations::whereOursStarted() const
{
    std::ostringstream frames;
    std::ostringstream programOffsets;
    const char* program = nullptr;
    for (std::size_t k = 0; k < firstOursDepth; ++k) {
        Dl_info info{};
        // Same one-byte step back as in charge; frames whose module cannot be named are left out.
        if (dladdr(static_cast<char*>(firstOurs[k]) - 1, &info) == 0 || info.dli_fname == nullptr)
            continue;
        // Offset from the module's load base, the form addr2line takes for a position-independent
        // module.
        const auto offset =
            reinterpret_cast<std::uintptr_t>(firstOurs[k]) - 1 - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        frames << "  " << info.dli_fname << " +0x" << std::hex << offset << std::dec << "\n";
        // Frames inside the program also collect their offsets for the addr2line command line.
        if (info.dli_fbase == programBase()) {
            program = info.dli_fname;
            programOffsets << " 0x" << std::hex << offset;
        }
    }
    // Without a program frame, no command is added.
    if (program == nullptr)
        return frames.str();
    return frames.str() + "  names: addr2line -Cfpie " + program + programOffsets.str() + "\n";
}

}  // namespace counting

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's allocator stays in place; its hook sees every allocation, C and C++.
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// Placed in the counting section so charge skips the hook's own frame.
OM_COUNTING void onAllocation(const volatile void*, std::size_t)
{
    charge();
}

// Frees are not counted, so this hook does nothing.
void onFree(const volatile void*) {}

// Installed during static initialization; the result is kept only so the call runs.
[[maybe_unused]] const bool hooked = __sanitizer_install_malloc_and_free_hooks(onAllocation, onFree) != 0;

}  // namespace

#else

// glibc's own allocator under its exported names, which the replacements forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

OM_COUNTING void* allocate(std::size_t size) noexcept
{
    charge();
    return __libc_malloc(size);
}

OM_COUNTING void* allocateAligned(std::size_t alignment, std::size_t size) noexcept
{
    charge();
    return __libc_memalign(alignment, size);
}

// A request for 0 bytes asks for 1, so operator new still returns a distinct non-null pointer; a
// null result becomes std::bad_alloc.
OM_COUNTING void* allocateOrThrow(std::size_t size)
{
    if (void* p = allocate(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// allocateAligned takes the alignment first, the reverse of this function's parameter order.
OM_COUNTING void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    if (void* p = allocateAligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

extern "C" {

OM_COUNTING void* malloc(std::size_t size) noexcept
{
    return allocate(size);
}

OM_COUNTING void* calloc(std::size_t count, std::size_t size) noexcept
{
    // Counted once per call, whatever count and size are.
    charge();
    return __libc_calloc(count, size);
}

// Every call with a non-zero size is counted once, whether p is null or an existing block being
// resized.
OM_COUNTING void* realloc(void* p, std::size_t size) noexcept
{
    // A size of 0 frees.
    if (size != 0)
        charge();
    return __libc_realloc(p, size);
}

OM_COUNTING void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return allocateAligned(alignment, size);
}

OM_COUNTING void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    return allocateAligned(alignment, size);
}

// Rejects an alignment that is not a power of two or not a multiple of sizeof(void*): with 8-byte
// pointers, 24 fails the power-of-two test and 4 fails the multiple test.
OM_COUNTING int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = allocateAligned(alignment, size);
    // On failure *out is left untouched and ENOMEM is returned.
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}

// Kept out of the counting section and never charged: freeing is not counted.
void free(void* p) noexcept
{
    __libc_free(p);
}

}  // extern "C"

// The replacements pair with free; GCC cannot see that through inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

OM_COUNTING void* operator new(std::size_t size)
{
    // The throwing forms go through allocateOrThrow or allocateAlignedOrThrow, and the nothrow
    // forms straight to allocate or allocateAligned, so each new is charged exactly once.
    return allocateOrThrow(size);
}

OM_COUNTING void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}

OM_COUNTING void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size == 0 ? 1 : size);
}

OM_COUNTING void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size == 0 ? 1 : size);
}

OM_COUNTING void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow(size, alignment);
}

OM_COUNTING void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow(size, alignment);
}

OM_COUNTING void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
}

OM_COUNTING void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
}

// Every delete form hands the block to __libc_free, the counterpart of the __libc_malloc and
// __libc_memalign calls behind the new forms; size and alignment arguments are ignored.
void operator delete(void* p) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p) noexcept
{
    __libc_free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    __libc_free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    __libc_free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    __libc_free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    __libc_free(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(p);
}

#pragma GCC diagnostic pop

#endif
