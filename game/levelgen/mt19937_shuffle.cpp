/*
 * Seed spreads one seed over the 624 state words and marks them all spent, so the first Next
 * regenerates the whole state. Next then tempers one word per call, and Mt19937_Below turns
 * outputs into an even choice below k.
 */
#include "game/levelgen/mt19937_shuffle.h"

void Mt19937::Seed(uint32_t seed) {
    state[0] = seed;
    for (uint32_t i = 1; i < STATE_WORDS; ++i) state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
    index = STATE_WORDS;
}

uint32_t Mt19937::Next() {
    if (index >= STATE_WORDS) {
        for (int32_t i = 0; i < STATE_WORDS; ++i) {
            const uint32_t y = (state[i] & 0x80000000u) | (state[(i + 1) % STATE_WORDS] & 0x7FFFFFFFu);
            state[i] = state[(i + 397) % STATE_WORDS] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        index = 0;
    }
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t Mt19937_Below(Mt19937& generator, uint32_t k) {
    const uint32_t limit = 0xFFFFFFFFu / k;
    const bool exact = 0xFFFFFFFFu % k == k - 1u;
    for (;;) {
        const uint32_t r = generator.Next();
        // Only the top sliver of outputs is redrawn: for k = 3, limit is 1431655765, so r =
        // 0xFFFFFFFF alone is redrawn.
        if (exact || r / k < limit) return r % k;
    }
}
