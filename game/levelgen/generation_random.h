#pragma once
// The random streams of level generation. Every generator and step draws from
// a Random_Generator started from the level seed, so a seed always gives the
// same level; these helpers fix how a seed becomes a stream and how ranges are
// drawn, for every generator alike.
#include "engine/core/random.h"

#include <cstdint>

// State {low word = seed, high word = 0}; a seed of 0 starts from 42389656.
inline Random_Generator Make_Level_Stream(int32_t seed) { return Random_Generator(uint32_t(seed)); }

// The smaller bound plus a draw below (difference + 1): one step, bounds in
// either order, both included.
inline int32_t Next_In_Range(Random_Generator& stream, int32_t a, int32_t b) {
    const int32_t lo = a < b ? a : b;
    const uint32_t span = uint32_t(int64_t(a < b ? b : a) - lo) + 1u;
    return int32_t(int64_t(lo) + int64_t(span ? stream.Next_Below(span) : stream.Next()));
}
