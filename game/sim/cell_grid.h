#pragma once
// A grid of one record per cell (or per corner point), row by row: element
// (x, y) is element x + width * y. The level generators pass these between
// their steps; the level keeps its heights, cells and tile stacks in them.
// Sized when a level is made; nothing in a simulation step resizes one.
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
struct Cell_Grid {
    std::vector<T> cells;
    int32_t width = 0;
    int32_t height = 0;

    Cell_Grid() = default;
    // A negative or zero side gives an empty grid.
    Cell_Grid(int32_t w, int32_t h, const T& fill) { Resize(w, h, fill); }

    // Every element `fill`; a negative or zero side gives an empty grid.
    void Resize(int32_t new_width, int32_t new_height, const T& fill) {
        const bool some = new_width > 0 && new_height > 0;
        width = some ? new_width : 0;
        height = some ? new_height : 0;
        cells.assign(size_t(width) * size_t(height), fill);
    }
    bool Empty() const { return cells.empty(); }
    int32_t Count() const { return int32_t(cells.size()); }
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool Contains(int32_t x, int32_t y) const { return Inside(x, y); }
    bool Same_Size(int32_t w, int32_t h) const { return width == w && height == h; }
    T& At(int32_t x, int32_t y) { return cells[size_t(x) + size_t(width) * size_t(y)]; }
    const T& At(int32_t x, int32_t y) const { return cells[size_t(x) + size_t(width) * size_t(y)]; }
    T* Data() { return cells.data(); }
    const T* Data() const { return cells.data(); }
};
