#include "game/levelgen/lua_heap.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <cstdlib>
#include <cstring>

struct Lua_Heap_Chunk {
    Lua_Heap_Chunk* next;
    size_t used;
    alignas(16) unsigned char data[1];
};

// Sits in front of every large block; 16 bytes keep the block 16-aligned.
struct alignas(16) Lua_Heap_Large_Block {
    Lua_Heap_Large_Block* previous;
    Lua_Heap_Large_Block* next;
};

namespace {

constexpr size_t CHUNK_BYTES = 64 * 1024;
constexpr size_t CHUNK_DATA = CHUNK_BYTES - offsetof(Lua_Heap_Chunk, data);
constexpr size_t STEP_CLASS_COUNT = 16;                 // 16, 32, .. 256 bytes
constexpr size_t LARGEST_SMALL_BLOCK = size_t(1) << 15;  // then 512 .. 32 KB in powers of two
constexpr int HOOK_INTERVAL = 1000;                      // instructions between two budget checks

static_assert(STEP_CLASS_COUNT + 7 == LUA_HEAP_CLASS_COUNT, "classes: 16 steps, then 512 .. 32768");

// The class of a small block, or -1 for a large one.
int Size_Class(size_t size) {
    if (size <= 256) return int((size + 15) / 16) - 1;
    if (size > LARGEST_SMALL_BLOCK) return -1;
    int c = int(STEP_CLASS_COUNT);
    for (size_t s = 512; s < size; s <<= 1) ++c;
    return c;
}

size_t Class_Size(int c) {
    return c < int(STEP_CLASS_COUNT) ? size_t(c + 1) * 16 : size_t(512) << (c - int(STEP_CLASS_COUNT));
}

// Chunks a closed heap gave back, kept for the next heap on the same thread:
// level generation runs one Lua state after another, and fresh memory from the
// system for every run costs more than the scripts themselves.
constexpr int CHUNK_CACHE_CAPACITY = 128;  // 8 MB
struct Chunk_Cache {
    Lua_Heap_Chunk* chunks[CHUNK_CACHE_CAPACITY];
    int count = 0;
    ~Chunk_Cache() {
        while (count > 0) std::free(chunks[--count]);
    }
};
thread_local Chunk_Cache chunk_cache;

Lua_Heap_Chunk* New_Chunk() {
    if (chunk_cache.count > 0) return chunk_cache.chunks[--chunk_cache.count];
    return static_cast<Lua_Heap_Chunk*>(std::malloc(CHUNK_BYTES));
}

void Release_Chunk(Lua_Heap_Chunk* chunk) {
    if (chunk_cache.count < CHUNK_CACHE_CAPACITY) chunk_cache.chunks[chunk_cache.count++] = chunk;
    else std::free(chunk);
}

void* Small_Alloc(Lua_Heap& heap, int c) {
    if (void* block = heap.free_lists[c]) {
        heap.free_lists[c] = *static_cast<void**>(block);
        return block;
    }
    const size_t size = Class_Size(c);
    Lua_Heap_Chunk* chunk = heap.chunks;
    if (!chunk || chunk->used + size > CHUNK_DATA) {
        chunk = New_Chunk();
        if (!chunk) return nullptr;
        chunk->next = heap.chunks;
        chunk->used = 0;
        heap.chunks = chunk;
    }
    void* block = chunk->data + chunk->used;
    chunk->used += size;
    return block;
}

void Small_Free(Lua_Heap& heap, void* block, int c) {
    *static_cast<void**>(block) = heap.free_lists[c];
    heap.free_lists[c] = block;
}

void Link_Large(Lua_Heap& heap, Lua_Heap_Large_Block* header) {
    header->previous = nullptr;
    header->next = heap.large_blocks;
    if (heap.large_blocks) heap.large_blocks->previous = header;
    heap.large_blocks = header;
}

void Unlink_Large(Lua_Heap& heap, Lua_Heap_Large_Block* header) {
    if (header->previous) header->previous->next = header->next;
    else heap.large_blocks = header->next;
    if (header->next) header->next->previous = header->previous;
}

void* Large_Alloc(Lua_Heap& heap, size_t size) {
    auto* header = static_cast<Lua_Heap_Large_Block*>(std::malloc(sizeof(Lua_Heap_Large_Block) + size));
    if (!header) return nullptr;
    Link_Large(heap, header);
    return header + 1;
}

// Grows or shrinks a large block in place when the system can; null (the block
// unchanged) when it has no memory.
void* Large_Realloc(Lua_Heap& heap, void* block, size_t size) {
    Lua_Heap_Large_Block* header = static_cast<Lua_Heap_Large_Block*>(block) - 1;
    Unlink_Large(heap, header);
    auto* moved = static_cast<Lua_Heap_Large_Block*>(std::realloc(header, sizeof(Lua_Heap_Large_Block) + size));
    Link_Large(heap, moved ? moved : header);
    return moved ? moved + 1 : nullptr;
}

void Large_Free(Lua_Heap& heap, void* block) {
    Lua_Heap_Large_Block* header = static_cast<Lua_Heap_Large_Block*>(block) - 1;
    Unlink_Large(heap, header);
    std::free(header);
}

void* Heap_Alloc(Lua_Heap& heap, size_t size) {
    const int c = Size_Class(size);
    return c >= 0 ? Small_Alloc(heap, c) : Large_Alloc(heap, size);
}

void Heap_Free(Lua_Heap& heap, void* block, size_t size) {
    const int c = Size_Class(size);
    if (c >= 0) Small_Free(heap, block, c);
    else Large_Free(heap, block);
}

}  // namespace

void Lua_Heap_Release(Lua_Heap& heap) {
    while (Lua_Heap_Chunk* chunk = heap.chunks) {
        heap.chunks = chunk->next;
        Release_Chunk(chunk);
    }
    while (Lua_Heap_Large_Block* header = heap.large_blocks) {
        heap.large_blocks = header->next;
        std::free(header);
    }
    memset(heap.free_lists, 0, sizeof(heap.free_lists));
}

namespace {

void Budget_Hook(lua_State* L, lua_Debug*);

Lua_Heap& Heap_Of(lua_State* L) {
    void* user = nullptr;
    lua_getallocf(L, &user);
    return *static_cast<Lua_Heap*>(user);
}

// Whether the run has used more processor time than its budget. The thread's
// processor time is slow to read and never runs ahead of the wall clock: it is
// read only once the wall clock says the budget may be spent, and then not
// again before the rest of the budget could be.
bool Over_Time(Lua_Heap& heap) {
    const double now = Clock_Now_Seconds();
    if (now < heap.next_time_check_at) return false;
    const double used = Clock_Thread_Seconds() - heap.started_at;
    if (used > heap.time_limit_seconds) return true;
    heap.next_time_check_at = now + (heap.time_limit_seconds - used);
    return false;
}

void Enforce_Budget(lua_State* L, Lua_Heap& heap) {
    if (heap.budget_state == LUA_WITHIN_BUDGET) {
        if (heap.instructions_run > heap.instruction_limit) heap.budget_state = LUA_OVER_INSTRUCTIONS;
        else if (Over_Time(heap)) heap.budget_state = LUA_OVER_TIME;
        else return;
    }
    // Over budget for good: this thread now stops at its next instruction
    // whatever catches this error (a coroutine made earlier gets here at its own
    // next check), so no chain of pcalls outlives the budget.
    lua_sethook(L, Budget_Hook, LUA_MASKCOUNT, 1);
    if (heap.budget_state == LUA_OVER_INSTRUCTIONS)
        luaL_error(L, "script stopped after %d million instructions", int(heap.instruction_limit / 1000000));
    luaL_error(L, "script stopped after %f s, its time budget", heap.time_limit_seconds);
}

void Budget_Hook(lua_State* L, lua_Debug*) {
    Lua_Heap& heap = Heap_Of(L);
    heap.instructions_run += HOOK_INTERVAL;
    Enforce_Budget(L, heap);
}

int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    Log_Message("Lua_State_Owner: unprotected Lua error: %s", message ? message : "(no message)");
    return 0;  // Lua aborts the process after this
}

}  // namespace

void* Lua_Heap_Alloc(void* user, void* block, size_t old_size, size_t new_size) {
    Lua_Heap& heap = *static_cast<Lua_Heap*>(user);
    if (!block) old_size = 0;  // then old_size is a type tag, not a size
    if (new_size == 0) {
        if (block && !heap.closing) {
            Heap_Free(heap, block, old_size);
            heap.bytes_in_use -= int64_t(old_size);
        }
        return nullptr;
    }
    const int64_t grown = int64_t(new_size) - int64_t(old_size);
    if (grown > 0 && heap.bytes_in_use + grown > heap.byte_limit) return nullptr;
    void* result = block;
    const int old_class = Size_Class(old_size), new_class = Size_Class(new_size);
    if (block && old_class < 0 && new_class < 0) {
        result = Large_Realloc(heap, block, new_size);
        if (!result) {
            if (grown > 0) return nullptr;
            result = block;  // a shrink the system refused: the old block serves
        }
    } else if (!block || old_class != new_class) {
        result = Heap_Alloc(heap, new_size);
        if (result) {
            if (block) {
                memcpy(result, block, old_size < new_size ? old_size : new_size);
                Heap_Free(heap, block, old_size);
            }
        } else if (grown > 0) {
            return nullptr;
        } else if (old_class >= 0 || new_class < 0) {
            // Lua takes a shrink as certain: the old block serves. A later free with
            // the smaller size files it under a smaller class or as large, as before.
            result = block;
        } else {
            // A large block would later be freed as a small one; only a system
            // without memory gets here.
            Log_Message("Lua_Heap: the system is out of memory.");
            std::abort();
        }
    }
    heap.bytes_in_use += grown;
    if (heap.bytes_in_use > heap.peak_bytes) heap.peak_bytes = heap.bytes_in_use;
    return result;
}

void Lua_Check_Budget(lua_State* L) {
    void* user = nullptr;
    if (!L || lua_getallocf(L, &user) != Lua_Heap_Alloc || !user) return;
    Enforce_Budget(L, *static_cast<Lua_Heap*>(user));
}

Lua_State_Owner::Lua_State_Owner(int64_t byte_limit, int64_t instruction_limit, double time_limit_seconds)
    : heap(new Lua_Heap) {
    heap->byte_limit = byte_limit;
    heap->instruction_limit = instruction_limit;
    heap->time_limit_seconds = time_limit_seconds;
    heap->started_at = Clock_Thread_Seconds();
    heap->next_time_check_at = Clock_Now_Seconds() + time_limit_seconds;
    state = lua_newstate(Lua_Heap_Alloc, heap);
    if (!state) {
        Log_Message("Lua_State_Owner: no memory for a Lua state.");
        return;
    }
    lua_atpanic(state, Panic);
    lua_sethook(state, Budget_Hook, LUA_MASKCOUNT, HOOK_INTERVAL);
}

Lua_State_Owner::~Lua_State_Owner() {
    Close();
    delete heap;
}

void Lua_State_Owner::Close() {
    if (state) {
        heap->closing = true;
        lua_close(state);
        state = nullptr;
    }
    Lua_Heap_Release(*heap);
}
