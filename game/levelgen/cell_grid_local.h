#pragma once
// The row-major level grid the generation steps pass between them: cell (x, y)
// is element y * width + x. Kept here until the generated-level records move
// into game/sim; then this file becomes that one.
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
struct Cell_Grid {
    std::vector<T> cells;
    int32_t width = 0;
    int32_t height = 0;

    Cell_Grid() = default;
    // A negative size gives an empty grid.
    Cell_Grid(int32_t w, int32_t h, const T& fill)
        : cells(w > 0 && h > 0 ? size_t(w) * size_t(h) : 0, fill), width(w > 0 && h > 0 ? w : 0),
          height(w > 0 && h > 0 ? h : 0) {}

    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    T& At(int32_t x, int32_t y) { return cells[size_t(y) * size_t(width) + size_t(x)]; }
    const T& At(int32_t x, int32_t y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};
