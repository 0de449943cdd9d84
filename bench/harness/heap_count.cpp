// The C library's allocator, counted. Every call is forwarded to the glibc
// allocator's own entry points, so each block comes from and goes back to the
// same heap whichever name the caller used.
#include "bench/harness/heap_count.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(HM_ASAN) || defined(HM_TSAN) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Any sanitizer, whether flagged by the build's own macro or by the compiler's, switches to
// counting operator new and delete only.
#define HM_HEAP_COUNT_NEW_ONLY 1
#endif

namespace {

// Relaxed atomics keep each count exact across threads, but a reader gets no ordering with other
// memory.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> frees{0};

inline void Count_Allocation() { allocations.fetch_add(1, std::memory_order_relaxed); }
// Freeing null is not counted, matching free's no-op on null.
inline void Count_Free(const void* p) {
    if (p) frees.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

uint64_t Heap_Allocation_Count() { return allocations.load(std::memory_order_relaxed); }
uint64_t Heap_Free_Count() { return frees.load(std::memory_order_relaxed); }

#ifndef HM_HEAP_COUNT_NEW_ONLY

bool Heap_Count_Sees_Malloc() { return true; }

extern "C" {
// glibc's own entry points; forwarding to these rather than to malloc and free keeps the
// replacements below from calling themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);

void* malloc(size_t size) noexcept {
    Count_Allocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    Count_Allocation();
    return __libc_calloc(count, size);
}

// realloc(p, 0) only frees (the C library's rule); realloc(null, n) only allocates.
void* realloc(void* p, size_t size) noexcept {
    // With p non-null and size non-zero, both counts rise, even when the block grows in place.
    if (p == nullptr || size != 0) Count_Allocation();
    Count_Free(p);
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) noexcept {
    size_t bytes = 0;
    // An overflowing product, such as 2^63 times 4 with a 64-bit size_t, fails with ENOMEM before
    // anything is counted. Otherwise realloc above does the counting.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void free(void* p) noexcept {
    Count_Free(p);
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) noexcept {
    Count_Allocation();
    return __libc_memalign(alignment, size);
}

// aligned_alloc and memalign go to the same glibc entry point.
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    Count_Allocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    // A bad alignment returns EINVAL uncounted and leaves *out untouched. The alignment must be a
    // non-zero power of two and a multiple of sizeof(void*): 24 fails the power test, and 4 fails
    // the multiple test on a 64-bit target.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0) return EINVAL;
    Count_Allocation();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) noexcept {
    Count_Allocation();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
    Count_Allocation();
    return __libc_pvalloc(size);
}
}  // extern "C"

#else  // sanitizers: operator new alone

bool Heap_Count_Sees_Malloc() { return false; }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// A zero-byte request takes one byte, so each new returns a distinct non-null pointer; failure
// throws rather than returning null.
void* operator new(size_t size) {
    Count_Allocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, std::align_val_t align) {
    Count_Allocation();
    const size_t alignment = size_t(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at
    // alignment 32 become (40 + 31) / 32 * 32 = 64.
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t align) { return operator new(size, align); }
// The non-throwing forms too: left to the library, they would hand out blocks
// that the deletes below give back to free.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    Count_Allocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    Count_Allocation();
    const size_t alignment = size_t(align);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}

namespace {
// Every delete form ends here, sized and aligned ones included, because the malloc and
// aligned_alloc blocks above both go back through free.
void Free_Counted(void* p) {
    Count_Free(p);
    std::free(p);
}
}  // namespace

void operator delete(void* p) noexcept { Free_Counted(p); }
void operator delete[](void* p) noexcept { Free_Counted(p); }
void operator delete(void* p, size_t) noexcept { Free_Counted(p); }
void operator delete[](void* p, size_t) noexcept { Free_Counted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free_Counted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free_Counted(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Free_Counted(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Free_Counted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free_Counted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free_Counted(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free_Counted(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free_Counted(p); }
#pragma GCC diagnostic pop

#endif
