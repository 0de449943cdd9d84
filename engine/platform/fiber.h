#pragma once
// Fibers on Boost.Context, in the shape of the Win32 fiber calls the task manager
// makes (ConvertThreadToFiberEx, CreateFiberEx, SwitchToFiber, DeleteFiber,
// ConvertFiberToThread) and of its VirtualQuery stack measurement.
//
// A fiber's stack is reserved whole (1 MB unless asked for more) with one
// inaccessible guard page below it, so an overflow faults at once; the top
// `commit_size` bytes are touched at creation and the rest is committed by the
// kernel as the fiber first touches it, as a Windows fiber stack grows.
// A suspended fiber may be resumed on any thread. Floating-point control state
// travels with the fiber (Boost.Context saves it on every switch).
// Under ThreadSanitizer (HM_TSAN) and AddressSanitizer (HM_ASAN) every switch is
// announced to the sanitizer. This layer stands below the log: it logs nothing.
#include <boost/context/detail/fcontext.hpp>

#include <cstddef>

using Fiber_Routine = void (*)(void* argument);

// The layer's own record, in the header only so the switch can be inline (a
// wrapper call around the jump costs a mispredicted return on every switch).
// Callers hold pointers and touch no field.
struct Fiber {
    boost::context::detail::fcontext_t context = nullptr;  // where it resumes; valid while suspended
    Fiber_Routine routine = nullptr;
    void* argument = nullptr;
    char* mapping = nullptr;  // guard page plus stack; null for a thread's own fiber
    size_t mapping_size = 0;
    char* stack_low = nullptr;  // usable stack, just above the guard page
    char* stack_high = nullptr;
    char* committed_low = nullptr;  // lowest committed page when last measured; painted
#if defined(HM_TSAN)
    void* tsan_fiber = nullptr;
#endif
#if defined(HM_ASAN)
    void* asan_fake_stack = nullptr;
    const void* asan_stack_bottom = nullptr;  // learnt for a thread's own fiber
    size_t asan_stack_size = 0;
#endif
};

enum : size_t {
    FIBER_DEFAULT_COMMIT_SIZE = 32 * 1024,
    FIBER_DEFAULT_RESERVE_SIZE = 1024 * 1024,
};

// Makes the calling thread's own fiber and makes it current. Null when the thread
// already runs on a fiber (use Fiber_Current then).
Fiber* Fiber_Convert_Thread();
// Ends the thread's own fiber; called on that thread, while it is current.
void Fiber_Convert_To_Thread(Fiber* thread_fiber);

// The fiber the calling thread runs on; null on a thread that was never converted.
Fiber* Fiber_Current();

// A new fiber that will run `routine(argument)` when first switched to. The routine
// must never return (a returning routine aborts the process). Sizes are rounded up
// to whole pages; a reserve of 0 means FIBER_DEFAULT_RESERVE_SIZE, and the reserve
// is at least the commit size. Null when the stack cannot be mapped.
Fiber* Fiber_Create(size_t commit_size, size_t reserve_size, Fiber_Routine routine, void* argument);
// Frees a fiber that is not running on any thread; its stack is dropped as it is
// (no destructors run on it).
void Fiber_Delete(Fiber* fiber);

// Suspends the current fiber and runs `to`, on the calling thread, until some
// thread switches back to the suspended one. `to` must not be running anywhere.
inline void Fiber_Switch(Fiber* to);

// Bytes of the current stack that have been committed (touched), measured from the
// stack's top down to its lowest committed page; for a thread's own fiber, the
// thread's stack as pthread_getattr_np describes it.
size_t Fiber_Committed_Stack_Size();

// --- The switch -------------------------------------------------------------

// Makes `to` the calling thread's current fiber and returns the one it replaces.
// Out of line, so the thread-local is never touched in a function that may
// continue on another thread after the jump.
Fiber* Fiber_Begin_Switch(Fiber* to);
// The whole switch with the sanitizer announcements.
void Fiber_Switch_Announced(Fiber* to);

inline void Fiber_Switch(Fiber* to) {
#if defined(HM_TSAN) || defined(HM_ASAN)
    Fiber_Switch_Announced(to);
#else
    Fiber* self = Fiber_Begin_Switch(to);
    const boost::context::detail::transfer_t from = boost::context::detail::jump_fcontext(to->context, self);
    // Arrived: the fiber that left is suspended now, and only now may it be resumed.
    static_cast<Fiber*>(from.data)->context = from.fctx;
#endif
}
