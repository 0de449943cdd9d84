#pragma once
// The plain way to find what is near: a uniform grid of ids over the level,
// rebuilt whole each step (a counting pass, then a filling pass into one
// array). The lighting benchmarks hold the game's lighting against it. Fixed
// capacities; nothing is allocated after construction.
#include <algorithm>
#include <cmath>
#include <cstdint>

template <int32_t SIDE, int32_t CAPACITY>
class Uniform_Id_Grid {
public:
    explicit Uniform_Id_Grid(float cell_size) : cell(cell_size) {}

    int32_t Cell(float v) const { return std::clamp(int32_t(std::floor(v / cell)), 0, SIDE - 1); }

    // Files entries 0 to count - 1: `cells_of(i, range)` fills the entry's cell
    // range {x0, y0, x1, y1} (ends included) from its position, or answers false
    // to leave the entry out. False when the entries overflow the capacity: the
    // grid then misses some.
    template <typename Cells_Of>
    bool Build(int32_t count, const Cells_Of& cells_of) {
        std::fill(starts, starts + SIDE * SIDE + 1, 0);
        int32_t range[4];
        for (int32_t i = 0; i < count; ++i) {
            if (!cells_of(i, range)) continue;
            for (int32_t y = range[1]; y <= range[3]; ++y)
                for (int32_t x = range[0]; x <= range[2]; ++x) ++starts[y * SIDE + x + 1];
        }
        for (int32_t c = 0; c < SIDE * SIDE; ++c) starts[c + 1] += starts[c];
        std::copy(starts, starts + SIDE * SIDE, next);
        bool fits = true;
        for (int32_t i = 0; i < count; ++i) {
            if (!cells_of(i, range)) continue;
            for (int32_t y = range[1]; y <= range[3]; ++y)
                for (int32_t x = range[0]; x <= range[2]; ++x) {
                    int32_t& at = next[y * SIDE + x];
                    if (at < CAPACITY) ids[at] = uint16_t(i);
                    fits &= at < CAPACITY;
                    ++at;
                }
        }
        return fits;
    }

    // The cell range a box about `x`, `y` of half-size `r` covers.
    void Box_Cells(float x, float y, float r, int32_t range[4]) const {
        range[0] = Cell(x - r);
        range[1] = Cell(y - r);
        range[2] = Cell(x + r);
        range[3] = Cell(y + r);
    }

    // Every id filed in the cells of the range (ends included).
    template <typename Visit>
    void Visit_Cells(const int32_t range[4], const Visit& visit) const {
        for (int32_t y = range[1]; y <= range[3]; ++y)
            for (int32_t x = range[0]; x <= range[2]; ++x) {
                const int32_t c = y * SIDE + x;
                for (int32_t k = starts[c]; k < std::min(starts[c + 1], int32_t(CAPACITY)); ++k) visit(ids[k]);
            }
    }

private:
    float cell;
    int32_t starts[SIDE * SIDE + 1];
    int32_t next[SIDE * SIDE];
    uint16_t ids[CAPACITY];
};
