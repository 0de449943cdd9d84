// Preloaded into the real program by the render chain benchmark (LD_PRELOAD,
// with heap_count.cpp): every heap call of the process is counted, and at each
// buffer swap a line "swap <n> allocations <a> frees <f>" gives what the
// process allocated and freed since the swap before. The lines go to the file
// that HM_BENCH_FRAME_HEAP names; without it nothing is written.
//
// Nothing here allocates: the file is opened with open(), the lines are
// formatted on the stack.
#include "bench/harness/heap_count.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct GLFWwindow;

namespace {

using Swap_Function = void (*)(GLFWwindow*);

struct Swap_Log {
    int fd = -1;
    bool opened = false;
    long long swaps = 0;
    uint64_t allocations = 0;
    uint64_t frees = 0;
};

Swap_Log swap_log;

void Record_Swap() {
    if (!swap_log.opened) {
        swap_log.opened = true;
        const char* path = std::getenv("HM_BENCH_FRAME_HEAP");
        if (path && *path) swap_log.fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    const uint64_t allocations = Heap_Allocation_Count(), frees = Heap_Free_Count();
    if (swap_log.fd >= 0) {
        char line[128];
        const int length = std::snprintf(line, sizeof line, "swap %lld allocations %llu frees %llu\n", swap_log.swaps,
                                         static_cast<unsigned long long>(allocations - swap_log.allocations),
                                         static_cast<unsigned long long>(frees - swap_log.frees));
        if (length > 0 && write(swap_log.fd, line, size_t(length)) < 0) {
            close(swap_log.fd);
            swap_log.fd = -1;
        }
    }
    ++swap_log.swaps;
    swap_log.allocations = allocations;
    swap_log.frees = frees;
}

}  // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    static const Swap_Function next = reinterpret_cast<Swap_Function>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    // From just before one swap to just before the next: one frame's whole round.
    Record_Swap();
    if (next) next(window);
}
