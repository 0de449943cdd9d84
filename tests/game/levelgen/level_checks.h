#pragma once
// Checks the generation tests and benchmarks share: a byte hash, the steepest step between
// neighbouring corners, the cells reachable from a start, and heights set the
// slow way (a copy of the grid per step) to hold the in-place form against.
#include "game/levelgen/elevation.h"

#include <cstdlib>
#include <vector>

// 64-bit FNV-1a over the bytes handed to it, for determinism checks.
struct Fnv_Hash {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Bytes(&v, sizeof(v));
    }
    template <typename T>
    void Grid(const Cell_Grid<T>& grid) {
        Bytes(&grid.width, sizeof(grid.width));
        Bytes(&grid.height, sizeof(grid.height));
        Bytes(grid.cells.data(), grid.cells.size() * sizeof(T));
    }
};

inline int32_t Steepest_Step(const Corner_Heights& h) {
    int32_t steepest = 0;
    for (int32_t y = 0; y < h.height; ++y)
        for (int32_t x = 0; x < h.width; ++x) {
            if (x + 1 < h.width) steepest = std::max(steepest, std::abs(h.At(x, y) - h.At(x + 1, y)));
            if (y + 1 < h.height) steepest = std::max(steepest, std::abs(h.At(x, y) - h.At(x, y + 1)));
        }
    return steepest;
}

// 1 on the cells reachable from `start` over non-zero cells of `open`, 4-neighbours.
template <typename T>
Cell_Grid<uint8_t> Reached_From(const Cell_Grid<T>& open, glm::ivec2 start) {
    Cell_Grid<uint8_t> reached(open.width, open.height, 0);
    std::vector<glm::ivec2> work;
    if (open.Inside(start.x, start.y) && open.At(start.x, start.y)) {
        reached.At(start.x, start.y) = 1;
        work.push_back(start);
    }
    while (!work.empty()) {
        const glm::ivec2 c = work.back();
        work.pop_back();
        const glm::ivec2 sides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const glm::ivec2& d : sides) {
            const glm::ivec2 n = c + d;
            if (open.Inside(n.x, n.y) && open.At(n.x, n.y) && !reached.At(n.x, n.y)) {
                reached.At(n.x, n.y) = 1;
                work.push_back(n);
            }
        }
    }
    return reached;
}

inline void Set_Corner_Height_By_Copies(Corner_Heights& heights, const Corner_Bits& forbidden, glm::ivec2 corner,
                                        int32_t target, Corner_Changes& work) {
    while (heights.At(corner.x, corner.y) != target) {
        Corner_Heights copy = heights;
        const int32_t delta = copy.At(corner.x, corner.y) < target ? 1 : -1;
        Flood_Fill_Corner_Step(copy, corner, delta, nullptr, work);
        bool refused = work.count == 0;
        for (int32_t i = 0; i < work.count && !refused; ++i) refused = forbidden.Get(work.Corner(i).x, work.Corner(i).y);
        if (refused) return;
        heights = copy;
    }
}
