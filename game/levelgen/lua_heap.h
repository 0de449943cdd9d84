#pragma once
// The private heap of one Lua state and the owner that closes both together.
//
// Every block Lua asks for comes from this heap: small blocks from size-class
// free lists carved out of 64 KB chunks, large ones straight from the system
// with a link so that closing can find them. Closing skips Lua's own per-object
// frees and returns all chunks and large blocks at once; the chunks go to a
// small per-thread cache that the next heap on that thread takes them from.
//
// A run is capped: allocations that would take the bytes in use above the byte
// limit fail (Lua reports "not enough memory" as a script error), and a count
// hook stops a script that runs more virtual-machine instructions than the
// instruction limit, or uses more processor time than the time limit (counted
// from the state's creation; time the thread waits for a processor on a busy
// machine does not count). A run over its budget stays over it: from then on every
// instruction of every coroutine of the state raises the same error, so a
// script's own pcall cannot catch the error and carry on. Not thread-safe: one
// state, one thread.
#include <cstddef>
#include <cstdint>

struct lua_State;

enum : int64_t {
    LUA_HEAP_DEFAULT_BYTE_LIMIT = int64_t(64) << 20,
    LUA_DEFAULT_INSTRUCTION_LIMIT = 50'000'000,
};
// For a run that spends its time in slow library calls rather than in
// instructions. The slowest shipped run (the largest map template) takes some
// 25 ms of processor time and 1.3 million instructions, about a hundredth and a
// fortieth of the budgets, on a loaded machine as on an idle one.
constexpr double LUA_DEFAULT_TIME_LIMIT_SECONDS = 2.0;

enum Lua_Budget_State : int32_t { LUA_WITHIN_BUDGET, LUA_OVER_INSTRUCTIONS, LUA_OVER_TIME };

enum { LUA_HEAP_CLASS_COUNT = 23 };

struct Lua_Heap_Chunk;
struct Lua_Heap_Large_Block;

struct Lua_Heap {
    bool closing = false;
    int64_t bytes_in_use = 0;  // bytes Lua holds, as it asked for them
    int64_t peak_bytes = 0;    // the most bytes_in_use has been since the heap was made
    int64_t byte_limit = LUA_HEAP_DEFAULT_BYTE_LIMIT;
    int64_t instructions_run = 0;  // counted in steps of the hook interval
    int64_t instruction_limit = LUA_DEFAULT_INSTRUCTION_LIMIT;
    double time_limit_seconds = LUA_DEFAULT_TIME_LIMIT_SECONDS;
    double started_at = 0.0;          // Clock_Thread_Seconds when the state was made
    double next_time_check_at = 0.0;  // Clock_Now_Seconds before which the time cannot be spent
    int32_t budget_state = LUA_WITHIN_BUDGET;

    Lua_Heap_Chunk* chunks = nullptr;
    Lua_Heap_Large_Block* large_blocks = nullptr;
    void* free_lists[LUA_HEAP_CLASS_COUNT] = {};
};

// The lua_Alloc of every state made by Lua_State_Owner; `user` is its Lua_Heap.
void* Lua_Heap_Alloc(void* user, void* block, size_t old_size, size_t new_size);
// Gives every block of the heap back at once; the counters stay.
void Lua_Heap_Release(Lua_Heap& heap);
// Raises the run's budget error when the state (made by Lua_State_Owner) is
// over its instruction or time budget, as the hook does between instructions:
// for library functions, which can take long within one instruction. Does
// nothing for a state made otherwise.
void Lua_Check_Budget(lua_State* L);

class Lua_State_Owner {
public:
    Lua_State_Owner(int64_t byte_limit = LUA_HEAP_DEFAULT_BYTE_LIMIT,
                    int64_t instruction_limit = LUA_DEFAULT_INSTRUCTION_LIMIT,
                    double time_limit_seconds = LUA_DEFAULT_TIME_LIMIT_SECONDS);
    ~Lua_State_Owner();
    Lua_State_Owner(const Lua_State_Owner&) = delete;
    Lua_State_Owner& operator=(const Lua_State_Owner&) = delete;

    // Null when the state could not be made (logged) or after Close.
    lua_State* Get() const { return state; }
    const Lua_Heap& Heap() const { return *heap; }
    // Closes the state and releases all of its memory at once; the counters stay readable.
    void Close();

private:
    Lua_Heap* heap;
    lua_State* state = nullptr;
};
