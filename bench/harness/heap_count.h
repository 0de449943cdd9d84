#pragma once
// Heap calls of the whole process, by any thread, for the benchmarks and the
// harness's checks. malloc, calloc, realloc, reallocarray and the aligned forms
// are counted where the C library's are replaced (operator new takes its memory
// from malloc, so it counts too): the physics engine's pools, the Lua heap,
// imgui and the GL driver's client side are seen as well as our own code.
//
// Under a sanitizer, whose allocator must stay the process's own, only
// operator new and delete are counted (Heap_Count_Sees_Malloc() is false).
#include <cstdint>

// Blocks handed out: every allocating call, a realloc that moves or grows a
// block included (it gives one block back and takes another).
uint64_t Heap_Allocation_Count();
// Blocks given back: free of a non-null pointer, a realloc of a non-null
// pointer (to any size, 0 included).
uint64_t Heap_Free_Count();
// Whether the malloc family is counted, or operator new alone.
bool Heap_Count_Sees_Malloc();
