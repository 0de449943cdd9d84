#include "engine/platform/fiber.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(HM_TSAN)
#include <sanitizer/tsan_interface.h>
#endif
#if defined(HM_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace ctx = boost::context::detail;

namespace {

thread_local Fiber* t_current_fiber = nullptr;

// A fiber can leave a switch on another thread than it entered it, so no function
// touches the thread-local on both sides of a jump: an address of it computed
// before the jump would name the old thread's variable.
Fiber* Current() { return t_current_fiber; }
void Set_Current(Fiber* fiber) { t_current_fiber = fiber; }

size_t Page_Size() {
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return page;
}

size_t Round_Up_To_Page(size_t bytes) {
    const size_t page = Page_Size();
    return (bytes + page - 1) / page * page;
}

// Runs first in the fiber that a switch arrives in: the fiber that left is now
// suspended, and its resume point is stored only here, so no thread can resume it
// before it is fully switched out.
void On_Arrival(ctx::transfer_t from, Fiber* self) {
    Fiber* left = static_cast<Fiber*>(from.data);
    left->context = from.fctx;
#if defined(HM_ASAN)
    const void* bottom = nullptr;
    size_t size = 0;
    __sanitizer_finish_switch_fiber(self ? self->asan_fake_stack : nullptr, &bottom, &size);
    if (!left->mapping) {
        left->asan_stack_bottom = bottom;
        left->asan_stack_size = size;
    }
#else
    (void)self;
#endif
}

[[noreturn]] void Fiber_Entry(ctx::transfer_t from) {
    On_Arrival(from, nullptr);
    Fiber* self = Current();
    self->routine(self->argument);
    fputs("Fiber_Entry: a fiber routine returned\n", stderr);
    abort();
}

// The lowest committed page of a fiber stack is painted with this pattern, so a
// measurement finds growth without asking the kernel while the page is intact: a
// stack growing deeper writes into that page on its way down (unless one frame
// spans the whole page without writing to it; then the growth shows once a later
// frame writes there).
constexpr uint64_t STACK_PAINT = 0x5AC4F1BE4C0DE5A1ull;

// One page of the pattern, compared against with memcmp (vectorised by the C library).
const char* Paint_Template() {
    static const char* const page = [] {
        const size_t count = Page_Size() / sizeof(uint64_t);
        uint64_t* words = new uint64_t[count];
        for (size_t i = 0; i < count; ++i) words[i] = STACK_PAINT;
        return reinterpret_cast<const char*>(words);
    }();
    return page;
}

__attribute__((no_sanitize("address"))) void Paint_Page(char* page) {
    memcpy(page, Paint_Template(), Page_Size());
}

__attribute__((no_sanitize("address"))) bool Page_Painted(const char* page) {
    return memcmp(page, Paint_Template(), Page_Size()) == 0;
}

// The lowest committed page of [low, high), scanning upward; `high` when none.
char* Lowest_Committed_Page(char* low, char* high) {
    const size_t page = Page_Size();
    enum { CHUNK_PAGES = 256 };
    unsigned char resident[CHUNK_PAGES];
    for (char* chunk = low; chunk < high; chunk += CHUNK_PAGES * page) {
        const size_t pages = std::min<size_t>(CHUNK_PAGES, size_t(high - chunk) / page);
        if (mincore(chunk, pages * page, resident) != 0) {
            if (errno != ENOMEM) return high;
            // Part of the chunk is not mapped yet (a thread stack still growing).
            for (size_t i = 0; i < pages; ++i) {
                if (mincore(chunk + i * page, page, resident) == 0 && (resident[0] & 1)) return chunk + i * page;
            }
            continue;
        }
        for (size_t i = 0; i < pages; ++i) {
            if (resident[i] & 1) return chunk + i * page;
        }
    }
    return high;
}

}  // namespace

Fiber* Fiber_Convert_Thread() {
    if (Current()) return nullptr;
    Fiber* fiber = new Fiber();
#if defined(HM_TSAN)
    fiber->tsan_fiber = __tsan_get_current_fiber();
#endif
    Set_Current(fiber);
    return fiber;
}

void Fiber_Convert_To_Thread(Fiber* thread_fiber) {
    if (!thread_fiber || Current() != thread_fiber || thread_fiber->mapping) return;
    Set_Current(nullptr);
    delete thread_fiber;
}

Fiber* Fiber_Current() {
    return Current();
}

Fiber* Fiber_Create(size_t commit_size, size_t reserve_size, Fiber_Routine routine, void* argument) {
    const size_t page = Page_Size();
    const size_t commit = Round_Up_To_Page(commit_size ? commit_size : FIBER_DEFAULT_COMMIT_SIZE);
    size_t reserve = Round_Up_To_Page(reserve_size ? reserve_size : FIBER_DEFAULT_RESERVE_SIZE);
    if (reserve < commit) reserve = commit;

    const size_t mapping_size = page + reserve;
    void* mapping = mmap(nullptr, mapping_size, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    if (mprotect(mapping, page, PROT_NONE) != 0) {
        munmap(mapping, mapping_size);
        return nullptr;
    }

    Fiber* fiber = new Fiber();
    fiber->routine = routine;
    fiber->argument = argument;
    fiber->mapping = static_cast<char*>(mapping);
    fiber->mapping_size = mapping_size;
    fiber->stack_low = fiber->mapping + page;
    fiber->stack_high = fiber->mapping + mapping_size;
    fiber->committed_low = fiber->stack_high - commit;
    Paint_Page(fiber->committed_low);
    for (char* p = fiber->committed_low + page; p < fiber->stack_high; p += page) {
        *static_cast<volatile char*>(p) = 0;
    }
    fiber->context = ctx::make_fcontext(fiber->stack_high, reserve, Fiber_Entry);
#if defined(HM_TSAN)
    fiber->tsan_fiber = __tsan_create_fiber(0);
#endif
    return fiber;
}

void Fiber_Delete(Fiber* fiber) {
    if (!fiber || !fiber->mapping) return;
#if defined(HM_TSAN)
    __tsan_destroy_fiber(fiber->tsan_fiber);
#endif
#if defined(HM_ASAN)
    // Frames still on the dropped stack leave their redzones poisoned.
    __asan_unpoison_memory_region(fiber->stack_low, size_t(fiber->stack_high - fiber->stack_low));
#endif
    munmap(fiber->mapping, fiber->mapping_size);
    delete fiber;
}

Fiber* Fiber_Begin_Switch(Fiber* to) {
    Fiber* self = Current();
    Set_Current(to);
    return self;
}

void Fiber_Switch_Announced(Fiber* to) {
    Fiber* self = Fiber_Begin_Switch(to);
#if defined(HM_TSAN)
    __tsan_switch_to_fiber(to->tsan_fiber, 0);
#endif
#if defined(HM_ASAN)
    if (to->mapping) {
        __sanitizer_start_switch_fiber(&self->asan_fake_stack, to->stack_low, size_t(to->stack_high - to->stack_low));
    } else {
        __sanitizer_start_switch_fiber(&self->asan_fake_stack, to->asan_stack_bottom, to->asan_stack_size);
    }
#endif
    const ctx::transfer_t from = ctx::jump_fcontext(to->context, self);
    On_Arrival(from, self);
}

size_t Fiber_Committed_Stack_Size() {
    Fiber* fiber = Current();
    if (fiber && fiber->mapping) {
        if (!Page_Painted(fiber->committed_low)) {
            fiber->committed_low = Lowest_Committed_Page(fiber->stack_low, fiber->stack_high);
            // Repainted only when the whole page lies below the live stack.
            const char* frame = static_cast<const char*>(__builtin_frame_address(0));
            if (fiber->committed_low + Page_Size() + 8192 <= frame) Paint_Page(fiber->committed_low);
        }
        return size_t(fiber->stack_high - fiber->committed_low);
    }
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* address = nullptr;
    size_t size = 0;
    pthread_attr_getstack(&attributes, &address, &size);
    pthread_attr_destroy(&attributes);
    char* low = static_cast<char*>(address);
    char* high = low + size;
    return size_t(high - Lowest_Committed_Page(low, high));
}
