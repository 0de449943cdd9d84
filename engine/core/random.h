#pragma once
// The game's seeded generator and its fixed table of random values. Generation and
// simulation draw only from these, so the same seed gives the same game everywhere.
#include <cstdint>

#include <glm/vec2.hpp>

struct Random_Generator {
    uint64_t state;

    static constexpr uint64_t ZERO_SEED_STATE = 0x286D098u;  // 42389656

    explicit Random_Generator(uint32_t seed = 0) : state(seed ? seed : ZERO_SEED_STATE) {}

    // One step: xorshift, then the product becomes the state; returns its low 32 bits.
    uint32_t Next() {
        uint64_t x = state;
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        state = x * 0x2545F4914F6CDD1Dull;
        return uint32_t(state);
    }
    // [0, 1]; exactly 1.0 for outputs of 0xFFFFFF80 and above (float rounding).
    float Next_Float() { return float(Next()) * 2.3283064365386963e-10f; }
    float Range(float a, float b) {
        const float lo = a < b ? a : b, hi = a < b ? b : a;
        return lo + (hi - lo) * Next_Float();
    }
    // Always one step, so a caller's sequence does not depend on n; an empty range
    // (n == 0) answers 0 instead of dividing by zero.
    uint32_t Next_Below(uint32_t n) {
        const uint32_t output = Next();
        return n ? output % n : 0u;
    }
    // Seed for a generator owned by something this generator's owner makes.
    Random_Generator Make_Child() { return Random_Generator(Next()); }
};

enum { RANDOM_TABLE_SIZE = 8192 };

// 8192 fixed values spread uniformly over (0, 1); read-only, any thread.
struct Random_Table_View {
    const float* values;
    int count;
};
Random_Table_View Get_Random_Table();

// Points in the unit disc taken from the random table, handed out cyclically.
class Random_Disc_Points {
public:
    Random_Disc_Points(unsigned count, int32_t start);
    ~Random_Disc_Points();
    Random_Disc_Points(const Random_Disc_Points&) = delete;
    Random_Disc_Points& operator=(const Random_Disc_Points&) = delete;

    glm::vec2 Next_Direction();
    unsigned Count() const { return count; }
    const glm::vec2& Point(unsigned i) const { return points[i]; }

private:
    glm::vec2* points;
    unsigned count;
    int32_t cursor;
};
