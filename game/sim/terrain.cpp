/*
 * Builds and queries a ground height field where each cell of a corner-height grid is cut into two
 * triangles, and picks the image tiles each cell is drawn with. Terrain_Build_Cells turns the
 * corner heights into cells with a split diagonal, a shape index into the lazily built
 * Tile_Shape_Table, per-triangle plane heights and dry corners; the height queries read only those
 * cells, so heights changed by Raise_Corner reach them only after the cells marked in its cell
 * mask are rebuilt. Tile stacks are filled by Terrain_Pick_Tile_Stack and then Add_Shore_Tiles,
 * and read back through the pixel visitor functions.
 */
#include "game/sim/terrain.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/sim/repeat_log.h"
#include "game/sim/terrain_tile_set.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Indexed [diagonal][triangle] with fields as described by Terrain_Triangle_Row;
// Build_Terrain_Cell, Triangle_Height and Build_Shape_Table all read the same row, so the triangle
// a point falls in and the plane used for it always agree.
const Terrain_Triangle_Row TERRAIN_TRIANGLE_TABLE[2][2] = {
    {{{0, 1, 2}, {1, 2}, 0, 3}, {{2, 1, 3}, {2, 1}, 3, 0}},
    {{{0, 1, 3}, {3, 0}, 1, 2}, {{0, 3, 2}, {0, 3}, 2, 1}},
};

// Pattern i becomes shape i, and its position fixes the shape index stored in each cell and the
// row of Tile_Shape_Table::triangles.
const uint8_t TERRAIN_SHAPE_PATTERNS[TERRAIN_SHAPE_COUNT][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 0, 0}, {1, 0, 1, 0},
    {1, 0, 0, 1}, {0, 1, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}, {1, 1, 0, 1}, {1, 0, 1, 1},
    {0, 1, 1, 1}, {2, 1, 1, 0}, {1, 2, 0, 1}, {0, 1, 1, 2}, {1, 0, 2, 1},
};

namespace {

constexpr float INV_SQRT_2 = 0.70710677f;

// The cell is cut along 0-3 when corners 0 and 3 match and 1-2 would not give
// the better fold.
int32_t Split_Diagonal(int32_t c0, int32_t c1, int32_t c2, int32_t c3) {
    // Examples: corners 1,0,0,1 give 0 (corners 0 and 3 match, but 1 and 2 also match and lie
    // below them), while 0,1,1,0 give 1.
    return c3 == c0 && (c1 != c2 || c1 >= c0) ? 1 : 0;
}

// Counters shared by every query in the program; Terrain_Get_Query_Faults reads the first two.
Repeat_Log empty_grid_log;
Repeat_Log non_finite_log;
Repeat_Log off_grid_corner_log;

// A point clamped into the grid, its cell and the fractions inside it; false for
// an empty grid or a point that is not finite (logged now and then).
bool Locate(const Terrain_Cell_Grid& cells, glm::vec2 point, const char* caller, int32_t* x, int32_t* y, float* fx,
            float* fy) {
    if (cells.Empty()) {
        if (empty_grid_log.Report())
            Log_Message("%s: the level has no ground; height 0 (%u such queries)", caller, empty_grid_log.Count());
        return false;
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        if (non_finite_log.Report())
            Log_Message("%s: point (%g, %g) is not a place; height 0 (%u such points)", caller, double(point.x),
                        double(point.y), non_finite_log.Count());
        return false;
    }
    // Clamping just under the width keeps the cell index at most width-1, e.g. x 10 on a 10-wide
    // grid becomes 9.999, cell 9, fx about 0.999; negative x lands in cell 0 with fx 0, and the
    // min below guards against float rounding.
    const float px = std::clamp(point.x, 0.0f, float(cells.width) - 0.001f);
    const float py = std::clamp(point.y, 0.0f, float(cells.height) - 0.001f);
    *x = std::min(int32_t(px), cells.width - 1);
    *y = std::min(int32_t(py), cells.height - 1);
    *fx = px - float(*x);
    *fy = py - float(*y);
    return true;
}

int32_t Triangle_At(const Terrain_Cell& cell, float fx, float fy) {
    // With the 0-3 cut, triangle 1 holds the points with fx < fy.
    if (cell.flags & TERRAIN_CELL_SPLIT_0_3) return (fx - fy) * INV_SQRT_2 < 0.0f ? 1 : 0;
    // With the 1-2 cut, this compares fx + fy against 1 with both sides scaled alike; triangle 1
    // is the half at and beyond the diagonal.
    return (fx + fy) * INV_SQRT_2 >= INV_SQRT_2 ? 1 : 0;
}

// The plane of the triangle: the cell's four heights with the one outside the
// triangle replaced by the plane's height there, blended bilinearly.
float Triangle_Height(const Terrain_Cell& cell, int32_t triangle, float fx, float fy) {
    float h[4] = {cell.corner_heights[0], cell.corner_heights[1], cell.corner_heights[2], cell.corner_heights[3]};
    // The replaced value makes h0 + h3 equal h1 + h2, so the bilinear twist term vanishes and the
    // blend below is exactly the triangle's plane, also at the diagonal where both triangles meet.
    h[Terrain_Corner_Table_Row(cell.flags & TERRAIN_CELL_SPLIT_0_3, triangle).fourth] = cell.opposite_heights[triangle];
    const float a = h[0] + (h[1] - h[0]) * fx;
    const float b = h[2] + (h[3] - h[2]) * fx;
    return a + (b - a) * fy;
}

Tile_Shape_Table Build_Shape_Table() {
    Tile_Shape_Table table;
    // Any code no pattern claims keeps shape 0, which is the flat pattern.
    std::fill(std::begin(table.lookup), std::end(table.lookup), uint8_t(0));
    for (auto& shape : table.triangles)
        for (auto& triangle : shape) triangle = {glm::vec3(-1.0f), -1.0f};
    const float step = tile_geometry__height_stepping;
    for (int32_t i = 0; i < TERRAIN_SHAPE_COUNT; ++i) {
        const uint8_t* r = TERRAIN_SHAPE_PATTERNS[i];
        // Example: pattern {0,1,1,2} gives code 0 + 3 + 9 + 54 = 66.
        table.lookup[r[0] + 3 * r[1] + 9 * r[2] + 27 * r[3]] = uint8_t(i);
        const glm::vec3 corners[4] = {{0.0f, 0.0f, float(r[0]) * step},
                                      {1.0f, 0.0f, float(r[1]) * step},
                                      {0.0f, 1.0f, float(r[2]) * step},
                                      {1.0f, 1.0f, float(r[3]) * step}};
        const int32_t diagonal = Split_Diagonal(r[0], r[1], r[2], r[3]);
        for (int32_t t = 0; t < 2; ++t) {
            const Terrain_Triangle_Row& row = TERRAIN_TRIANGLE_TABLE[diagonal][t];
            const glm::vec3 a = corners[row.triangle[0]], b = corners[row.triangle[1]], c = corners[row.triangle[2]];
            // Corners sit at unit x and y with z in height steps, so the normal's tilt follows the
            // step size read above.
            const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
            // acos of the normal's z is the triangle's angle from the horizontal; the clamp keeps
            // rounding just past 1 from producing NaN.
            table.triangles[i][t] = {normal, std::acos(std::clamp(normal.z, -1.0f, 1.0f))};
        }
    }
    return table;
}

}  // namespace

const Tile_Shape_Table& Tile_Shape_Table::Get() {
    // A function-local static is initialised once, and C++ makes that first initialisation
    // thread-safe.
    static const Tile_Shape_Table table = Build_Shape_Table();
    return table;
}

const Terrain_Triangle_Row& Terrain_Corner_Table_Row(int32_t diagonal, int32_t triangle) {
    // Masking with 1 keeps any integer inside the 2x2 table.
    return TERRAIN_TRIANGLE_TABLE[diagonal & 1][triangle & 1];
}

bool Build_Terrain_Cell(int8_t c0, int8_t c1, int8_t c2, int8_t c3, int32_t x, int32_t y, float height_step,
                        Terrain_Cell* cell) {
    const int32_t c[4] = {c0, c1, c2, c3};
    const int32_t diagonal = Split_Diagonal(c0, c1, c2, c3);
    const bool flat = c0 == c1 && c1 == c2 && c2 == c3;
    *cell = Terrain_Cell{};
    cell->origin_x = float(x);
    cell->origin_y = float(y);
    for (int32_t k = 0; k < 4; ++k) cell->corner_heights[k] = float(c[k]) * height_step;
    // The diagonal, 0 or 1, is stored as the flags' low bit, which Triangle_At and Triangle_Height
    // test as the split.
    cell->flags = uint8_t(diagonal | (flat ? TERRAIN_CELL_FLAT : 0));

    // The shape code uses heights relative to the lowest corner, so a cell's shape does not depend
    // on its absolute height.
    const int32_t lowest = std::min(std::min(c0, c1), std::min(c2, c3));
    bool known = true;
    int32_t code = 0, weight = 1;
    for (int32_t k = 0; k < 4; ++k, weight *= 3) {
        const int32_t above = c[k] - lowest;
        // Example: corners 3,4,4,5 give offsets 0,1,1,2 and code 66, a known shape; a corner 3
        // steps above the lowest makes the code meaningless and the shape falls back to 0.
        if (above > 2) known = false;
        code += above * weight;
    }
    cell->shape = known ? Tile_Shape_Table::Get().lookup[code] : 0;

    for (int32_t t = 0; t < 2; ++t) {
        const Terrain_Triangle_Row& row = TERRAIN_TRIANGLE_TABLE[diagonal][t];
        // The sum of the diagonal's corners minus the third corner completes the parallelogram:
        // diagonal corners at 2 and 4 with the third at 1 give 5, the plane's height at the fourth
        // corner.
        cell->opposite_heights[t] =
            cell->corner_heights[row.diagonal[0]] + cell->corner_heights[row.diagonal[1]] - cell->corner_heights[row.third];
    }
    // Corners at or above 0 are dry; Add_Shore_Tiles derives its wet mask from these bits.
    for (int32_t k = 0; k < 4; ++k)
        if (c[k] >= 0) cell->dry_corners |= uint8_t(1u << k);
    return known;
}

void Terrain_Build_Cells(const Corner_Height_Grid& heights, const Cell_Mask* mask, Terrain_Cell_Grid& cells) {
    // A grid of W x H corners has (W-1) x (H-1) cells; fewer than 2 corners either way leaves
    // nothing to build.
    const int32_t width = heights.width - 1, height = heights.height - 1;
    if (width <= 0 || height <= 0) return;
    if (!cells.Same_Size(width, height)) {
        Log_Message("Terrain_Build_Cells: %dx%d cells do not fit %dx%d corners; left as they were", int(cells.width),
                    int(cells.height), int(heights.width), int(heights.height));
        return;
    }
    const float step = tile_geometry__height_stepping;
    int32_t unshaped = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // x |= 31 moves x to the last index of its 32-wide block, so the loop's ++x resumes at
            // the next block, e.g. 40 becomes 63, then 64.
            if (mask && !mask->Test(x, y)) {
                // Steps over the rest of an empty word; most steps change no cell.
                if (mask->Bits_From(x, y) == 0) x |= 31;
                continue;
            }
            const bool known = Build_Terrain_Cell(heights.At(x, y), heights.At(x + 1, y), heights.At(x, y + 1),
                                                  heights.At(x + 1, y + 1), x, y, step, &cells.At(x, y));
            // Unshaped cells are still built and used; only the count is gathered for one log line
            // per rebuild.
            unshaped += !known;
        }
    }
    if (unshaped)
        Log_Message("Terrain_Build_Cells: %d cells have corners more than two steps apart; their slopes are taken as flat",
                    int(unshaped));
}

Terrain_Query_Faults Terrain_Get_Query_Faults() { return {empty_grid_log.Count(), non_finite_log.Count()}; }

float Terrain_Get_Height(const Terrain_Cell_Grid& cells, glm::vec2 point) {
    int32_t x, y;
    float fx, fy;
    if (!Locate(cells, point, "Terrain_Get_Height", &x, &y, &fx, &fy)) return 0.0f;
    const Terrain_Cell& cell = cells.At(x, y);
    // A flat cell has four equal corners, so corner 0 is the answer and no triangle is needed.
    if (cell.flags & TERRAIN_CELL_FLAT) return cell.corner_heights[0];
    return Triangle_Height(cell, Triangle_At(cell, fx, fy), fx, fy);
}

float Terrain_Sample(const Terrain_Cell_Grid& cells, glm::vec2 point, float* height, float* slope, glm::vec3* normal) {
    float h = 0.0f, s = 0.0f;
    glm::vec3 n(0.0f, 0.0f, 1.0f);
    int32_t x, y;
    float fx, fy;
    if (Locate(cells, point, "Terrain_Sample", &x, &y, &fx, &fy)) {
        const Terrain_Cell& cell = cells.At(x, y);
        // Flat cells keep slope 0 and the straight-up normal set above rather than a table lookup.
        if (cell.flags & TERRAIN_CELL_FLAT) {
            h = cell.corner_heights[0];
        } else {
            const int32_t triangle = Triangle_At(cell, fx, fy);
            h = Triangle_Height(cell, triangle, fx, fy);
            // A shape index beyond the table, which Build_Terrain_Cell never writes, falls back to
            // shape 0.
            const Tile_Shape_Table::Triangle& record =
                Tile_Shape_Table::Get().triangles[cell.shape < TERRAIN_SHAPE_COUNT ? cell.shape : 0][triangle];
            s = record.slope;
            n = record.normal;
        }
    }
    if (height) *height = h;
    if (slope) *slope = s;
    if (normal) *normal = n;
    return h;
}

glm::vec3 Terrain_Get_Triangle_Normal(const Terrain_Cell& cell, int32_t triangle) {
    return Tile_Shape_Table::Get().triangles[cell.shape < TERRAIN_SHAPE_COUNT ? cell.shape : 0][triangle & 1].normal;
}

bool Apply_Corner_Delta(Corner_Height_Grid& heights, Cell_Mask* cell_mask, Corner_Mask* corner_mask, int32_t x,
                        int32_t y, int32_t delta) {
    if (!heights.Contains(x, y)) {
        if (off_grid_corner_log.Report())
            Log_Message("Apply_Corner_Delta: corner (%d, %d) lies off the %dx%d corners; left alone (%u such changes)",
                        int(x), int(y), int(heights.width), int(heights.height), off_grid_corner_log.Count());
        return false;
    }
    int8_t& height = heights.At(x, y);
    // Returning false here means no change was made, so nothing is marked either.
    if ((delta < 0 && height == -128) || (delta > 0 && height == 127)) return false;
    // The clamp still saturates deltas larger than 1, e.g. 120 + 20 gives 127.
    height = int8_t(std::clamp(int32_t(height) + delta, -128, 127));
    if (cell_mask) {
        // A corner touches up to four cells; corners on the border touch fewer, e.g. corner (0, 0)
        // marks only cell (0, 0).
        for (int32_t cy = y - 1; cy <= y; ++cy)
            for (int32_t cx = x - 1; cx <= x; ++cx)
                if (cx >= 0 && cy >= 0 && cx <= heights.width - 2 && cy <= heights.height - 2) cell_mask->Set(cx, cy);
    }
    if (corner_mask) corner_mask->Set(x, y);
    return true;
}

void Raise_Corner(Corner_Height_Grid& heights, Cell_Mask* cell_mask, Corner_Mask* corner_mask, int32_t x, int32_t y,
                  int32_t delta) {
    if (!heights.Contains(x, y)) {
        Apply_Corner_Delta(heights, cell_mask, corner_mask, x, y, delta);  // logs the stray corner
        return;
    }
    // Grids beyond this size skip the flood and change only the one corner.
    if (heights.width > CORNER_MASK_SIDE || heights.height > CORNER_MASK_SIDE) {
        Log_Message("Raise_Corner: %dx%d corners is more than a level holds; only (%d, %d) changes", int(heights.width),
                    int(heights.height), int(x), int(y));
        Apply_Corner_Delta(heights, cell_mask, corner_mask, x, y, delta);
        return;
    }
    // Each pending corner carries the height of the corner that pushed it, after that corner
    // changed.
    struct Pending {
        uint8_t x, y;
        int8_t reference;
    };
    Pending stack[RAISE_CORNER_STACK_CAPACITY];
    int32_t count = 0, dropped = 0;
    Corner_Mask visited;
    // Visited corners are never changed again, so they are not pushed at all:
    // the stack holds only corners that may still move.
    const auto push_neighbours = [&](int32_t cx, int32_t cy, int8_t reference) {
        const int32_t around[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& n : around) {
            // Corners already changed are never pushed again; each corner changes at most once per
            // call.
            if (!heights.Contains(n[0], n[1]) || visited.Test(n[0], n[1])) continue;
            // A full stack drops the neighbour instead of growing; the drops are counted for the
            // log at the end.
            if (count >= RAISE_CORNER_STACK_CAPACITY) {
                ++dropped;
                continue;
            }
            stack[count++] = {uint8_t(n[0]), uint8_t(n[1]), reference};
        }
    };
    // The first corner is marked visited even when saturation left it unchanged, and its
    // neighbours are still compared with its current height.
    Apply_Corner_Delta(heights, cell_mask, corner_mask, x, y, delta);
    visited.Set(x, y);
    push_neighbours(x, y, heights.At(x, y));
    while (count > 0) {
        const Pending entry = stack[--count];
        // The same corner can be pushed by two neighbours before it is popped, so the check is
        // repeated here.
        if (visited.Test(entry.x, entry.y)) continue;
        // Example: the corner went from 3 to 4; a neighbour at 2 differs by 2 and is raised to 3,
        // then compared with its own neighbours, while one at 3 or 5 stays.
        if (std::abs(int32_t(heights.At(entry.x, entry.y)) - int32_t(entry.reference)) < 2) continue;
        Apply_Corner_Delta(heights, cell_mask, corner_mask, entry.x, entry.y, delta);
        visited.Set(entry.x, entry.y);
        push_neighbours(entry.x, entry.y, heights.At(entry.x, entry.y));
    }
    if (dropped)
        Log_Message("Raise_Corner: %d corners around (%d, %d) found no room to follow; the ground there may keep a step",
                    int(dropped), int(x), int(y));
}

bool Raise_Corner_In_Range(Corner_Height_Grid& heights, Cell_Mask* cell_mask, Corner_Mask* corner_mask, int32_t x,
                           int32_t y, int32_t delta, int32_t lowest, int32_t highest) {
    if (!heights.Contains(x, y)) return false;
    const int32_t wanted = int32_t(heights.At(x, y)) + delta;
    // Example: height 5, delta 1 and highest 5 want 6, so nothing changes and false is returned.
    if (wanted < lowest || wanted > highest) return false;
    Raise_Corner(heights, cell_mask, corner_mask, x, y, delta);
    return true;
}

uint8_t Terrain_Corner_Type_Mask(const Terrain_Type_Grid& types, int32_t x, int32_t y, int32_t type) {
    // An empty grid has no cells to clamp to.
    if (types.Empty()) return 0;
    // Neighbour offset and the corners of the cell that a neighbour of the type covers.
    static const struct {
        int8_t dx, dy;
        uint8_t corners;
    } AROUND[9] = {
        {0, 0, 15}, {-1, -1, 1}, {-1, 1, 4}, {1, -1, 2}, {1, 1, 8}, {0, -1, 3}, {0, 1, 12}, {-1, 0, 5}, {1, 0, 10},
    };
    uint8_t mask = 0;
    for (const auto& n : AROUND) {
        // Clamping makes a border cell read itself in place of the missing neighbour, so only
        // neighbours inside the grid add corners.
        const int32_t nx = std::clamp(x + n.dx, 0, types.width - 1);
        const int32_t ny = std::clamp(y + n.dy, 0, types.height - 1);
        // Example: a left neighbour of the type adds 5, corners 0 and 2, the two it shares with
        // the cell.
        if (types.At(nx, ny) == type) mask |= n.corners;
    }
    return mask;
}

void Describe_Tile_Stack_Problems(uint32_t problems, char* text, size_t capacity) {
    static const char* const NAMES[4] = {"no tile for a terrain and its corners", "tile ids outside the tile set",
                                         "more than 8 tiles for a cell", "cells off the grid"};
    // Without room for the terminator nothing can be written, not even an empty string.
    if (capacity == 0) return;
    text[0] = 0;
    size_t used = 0;
    for (int32_t bit = 0; bit < 4; ++bit) {
        if (!(problems & (1u << bit))) continue;
        // Bits above 3 have no name and are ignored; e.g. 5 gives the first and third names joined
        // by "; ".
        const int written = std::snprintf(text + used, capacity - used, "%s%s", used ? "; " : "", NAMES[bit]);
        // snprintf always terminates the text; on truncation the partly written name stays and
        // later names are dropped.
        if (written < 0 || size_t(written) >= capacity - used) break;
        used += size_t(written);
    }
}

uint32_t Terrain_Pick_Tile_Stack(const Terrain_Tile_Set& set, const Terrain_Type_Grid& types, int32_t x, int32_t y,
                                 Random_Generator* random, Tile_Stack& stack, int32_t* missing) {
    // Cleared first, so every early return leaves an empty stack.
    stack.Clear();
    if (!types.Contains(x, y)) return TILE_PROBLEM_OFF_GRID;
    uint32_t problems = TILE_PROBLEM_NONE;
    // Types are tried from the top down, so higher types come first in the stack.
    for (int32_t type = TERRAIN_TILE_TYPE_TOP; type >= 0; --type) {
        const uint8_t mask = Terrain_Corner_Type_Mask(types, x, y, type);
        if (mask == 0) continue;
        const Terrain_Tile_Variants& variants = set.Get_Variants(type, mask);
        // A variant count above the array size is cut to the array, so the index below stays
        // inside tile_ids.
        const int32_t count = std::min<int32_t>(variants.count, TERRAIN_TILE_VARIANT_CAPACITY);
        if (count <= 0) {
            problems |= TILE_PROBLEM_NO_VARIANT;
            if (missing) ++*missing;
        } else {
            // The modulo picks a variant in [0, count); without a generator the result is the same
            // on every call.
            const int32_t tile = variants.tile_ids[random ? int32_t(random->Next() % uint32_t(count)) : 0];
            if (tile < 0 || tile >= set.Tile_Count()) {
                problems |= TILE_PROBLEM_BAD_TILE;
            } else if (!stack.Push(uint16_t(tile))) {
                problems |= TILE_PROBLEM_FULL;
                break;
            }
        }
        // A tile over the whole cell hides every lower type, so they are not looked at.
        if (mask == TERRAIN_TILE_FULL_MASK) break;
    }
    return problems;
}

namespace {
Repeat_Log bad_visit_tile_log;
}

int32_t Tile_Stack_Visit_UVs(const Terrain_Tile_Set& set, Tile_Pixel_Visitor& visitor, const Tile_Stack_Grid& stacks,
                             glm::vec2 point) {
    if (stacks.Empty() || !std::isfinite(point.x) || !std::isfinite(point.y)) return 0;
    // The same clamping as Locate: far points land on the border cells, with fractions just under
    // 1 at the far edge.
    const float px = std::clamp(point.x, 0.0f, float(stacks.width) - 0.001f);
    const float py = std::clamp(point.y, 0.0f, float(stacks.height) - 0.001f);
    const int32_t x = std::min(int32_t(px), stacks.width - 1), y = std::min(int32_t(py), stacks.height - 1);
    const float fx = px - float(x), fy = py - float(y);
    const Tile_Stack& stack = stacks.At(x, y);
    const float max_x = float(std::max(set.image_width - 1, 0)), max_y = float(std::max(set.image_height - 1, 0));
    const int32_t count = std::clamp<int32_t>(stack.count, 0, TILE_STACK_CAPACITY);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t tile = stack.tiles[i];
        if (tile >= set.Tile_Count()) {
            if (bad_visit_tile_log.Report())
                Log_Message("Tile_Stack_Visit_UVs: cell (%d, %d) holds tile %d of a set of %d; passed over (%u such tiles)",
                            int(x), int(y), int(tile), int(set.Tile_Count()), bad_visit_tile_log.Count());
            continue;
        }
        const Terrain_Tile_Uvs& uvs = set.tile_uvs[size_t(tile)];
        const glm::vec2 a = uvs.corners[0], b = uvs.corners[3];
        // The fractions run from the tile's corner 0 UV to its corner 3 UV; e.g. a from 0.25 to
        // 0.5 at fx 0.5 on a 256-wide image gives pixel x 96, clamped to the last pixel.
        const glm::vec2 pixel(std::clamp((a.x + (b.x - a.x) * fx) * float(set.image_width), 0.0f, max_x),
                              std::clamp((a.y + (b.y - a.y) * fy) * float(set.image_height), 0.0f, max_y));
        // Visits stop at the first non-zero result, so later tiles are not seen.
        if (const int32_t result = visitor.Visit(pixel)) return result;
    }
    return 0;
}

bool Tile_Stack_Visit_All(const Terrain_Tile_Set& set, Tile_Pixel_Visitor& visitor, const Tile_Stack_Grid& stacks,
                          glm::vec2 point) {
    return Tile_Stack_Visit_UVs(set, visitor, stacks, point) == 0;
}

bool Tile_Stack_Count_Around(const Terrain_Tile_Set& set, Tile_Pixel_Visitor& visitor, const Tile_Stack_Grid& stacks,
                             int32_t x, int32_t y, int32_t threshold) {
    if (!stacks.Contains(x, y)) return false;
    // The four points sit at 3/8 and 5/8 of the cell each way, inside it and away from its edges.
    static const float OFFSETS[4][2] = {{0.375f, 0.375f}, {0.375f, 0.625f}, {0.625f, 0.375f}, {0.625f, 0.625f}};
    int32_t clear = 0;
    for (const auto& offset : OFFSETS)
        clear += Tile_Stack_Visit_UVs(set, visitor, stacks, glm::vec2(float(x) + offset[0], float(y) + offset[1])) == 0;
    // A threshold of 0 is met by any cell on the grid; one above 4 is never met.
    return clear >= threshold;
}

int32_t Shore_Tile_For(uint8_t wet_mask, uint8_t shore_mask) {
    wet_mask &= 15;
    shore_mask &= 15;
    // By the shore corners of a dry cell; 0 adds nothing.
    static const int16_t DRY[16] = {-1, 258, 256, 257, 194, 226, 260, 195, 192, 259, 224, 196, 193, 227, 228, 225};
    static const int16_t ONE_WET[16] = {-1, 195, 196, -1, 227, -1, -1, -1, 228, -1, -1, -1, -1, -1, -1, -1};
    const int32_t wet_count = ((wet_mask >> 0) & 1) + ((wet_mask >> 1) & 1) + ((wet_mask >> 2) & 1) + ((wet_mask >> 3) & 1);
    // With no wet corner the shore mask alone picks the entry; a -1 entry means no tile.
    if (wet_count == 0) return DRY[shore_mask];
    // Example: wet mask 4 with shore mask 11 covers all four corners and gives 225; other single
    // wet corners go by ONE_WET.
    if (wet_count == 1) return (shore_mask | wet_mask) == 15 ? 225 : ONE_WET[wet_mask];
    return 225;
}

uint32_t Add_Shore_Tiles(const Corner_Height_Grid& heights, const Terrain_Cell_Grid& cells, Tile_Stack_Grid& stacks) {
    // Heights need one more corner than stacks each way and cells must match the stacks; on a
    // mismatch nothing is appended.
    if (!heights.Same_Size(stacks.width + 1, stacks.height + 1) || !cells.Same_Size(stacks.width, stacks.height))
        return stacks.Empty() ? TILE_PROBLEM_NONE : TILE_PROBLEM_OFF_GRID;
    uint32_t problems = TILE_PROBLEM_NONE;
    // Clamped lookups make a border corner read itself in place of a missing neighbour, so
    // off-grid ground never counts as water.
    const auto wet_at = [&heights](int32_t x, int32_t y) {
        return heights.At(std::clamp(x, 0, heights.width - 1), std::clamp(y, 0, heights.height - 1)) < 0;
    };
    for (int32_t y = 0; y < stacks.height; ++y) {
        for (int32_t x = 0; x < stacks.width; ++x) {
            uint8_t shore = 0;
            for (int32_t k = 0; k < 4; ++k) {
                // Corner k lies at x + (k & 1), y + (k >> 1), the same corner order the cells use.
                const int32_t cx = x + (k & 1), cy = y + (k >> 1);
                // Only corners exactly at height 0 next to water below 0 count as shore.
                if (heights.At(cx, cy) != 0) continue;
                if (wet_at(cx + 1, cy) || wet_at(cx - 1, cy) || wet_at(cx, cy + 1) || wet_at(cx, cy - 1))
                    shore |= uint8_t(1u << k);
            }
            // The wet mask comes from the cell's dry_corners, so the cells must have been built
            // from these same heights.
            const uint8_t wet = uint8_t(~cells.At(x, y).dry_corners & 15);
            const int32_t tile = Shore_Tile_For(wet, shore);
            // Tiles go on top of what Terrain_Pick_Tile_Stack put there; a full stack only raises
            // the problem bit.
            if (tile >= 0 && !stacks.At(x, y).Push(uint16_t(tile))) problems |= TILE_PROBLEM_FULL;
        }
    }
    return problems;
}

// Example: (1, 1) gives 2 x 0.7071, about 1.414.
float Diagonal_Projection(glm::vec2 point) { return (point.x + point.y) * INV_SQRT_2; }

void Diagonal_Band_Corners(glm::vec2 point, float s, glm::vec2* first, glm::vec2* second) {
    // k is the line's middle coordinate, so its points satisfy x + y = 2k.
    const float k = s * INV_SQRT_2;
    const glm::vec2 middle(k, k);
    // Ties go to the first argument, the point on the lines through the given point.
    const auto nearer = [&middle](glm::vec2 a, glm::vec2 b) {
        return glm::dot(a - middle, a - middle) <= glm::dot(b - middle, b - middle) ? a : b;
    };
    *first = nearer(glm::vec2(point.x, 2.0f * k - point.x), glm::vec2(2.0f * k, 0.0f));
    *second = nearer(glm::vec2(2.0f * k - point.y, point.y), glm::vec2(0.0f, 2.0f * k));
}
