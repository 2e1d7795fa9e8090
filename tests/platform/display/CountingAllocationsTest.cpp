/*
 * Checks counting::allocationsOf. It runs a callable and returns how many allocations happened
 * during the run. The count is split into allocations charged to the calling code (ours) and
 * allocations a library such as SDL made for itself (system). A parameterised suite runs one
 * ChargeCase per allocation form and compares both counts. The forms run from plain and aligned
 * new, through the C allocation calls, to allocations made inside libstdc++ and libc for the
 * caller. Two further tests check that frees add nothing, and that the text reports name the
 * library and give a lookup for where our allocations began.
 */
#include "tests/platform/CountingAllocations.h"

#include <SDL_stdinc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include <malloc.h>

namespace {

// The 64-byte alignment is larger than the default new alignment on common 64-bit targets. So new
// and new[] of this type use the aligned forms of operator new, which the aligned rows need to
// count.
struct alignas(64) Wide
{
    char bytes[64];
};

// One row of the suite: a label, the code to run inside allocationsOf, and the expected ours and
// system counts.
struct ChargeCase
{
    const char* name;
    std::function<void()> run;
    long ours;
    long system;
};

// gtest calls this to print a parameter in failure output. A failing row then shows its label
// instead of a byte dump of a struct that holds a std::function.
void PrintTo(const ChargeCase& c, std::ostream* out)
{
    *out << c.name;
}

class Charging : public ::testing::TestWithParam<ChargeCase>
{};

// Each allocation is counted once, whatever it went through, and charged to whoever asked.
TEST_P(Charging, CountsEachAllocationOnceForItsCaller)
{
    const ChargeCase& c = GetParam();
    // The whole row lambda runs inside allocationsOf, so only the allocations it makes are
    // counted.
    const counting::Allocations counted = counting::allocationsOf(c.run);
    // On a mismatch, the failure message adds the report of where our allocations started, or
    // which libraries the system ones came from.
    EXPECT_EQ(counted.ours, c.ours) << counted.whereOursStarted();
    EXPECT_EQ(counted.system, c.system) << counted.systemByLibrary();
}

// The empty asm takes p in a register and clobbers memory. The compiler must then treat the
// pointer as read, so it cannot drop a new/delete or malloc/free pair it would otherwise be
// allowed to remove.
void keep(void* p)
{
    // Seen as used, so the allocation stays.
    asm volatile("" : : "r"(p) : "memory");
}

INSTANTIATE_TEST_SUITE_P(Forms, Charging,
                         ::testing::Values(ChargeCase{"nothing", [] { keep(nullptr); }, 0, 0},
                                           ChargeCase{"new",
                                                      [] {
                                                          int* p = new int(1);
                                                          keep(p);
                                                          delete p;
                                                      },
                                                      1, 0},
                                           ChargeCase{"new[]",
                                                      [] {
                                                          int* p = new int[4];
                                                          keep(p);
                                                          delete[] p;
                                                      },
                                                      1, 0},
                                           ChargeCase{"nothrow new",
                                                      [] {
                                                          int* p = new (std::nothrow) int(2);
                                                          keep(p);
                                                          delete p;
                                                      },
                                                      1, 0},
                                           ChargeCase{"aligned new",
                                                      [] {
                                                          auto* p = new Wide();
                                                          keep(p);
                                                          delete p;
                                                      },
                                                      1, 0},
                                           ChargeCase{"aligned new[] and nothrow",
                                                      [] {
                                                          auto* p = new Wide[2];
                                                          auto* q = new (std::nothrow) Wide();
                                                          keep(p);
                                                          keep(q);
                                                          delete[] p;
                                                          delete q;
                                                      },
                                                      2, 0},
                                           ChargeCase{"malloc, calloc, realloc",
                                                      [] {
                                                          void* p = std::malloc(16);
                                                          keep(p);
                                                          // The realloc to 4096 bytes counts as an allocation
                                                          // of its own, so malloc, realloc and calloc give the
                                                          // expected 3.
                                                          p = std::realloc(p, 4096);
                                                          keep(p);
                                                          void* q = std::calloc(4, 8);
                                                          keep(q);
                                                          std::free(p);
                                                          std::free(q);
                                                      },
                                                      3, 0},
                                           ChargeCase{"aligned_alloc, posix_memalign, memalign",
                                                      [] {
                                                          void* p = std::aligned_alloc(64, 128);
                                                          void* q = nullptr;
                                                          // q is not passed to keep because its address
                                                          // already goes out through posix_memalign. ASSERT_EQ
                                                          // here returns only from the lambda.
                                                          ASSERT_EQ(posix_memalign(&q, 64, 128), 0);
                                                          // memalign comes from malloc.h, not from the C++
                                                          // headers.
                                                          void* r = memalign(64, 128);
                                                          keep(p);
                                                          keep(r);
                                                          std::free(p);
                                                          std::free(q);
                                                          std::free(r);
                                                      },
                                                      3, 0},
                                           // The runtime allocates on our behalf.
                                           ChargeCase{"string grown in libstdc++",
                                                      [] {
                                                          std::string text;
                                                          // 100 characters are more than libstdc++ keeps
                                                          // inside the string object, so this one append makes
                                                          // exactly one heap block.
                                                          text.append(100, 'x');
                                                          keep(text.data());
                                                      },
                                                      1, 0},
                                           ChargeCase{"strdup in libc",
                                                      [] {
                                                          // strdup allocates inside libc, yet the row expects
                                                          // the block charged to ours, because our code asked
                                                          // for it.
                                                          char* p = strdup("a copy made by the C library");
                                                          keep(p);
                                                          std::free(p);
                                                      },
                                                      1, 0},
                                           // A library allocates for itself.
                                           ChargeCase{"SDL_malloc",
                                                      [] {
                                                          // This block is expected under system with ours at
                                                          // zero: SDL allocates it for itself.
                                                          void* p = SDL_malloc(32);
                                                          keep(p);
                                                          SDL_free(p);
                                                      },
                                                      0, 1}));

TEST(CountingAllocations, FreesCountNothing)
{
    // Both blocks are made before allocationsOf starts, so only their release runs inside it.
    void* p = std::malloc(8);
    auto* q = new int(3);
    const counting::Allocations counted = counting::allocationsOf([&] {
        std::free(p);
        delete q;
    });
    EXPECT_EQ(counted.ours, 0);
    EXPECT_EQ(counted.system, 0);
}

TEST(CountingAllocations, NamesTheLibrariesAndWhereOursStarted)
{
    const counting::Allocations counted = counting::allocationsOf([] {
        // Three SDL_malloc calls give the ": 3" that the library report is checked for below.
        for (int k = 0; k < 3; ++k) {
            void* p = SDL_malloc(32);
            keep(p);
            SDL_free(p);
        }
        // This is the one allocation of ours, so whereOursStarted has something to report.
        std::unique_ptr<int> p = std::make_unique<int>(4);
        keep(p.get());
    });
    // The system report is expected to begin with the name of the library that allocated.
    EXPECT_EQ(counted.systemByLibrary().substr(0, 6), "libSDL");
    EXPECT_NE(counted.systemByLibrary().find(": 3"), std::string::npos) << counted.systemByLibrary();
    // The report for our allocations is expected to be an addr2line command line that looks up
    // where they began.
    EXPECT_NE(counted.whereOursStarted().find("addr2line -Cfpie "), std::string::npos) << counted.whereOursStarted();
    // With nothing allocated, the library report is "none" and the start report is empty.
    EXPECT_EQ(counting::allocationsOf([] {}).systemByLibrary(), "none");
    EXPECT_EQ(counting::allocationsOf([] {}).whereOursStarted(), "");
}

}  // namespace
