#pragma once
// A 32-bit Mersenne Twister and the shuffle the dungeon rooms and the map
// spawners are placed with. The library shuffles and distributions differ from
// one standard library to the next; this draw rule is fixed, so a seed lays out
// the same level on every build.
#include <cstdint>
#include <utility>

struct Mt19937 {
    enum { STATE_WORDS = 624 };
    uint32_t state[STATE_WORDS];
    int32_t index = STATE_WORDS;

    explicit Mt19937(uint32_t seed = 5489u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t Next();
};

// Uniform in 0 .. k - 1 (k > 0): takes outputs r until r / k < 0xFFFFFFFF / k,
// or at once when 2^32 is a multiple of k, and answers r % k.
uint32_t Mt19937_Below(Mt19937& generator, uint32_t k);

// For i = 1 .. n - 1: j uniform in 0 .. i, swap items i and j when they differ.
template <typename T>
void Mt19937_Shuffle(T* items, int32_t count, Mt19937& generator) {
    for (int32_t i = 1; i < count; ++i) {
        const int32_t j = int32_t(Mt19937_Below(generator, uint32_t(i) + 1u));
        if (j != i) std::swap(items[i], items[j]);
    }
}
