#pragma once
// The determinism hash of a simulation: two runs of one seed must give the same
// value. It covers the frame output (lists that several tasks append to at once
// are hashed as multisets, since their order depends on thread timing) and every
// component storage (records in storage order, with their handles).
#include <cstddef>
#include <cstdint>

class Component_Manager;
struct Simulator_Frame_Output;

enum : uint64_t { SIM_HASH_SEED = 0xCBF29CE484222325ull };

inline uint64_t Hash_Bytes(uint64_t hash, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

uint64_t Hash_Frame_Output(const Simulator_Frame_Output& output, uint64_t hash = SIM_HASH_SEED);
uint64_t Hash_Storages(const Component_Manager& components, uint64_t hash = SIM_HASH_SEED);
