// The benchmarks' heap counter: every way of taking a block from the C
// library's heap counts one allocation, every way of giving one back counts one
// free, whichever of the family's names the caller used.
#include "bench/harness/heap_count.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <string>

namespace {

// Where the compiler cannot see it, so no call below is folded away.
void* volatile kept = nullptr;
void* Keep(void* p) {
    kept = p;
    return p;
}

// Each call hands back the block it leaves taken (or null), given back after counting.
struct Heap_Case {
    std::string name;
    std::function<void*()> call;
    uint64_t allocations;
    uint64_t frees;
};

TEST(Heap_Count, EveryCallOfTheMallocFamilyIsCounted) {
    if (!Heap_Count_Sees_Malloc()) GTEST_SKIP() << "a sanitizer build counts operator new alone";
    const Heap_Case cases[] = {
        {"malloc", [] { return Keep(std::malloc(24)); }, 1, 0},
        {"calloc", [] { return Keep(std::calloc(3, 8)); }, 1, 0},
        {"realloc of null", [] { return Keep(std::realloc(nullptr, 40)); }, 1, 0},
        {"malloc, then realloc to grow", [] { return Keep(std::realloc(Keep(std::malloc(8)), 4096)); }, 2, 1},
        {"malloc, then realloc to 0", [] { return Keep(std::realloc(Keep(std::malloc(8)), 0)); }, 1, 1},
        {"aligned_alloc", [] { return Keep(std::aligned_alloc(64, 128)); }, 1, 0},
        {"memalign", [] { return Keep(memalign(64, 128)); }, 1, 0},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             return posix_memalign(&p, 64, 128) == 0 ? Keep(p) : nullptr;
         },
         1, 0},
        {"malloc, then free",
         []() -> void* {
             std::free(Keep(std::malloc(8)));
             return nullptr;
         },
         1, 1},
        {"free of null",
         []() -> void* {
             std::free(Keep(nullptr));
             return nullptr;
         },
         0, 0},
        {"operator new and delete",
         []() -> void* {
             delete static_cast<std::string*>(Keep(new std::string(200, 'x')));
             return nullptr;
         },
         2, 2},
    };
    for (const Heap_Case& c : cases) {
        const uint64_t allocations = Heap_Allocation_Count(), frees = Heap_Free_Count();
        void* taken = c.call();
        // Both read before either check: a failing check's message takes blocks of its own.
        const uint64_t allocated = Heap_Allocation_Count() - allocations, freed = Heap_Free_Count() - frees;
        EXPECT_EQ(allocated, c.allocations) << c.name;
        EXPECT_EQ(freed, c.frees) << c.name;
        std::free(taken);
    }
}

}  // namespace
