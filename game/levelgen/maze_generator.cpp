/*
 * Builds a maze level in stages that pass one Maze value along. Maze_Make_Plan draws the entry,
 * the captain cells and the lakes from the main stream. Maze_Carve cuts a depth-first maze with a
 * second stream started from the same seed, and flags the entry, the captains and the main paths.
 * Maze_To_Level and Maze_Paint_Roads turn that maze into a level-sized wall grid, water rectangles
 * and a terrain grid of roads, and Maze_Place_Maps assigns map commands to the flagged cells. Each
 * cell keeps its four sides as bits in Maze_Edges, and a cell whose byte never lost a bit counts
 * as a lake. The conversion steps share the main stream and read one another's channels, so their
 * order fixes the level each seed gives.
 */
#include "game/levelgen/maze_generator.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levelgen/generation_random.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/enums_world.h"
#include "game/sim/terrain_tile_set.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdio>

namespace {

// Direction order everywhere in the maze: left, right, up, down; bit k of an
// edge byte is the side towards DIRECTIONS[k].
constexpr glm::ivec2 DIRECTIONS[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Level cells per maze cell side: maze cell (x, y) covers level cells x * BLOCK up to (x + 1) *
// BLOCK - 1 on each axis.
constexpr int32_t BLOCK = MAZE_BLOCK_CELLS;

// Maps a unit step to its bit index; for example (0, 1) gives 3. A diagonal, a zero vector or any
// longer step gives -1, which Set and Get use to ignore pairs that are not neighbours.
int32_t Direction_Bit(glm::ivec2 d) {
    for (int32_t k = 0; k < 4; ++k)
        if (DIRECTIONS[k] == d) return k;
    return -1;
}

// A linear search; the lists it scans are bounded by the captain and lake capacities of 16 and 32.
bool Contains(const glm::ivec2* cells, int32_t count, glm::ivec2 cell) {
    for (int32_t i = 0; i < count; ++i)
        if (cells[i] == cell) return true;
    return false;
}

// Removes a drawn entry by moving the last element into its slot, so the list order changes after
// each call. Each call makes one Next_Below draw sized by the current list length.
glm::ivec2 Take_Cell(std::vector<glm::ivec2>& cells, Random_Generator& stream) {
    const uint32_t k = stream.Next_Below(uint32_t(cells.size()));
    const glm::ivec2 cell = cells[k];
    cells[k] = cells.back();
    cells.pop_back();
    return cell;
}

// Cells are written where they lie inside; lines are rasterised with their
// points clamped into the grid.
void Put(Cell_Grid<uint8_t>& grid, int32_t x, int32_t y, uint8_t value) {
    if (grid.Inside(x, y)) grid.At(x, y) = value;
}

// Truncates toward zero and then clamps, so a point at x = -0.5 or past the edge lands on the
// border cell. Thickness widens the write to the right; near the right edge the extra cells pile
// onto the last column, so width 10, x 9 and thickness 2 write column 9 twice.
void Put_Clamped(Cell_Grid<uint8_t>& grid, glm::vec2 p, uint8_t value, int32_t thickness) {
    const int32_t x = std::clamp(int32_t(p.x), 0, grid.width - 1);
    const int32_t y = std::clamp(int32_t(p.y), 0, grid.height - 1);
    for (int32_t t = 0; t < thickness; ++t) grid.At(std::min(x + t, grid.width - 1), y) = value;
}

// Walks from `from` to `to` in steps of `step` cells; the end cell is included.
void Draw_Line(Cell_Grid<uint8_t>& grid, glm::vec2 from, glm::vec2 to, float step, uint8_t value,
               int32_t thickness) {
    // Guards the clamps below, whose range [0, width - 1] would be empty on an empty grid.
    if (grid.width <= 0 || grid.height <= 0) return;
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (length > 0.0f) {
        // Samples are taken at multiples of step. With a step below 1, neighbouring samples differ
        // by less than one cell on each axis, so truncation skips no cell. For example, length 6
        // with step 0.9 gives 6 steps and samples at 0, 0.9, up to 5.4 along the line.
        const int32_t steps = int32_t(length / step);
        for (int32_t i = 0; i <= steps; ++i) Put_Clamped(grid, from + d * (float(i) * step / length), value, thickness);
    }
    // The last sample usually falls short of `to`, so the end is written separately; a zero-length
    // line writes only this cell.
    Put_Clamped(grid, to, value, thickness);
}

// A wall line runs along a maze side that is no water channel and either
// carries a wall between two cells of the maze, or is open with a gate.
bool Maze_Solid_Edge(const Maze& maze, const Maze_Edges& channels, glm::ivec2 a, glm::ivec2 b) {
    // A side that touches the outside of the maze is never solid, so no line is drawn along the
    // maze rim. A side marked as a channel is water instead of a wall. A wall beside a lake gives
    // no line, because the lake's water lies there.
    if (!maze.Inside(a) || !maze.Inside(b) || channels.Get(a, b)) return false;
    if (maze.walls.Get(a, b)) return !maze.Is_Lake(a) && !maze.Is_Lake(b);
    // An open side is solid only when it carries a gate; Maze_Draw_Wall_Line draws it as wall with
    // gate cells in the middle of the block.
    return maze.gates.Get(a, b) != 0;
}

// Only a side that is open and gated gets value 2 in the gate span; a walled side with a gate bit
// stays plain wall.
bool Gated_Open(const Maze& maze, glm::ivec2 a, glm::ivec2 b) { return !maze.walls.Get(a, b) && maze.gates.Get(a, b); }

void Add_Water(Maze_Level_Layout& layout, const Rect2DI& area) {
    // When the fixed water array refuses the push, the area is dropped and logged, and generation
    // goes on.
    if (!layout.water.Push(area))
        Log_Message("Generate_Level (maze): more than %d water areas; one is left dry.", int32_t(MAZE_WATER_CAPACITY));
}

// Clamps both corners into [0, size], so a rectangle lying wholly off one side collapses to zero
// width or height instead of being removed.
Rect2DI Clip(Rect2DI area, glm::ivec2 size) {
    area.min = glm::clamp(area.min, glm::ivec2(0), size);
    area.max = glm::clamp(area.max, glm::ivec2(0), size);
    return area;
}

void Maze_Water_Areas(const Maze_Layout_Params& params, const Maze& maze, glm::ivec2 size, Random_Generator& stream,
                      Maze_Level_Layout& layout) {
    for (int32_t y = 0; y < maze.size.y; ++y)
        for (int32_t x = 0; x < maze.size.x; ++x)
            if (maze.Is_Lake({x, y})) {
                // Each lake rectangle is its block grown by lake_margin on every side. With margin
                // 1, a lake at (1, 2) covers BLOCK - 1 to 2 * BLOCK + 1 in x and 2 * BLOCK - 1 to
                // 3 * BLOCK + 1 in y before clipping.
                const glm::ivec2 margin(params.lake_margin);
                Add_Water(layout, Clip({glm::ivec2(x, y) * BLOCK - margin, glm::ivec2(x + 1, y + 1) * BLOCK + margin}, size));
            }
    const int32_t bw = params.border_width;
    for (int32_t i = 0; i < params.shore_strip_count; ++i) {
        // The two low bits pick the edge: 0 is the y = 0 edge, 1 the y = size.y edge, 2 the x = 0
        // edge and 3 the x = size.x edge. Sides 0 and 1 run along x.
        const uint32_t side = stream.Next() & 3u;
        const int32_t length = side < 2 ? size.x : size.y;
        const int32_t a = int32_t(stream.Next_Below(uint32_t(length) + 1u));
        const int32_t b = int32_t(stream.Next_Below(uint32_t(length) + 1u));
        // Spans of 3 cells or less are skipped, but their draws are still used up, so
        // shore_strip_count is an upper bound on the number of strips. Each kept strip is
        // border_width deep against its edge.
        if (std::abs(a - b) <= 3) continue;
        const int32_t lo = std::min(a, b), hi = std::max(a, b);
        Rect2DI strip;
        switch (side) {
        case 0: strip = {{lo, 0}, {hi, bw}}; break;
        case 1: strip = {{lo, size.y - bw}, {hi, size.y}}; break;
        case 2: strip = {{0, lo}, {bw, hi}}; break;
        default: strip = {{size.x - bw, lo}, {size.x, hi}}; break;
        }
        Add_Water(layout, Clip(strip, size));
    }
}

void Maze_Lake_Channels(const Maze_Layout_Params& params, const Maze& maze, glm::ivec2 size, Random_Generator& stream,
                        Maze_Level_Layout& layout) {
    const int32_t bw = params.border_width;
    for (int32_t y = 0; y < maze.size.y; ++y) {
        for (int32_t x = 0; x < maze.size.x; ++x) {
            const glm::ivec2 cell(x, y);
            // For each corner of a lake, this looks at the wall side running outward from that
            // corner. That side lies between the diagonal neighbour and each of the two orthogonal
            // neighbours: e == 0 is the one beside the lake in x, e == 1 the one in y.
            if (!maze.Is_Lake(cell)) continue;
            const glm::ivec2 lo = cell * BLOCK, hi = (cell + 1) * BLOCK;
            const glm::ivec2 centre = (lo + hi) / 2;
            // Corners: top-left, bottom-left, top-right, bottom-right.
            const glm::ivec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, lo.y}, {hi.x, hi.y}};
            const glm::ivec2 away[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
            for (int32_t c = 0; c < 4; ++c) {
                const glm::ivec2 corner = corners[c], d = away[c];
                const glm::ivec2 diagonal = cell + d;
                for (int32_t e = 0; e < 2; ++e) {
                    const glm::ivec2 other = e == 0 ? glm::ivec2(x + d.x, y) : glm::ivec2(x, y + d.y);
                    if (!maze.Inside(diagonal) || !maze.Inside(other) || maze.Is_Lake(diagonal) || maze.Is_Lake(other) ||
                        !maze.walls.Get(diagonal, other))
                        continue;
                    // The strip runs from the lake centre, past the corner and across the whole
                    // next block plus bw, and is 2 * bw thick around the wall line. For lake (1,
                    // 1), corner 0, e == 0, it covers x from -bw (clipped to 0) to BLOCK * 3 / 2,
                    // and y from BLOCK - bw to BLOCK + bw.
                    const glm::ivec2 p = e == 0 ? glm::ivec2(centre.x, corner.y - bw) : glm::ivec2(corner.x - bw, centre.y);
                    const glm::ivec2 q = e == 0 ? glm::ivec2(corner.x + (BLOCK + bw) * d.x, corner.y + bw)
                                                : glm::ivec2(corner.x + bw, corner.y + (BLOCK + bw) * d.y);
                    const Rect2DI strip = Clip({glm::min(p, q), glm::max(p, q)}, size);
                    // A strip that reaches the level edge is always kept. The coin is drawn only
                    // for inner strips, so the number of draws depends on the layout. A kept side
                    // is then marked as a channel, which later stops Maze_Solid_Edge from drawing
                    // a wall line there.
                    const bool border = strip.min.x <= 0 || strip.min.y <= 0 || strip.max.x >= size.x || strip.max.y >= size.y;
                    if (!border && stream.Next_Float() < 0.5f) continue;
                    Add_Water(layout, strip);
                    layout.channels.Set(diagonal, other, true);
                }
            }
        }
    }
}

// One wall line between maze rows (horizontal) or columns (vertical) k and k + 1.
void Maze_Draw_Wall_Line(const Maze_Layout_Params& params, const Maze& maze, bool horizontal, int32_t k,
                         Random_Generator& stream, Maze_Level_Layout& layout) {
    const int32_t bw = params.border_width;
    const int32_t length = horizontal ? layout.wall_grid.width : layout.wall_grid.height;
    const int32_t cells_along = horizontal ? maze.size.x : maze.size.y;
    // base is the level coordinate of the boundary between blocks k and k + 1. The line wobbles
    // across it within base - bw to base + bw - 1, and the clamp on each step keeps offset in that
    // band.
    const int32_t base = BLOCK * (k + 1);
    auto cells_at = [&](int32_t n, glm::ivec2& a, glm::ivec2& b) {
        // Maps a level position along the line to the maze index beside it. Positions before 0 or
        // past the last block clamp to the end cells, so the ends of the line use the sides of the
        // outer cells.
        const int32_t m = std::clamp(n >= 0 ? n / BLOCK : -1, 0, cells_along - 1);
        a = horizontal ? glm::ivec2(m, k) : glm::ivec2(k, m);
        b = horizontal ? glm::ivec2(m, k + 1) : glm::ivec2(k + 1, m);
        return m;
    };
    auto put = [&](int32_t n, int32_t across, uint8_t value) {
        if (horizontal)
            Put(layout.wall_grid, n, across, value);
        else
            Put(layout.wall_grid, across, n, value);
    };
    int32_t offset = Next_In_Range(stream, -bw, bw - 1);
    // Starts far in the past, so the first bump may come at any position.
    int32_t last_bump = -9999;
    int32_t last_step = 0;
    // Centres the gate in each block. A block of 12 with gate_width 4 gives gate_start 4, and the
    // gate covers positions 4 to 7 of that block.
    const int32_t gate_start = (BLOCK - params.gate_width) / 2;
    for (int32_t n = 0; n < length;) {
        glm::ivec2 a, b;
        const int32_t m = cells_at(n, a, b);
        uint8_t value = 0;
        if (Maze_Solid_Edge(maze, layout.channels, a, b)) {
            const int32_t along = n - m * BLOCK;
            const bool in_gate = along >= gate_start && along < gate_start + params.gate_width;
            value = Gated_Open(maze, a, b) && in_gate ? 2 : 1;
        } else {
            glm::ivec2 a2, b2;
            // Here the side is not solid, but one within bw on either side is. The line then runs
            // bw cells past the end of a wall, so it reaches the crossing line whatever that
            // line's offset is. These calls overwrite a and b.
            cells_at(n - bw, a, b);
            cells_at(n + bw, a2, b2);
            if (Maze_Solid_Edge(maze, layout.channels, a, b) || Maze_Solid_Edge(maze, layout.channels, a2, b2)) value = 1;
        }
        if (value != 0) {
            put(n, base + offset, value);
            // Drawn for every written cell, even when no bump can follow, so the stream moves by
            // the same amount for each written cell.
            const float u = stream.Next_Float();
            // A bump fills the whole band across the line and thickens the wall there. Bumps never
            // land on gate cells and come at least bump_min_spacing + 1 positions apart.
            if (value != 2 && n > last_bump + params.bump_min_spacing && u < params.bump_probability) {
                for (int32_t t = base - bw; t <= base + bw - 1; ++t) put(n, t, 1);
                last_bump = n;
            }
        }
        const float u = stream.Next_Float();
        // A step needs at least two positions since the last step and never happens on a gate
        // cell, so gates stay straight. Repeating the same n writes a second cell that links the
        // old offset to the new one. Because last_step then equals n, the repeat cannot step
        // again, so the loop always advances.
        if (value != 2 && last_step + 1 < n && u < params.step_probability) {
            offset = std::clamp(offset + (stream.Next_Float() > 0.5f ? 1 : -1), -bw, bw - 1);
            last_step = n;
            continue;  // the same cell again, on the moved line
        }
        ++n;
    }
}

void Maze_Lake_Rocks(const Maze_Layout_Params& params, const Maze& maze, glm::ivec2 size, Maze_Level_Layout& layout) {
    const int32_t bw = params.border_width;
    for (int32_t y = 0; y < maze.size.y; ++y) {
        for (int32_t x = 0; x < maze.size.x; ++x) {
            const glm::ivec2 cell(x, y);
            if (!maze.Is_Lake(cell)) continue;
            // Corners of the lake block grown by bw. A corner within one cell of the level edge is
            // skipped.
            const glm::ivec2 lo = cell * BLOCK - bw, hi = (cell + 1) * BLOCK + bw;
            const glm::vec2 centre = glm::vec2((cell * BLOCK + (cell + 1) * BLOCK) / 2);
            const glm::ivec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, lo.y}, {hi.x, hi.y}};
            const glm::ivec2 away[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
            for (int32_t c = 0; c < 4; ++c) {
                const glm::ivec2 corner = corners[c];
                if (corner.x <= 0 || corner.y <= 0 || corner.x >= size.x - 1 || corner.y >= size.y - 1) continue;
                const glm::ivec2 diagonal = cell + away[c];
                // Channels already count as non-solid here, so this must run after
                // Maze_Lake_Channels. A wall meeting the lake corner gets a two-wide line of wall
                // from the corner toward the block centre.
                const bool wall_line =
                    Maze_Solid_Edge(maze, layout.channels, diagonal, {x + away[c].x, y}) ||
                    Maze_Solid_Edge(maze, layout.channels, diagonal, {x, y + away[c].y});
                if (wall_line) Draw_Line(layout.wall_grid, glm::vec2(corner), centre, 0.9f, 1, 2);
            }
        }
    }
}

}  // namespace

Maze_Layout_Params Make_Maze_Layout_Params(int32_t seed) {
    // Uses its own stream from the seed rather than the main stream. shore_strip_count lands in 2
    // to 6 and bump_min_spacing in 6 to 8; the other fields keep their defaults.
    Random_Generator stream = Make_Level_Stream(seed);
    Maze_Layout_Params params;
    params.seed = seed;
    params.shore_strip_count = int32_t(stream.Next() % 5u) + 2;
    params.bump_min_spacing = int32_t(stream.Next() % 3u) + 6;
    return params;
}

// fill sets every cell byte. A fill of 255 also sets the four high bits, which Set never clears,
// so a byte equals 255 only while none of its sides has been opened.
Maze_Edges::Maze_Edges(int32_t w, int32_t h, uint8_t fill, uint8_t outside_value)
    : width(w), height(h), bits(w, h, fill), outside(outside_value) {}

void Maze_Edges::Set(glm::ivec2 a, glm::ivec2 b, bool value) {
    // ab and ba are opposite bits. For a = (2, 3) and b = (3, 3), bit 1 changes on a and bit 0 on
    // b. A half that lies outside the grid is skipped, so a rim side changes only its inside bit.
    const int32_t ab = Direction_Bit(b - a), ba = Direction_Bit(a - b);
    if (ab < 0) return;
    if (Inside(a)) {
        uint8_t& byte = bits.At(a.x, a.y);
        byte = value ? uint8_t(byte | (1u << ab)) : uint8_t(byte & ~(1u << ab));
    }
    if (Inside(b)) {
        uint8_t& byte = bits.At(b.x, b.y);
        byte = value ? uint8_t(byte | (1u << ba)) : uint8_t(byte & ~(1u << ba));
    }
}

uint8_t Maze_Edges::Get(glm::ivec2 a, glm::ivec2 b) const {
    // Reads only a's bit, so both halves agree only while every write goes through Set.
    if (!Inside(a) || !Inside(b)) return outside;
    const int32_t ab = Direction_Bit(b - a);
    if (ab < 0) return outside;
    return (bits.At(a.x, a.y) >> ab) & 1u;
}

bool Maze::Is_Lake(glm::ivec2 cell) const {
    // Depends on the 255 fill from Maze_Carve: a cell is a lake while all its sides are closed.
    // The entry flag is excluded so that an entry with no opened side is not taken for a lake.
    return Inside(cell) && walls.bits.At(cell.x, cell.y) == 255 && !(flags.At(cell.x, cell.y) & MAZE_FLAG_ENTRY);
}

// A flood fill that ignores walls; only lakes block it, so it tests the grid shape before any
// carving. For a 2 x 2 grid with entry (0, 0) and lakes (1, 0) and (0, 1), cell (1, 1) is never
// reached and the result is false. An entry that lies outside or is itself a lake reaches nothing.
bool Maze_Lakes_Keep_Connected(glm::ivec2 size, glm::ivec2 entry, const glm::ivec2* lakes, int32_t lake_count) {
    if (size.x <= 0 || size.y <= 0) return true;
    Cell_Grid<uint8_t> state(size.x, size.y, 0);  // 1 lake, 2 reached
    for (int32_t i = 0; i < lake_count; ++i)
        if (state.Inside(lakes[i].x, lakes[i].y)) state.At(lakes[i].x, lakes[i].y) = 1;
    std::vector<glm::ivec2> open;
    if (state.Inside(entry.x, entry.y) && state.At(entry.x, entry.y) == 0) {
        state.At(entry.x, entry.y) = 2;
        open.push_back(entry);
    }
    while (!open.empty()) {
        const glm::ivec2 cell = open.back();
        open.pop_back();
        for (const glm::ivec2& d : DIRECTIONS) {
            const glm::ivec2 n = cell + d;
            if (state.Inside(n.x, n.y) && state.At(n.x, n.y) == 0) {
                state.At(n.x, n.y) = 2;
                open.push_back(n);
            }
        }
    }
    // 0 marks a cell that is not a lake and was never reached.
    for (uint8_t s : state.cells)
        if (s == 0) return false;
    return true;
}

Maze_Plan Maze_Make_Plan(int32_t seed, glm::ivec2 maze_size, int32_t captain_maps, int32_t max_lake_count,
                         int32_t extra_wall_mods, int32_t extra_gate_adds, Random_Generator& main_stream) {
    Maze_Plan plan;
    plan.seed = seed;
    plan.size = Clamp_Maze_Size(maze_size);
    if (plan.size != maze_size)
        Log_Message("Generate_Level (maze): maze size (%d, %d) held to (%d, %d).", maze_size.x, maze_size.y, plan.size.x,
                    plan.size.y);
    plan.extra_wall_mods = std::clamp(extra_wall_mods, 0, int32_t(MAZE_MAX_EXTRA_EDITS));
    plan.extra_gate_adds = std::clamp(extra_gate_adds, 0, int32_t(MAZE_MAX_EXTRA_EDITS));
    if (plan.extra_wall_mods != extra_wall_mods || plan.extra_gate_adds != extra_gate_adds)
        Log_Message("Generate_Level (maze): extra walls %d and gates %d held to %d and %d.", extra_wall_mods,
                    extra_gate_adds, plan.extra_wall_mods, plan.extra_gate_adds);

    std::vector<glm::ivec2> cells;
    for (int32_t y = 0; y < plan.size.y; ++y)
        for (int32_t x = 0; x < plan.size.x; ++x) cells.push_back({x, y});
    // The entry is drawn first and removed from the list, so no captain or lake can land on it.
    plan.entry = Take_Cell(cells, main_stream);

    int32_t captains = std::max(captain_maps, 0);
    // room is the smaller of the array capacity and the cells left after the entry. A 2 x 2 maze
    // leaves 3 cells, so 5 captain maps are cut to 3.
    const int32_t room = std::min(int32_t(MAZE_CAPTAIN_CAPACITY), int32_t(cells.size()));
    if (captains > room) {
        Log_Message("Generate_Level (maze): %d captain maps but room for %d in a %d x %d maze.", captains, room,
                    plan.size.x, plan.size.y);
        captains = room;
    }
    for (int32_t i = 0; i < captains; ++i) plan.captains.Push(Take_Cell(cells, main_stream));

    // A negative max_lake_count makes the limit negative, so no lakes are drawn.
    const int32_t lake_limit = std::min(max_lake_count, int32_t(MAZE_LAKE_CAPACITY));
    while (!cells.empty() && plan.lakes.count < lake_limit) {
        plan.lakes.Push(Take_Cell(cells, main_stream));
        // A lake that would cut off a cell is popped again, but its cell stays out of the list.
        // Each remaining cell is therefore tried at most once, and the loop ends.
        if (!Maze_Lakes_Keep_Connected(plan.size, plan.entry, plan.lakes.items, plan.lakes.count)) --plan.lakes.count;
    }
    return plan;
}

void Maze_Mark_Main_Paths(const Maze_Plan& plan, Maze& maze) {
    // previous holds each cell's parent in the breadth-first tree. The function expects distances
    // filled with 255 as the unvisited mark, as Maze_Carve leaves them.
    Cell_Grid<glm::ivec2> previous(maze.size.x, maze.size.y, glm::ivec2(-1, -1));
    std::vector<glm::ivec2> queue;
    if (!maze.Inside(plan.entry)) return;
    maze.distances.At(plan.entry.x, plan.entry.y) = 0;
    queue.push_back(plan.entry);
    // Unit steps: breadth first gives the shortest step counts.
    for (size_t head = 0; head < queue.size(); ++head) {
        const glm::ivec2 cell = queue[head];
        const uint8_t distance = maze.distances.At(cell.x, cell.y);
        for (const glm::ivec2& d : DIRECTIONS) {
            const glm::ivec2 n = cell + d;
            if (!maze.Inside(n) || maze.Is_Lake(n) || maze.walls.Get(cell, n)) continue;
            if (maze.distances.At(n.x, n.y) != 255) continue;
            // Capped at 254 so that a long path cannot reach 255 and read as unvisited.
            maze.distances.At(n.x, n.y) = uint8_t(std::min(distance + 1, 254));
            previous.At(n.x, n.y) = cell;
            queue.push_back(n);
        }
    }
    // Walks parents from each reached captain back to the entry and flags every cell on the way;
    // unreached captains are skipped. Maze_Carve calls this before the extra passages are opened,
    // so distances and paths follow the perfect maze.
    for (const glm::ivec2& captain : plan.captains) {
        glm::ivec2 cell = captain;
        if (!maze.Inside(cell) || maze.distances.At(cell.x, cell.y) == 255) continue;
        while (maze.Inside(cell)) {
            maze.flags.At(cell.x, cell.y) |= MAZE_FLAG_MAIN_PATH;
            if (cell == plan.entry) break;
            cell = previous.At(cell.x, cell.y);
        }
    }
}

void Maze_Extra_Walls_And_Gates(const Maze_Plan& plan, Random_Generator& carving_stream, Maze& maze) {
    // Pass 0 takes walled sides and opens them, adding a gate when the draw u is below 0.75. Pass
    // 1 takes open sides and puts a gate on them, which may be a side that is already gated. Each
    // edit tries up to MAZE_EXTRA_EDIT_ATTEMPTS random cells and directions, skipping lakes and
    // sides on the rim, and is dropped when all tries fail.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const bool open_walls = pass == 0;
        const int32_t edits = open_walls ? plan.extra_wall_mods : plan.extra_gate_adds;
        for (int32_t i = 0; i < edits; ++i) {
            for (int32_t attempt = 0; attempt < MAZE_EXTRA_EDIT_ATTEMPTS; ++attempt) {
                // The y draw comes before the x draw; swapping them would change the edits each
                // seed gives.
                const int32_t y = Next_In_Range(carving_stream, 0, maze.size.y - 1);
                const int32_t x = Next_In_Range(carving_stream, 0, maze.size.x - 1);
                const glm::ivec2 cell(x, y);
                if (maze.Is_Lake(cell)) continue;
                const glm::ivec2 n = cell + DIRECTIONS[carving_stream.Next_Below(4)];
                if (!maze.Inside(n) || maze.Is_Lake(n)) continue;
                // Pass 0 goes on only at a walled side, pass 1 only at an open one.
                if (open_walls != (maze.walls.Get(cell, n) != 0)) continue;
                if (open_walls) {
                    // Drawn for every opening, whether or not a gate follows.
                    const float u = carving_stream.Next_Float();
                    maze.walls.Set(cell, n, false);
                    if (u < 0.75f) maze.gates.Set(cell, n, true);
                } else {
                    maze.gates.Set(cell, n, true);
                }
                break;
            }
        }
    }
}

Maze Maze_Carve(const Maze_Plan& plan) {
    Maze maze;
    maze.size = plan.size;
    // All sides start closed and the outside counts as wall. distances start at 255, which
    // Maze_Mark_Main_Paths reads as unvisited.
    maze.walls = Maze_Edges(plan.size.x, plan.size.y, 255, 1);
    maze.gates = Maze_Edges(plan.size.x, plan.size.y, 0, 0);
    maze.flags = Cell_Grid<uint8_t>(plan.size.x, plan.size.y, 0);
    maze.distances = Cell_Grid<uint8_t>(plan.size.x, plan.size.y, 255);
    // A fresh stream from the plan's seed, separate from the caller's main stream. It is handed on
    // to the extra edits, which continue its sequence.
    Random_Generator carving = Make_Level_Stream(plan.seed);
    if (!maze.Inside(plan.entry)) {
        Log_Message("Generate_Level (maze): the entry (%d, %d) lies outside the maze; nothing carved.", plan.entry.x,
                    plan.entry.y);
        return maze;
    }
    auto is_captain = [&](glm::ivec2 c) { return Contains(plan.captains.items, plan.captains.count, c); };
    // Depth-first backtracking: carve from the top cell into a drawn unvisited neighbour and push
    // it, and pop when no neighbour is left. Each reached cell is entered once, so the passages
    // form a tree. Cells listed as lakes keep their 255 byte and later count as lakes.
    std::vector<glm::ivec2> stack{plan.entry};
    while (!stack.empty()) {
        const glm::ivec2 top = stack.back();
        glm::ivec2 candidates[4];
        int32_t count = 0;
        for (const glm::ivec2& d : DIRECTIONS) {
            const glm::ivec2 n = top + d;
            if (maze.Inside(n) && !Contains(plan.lakes.items, plan.lakes.count, n) &&
                maze.walls.bits.At(n.x, n.y) == 255 && n != plan.entry)
                candidates[count++] = n;
        }
        // Captain cells are entered last: while another choice remains they drop out.
        for (int32_t i = 0; i < count && count > 1;) {
            if (is_captain(candidates[i]))
                candidates[i] = candidates[--count];
            else
                ++i;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        // One draw for each carve step.
        const glm::ivec2 next = candidates[carving.Next_Below(uint32_t(count))];
        maze.walls.Set(top, next, false);
        stack.push_back(next);
    }
    // The entry flag has to be set before Maze_Mark_Main_Paths and the extra edits call Is_Lake.
    // Without it, an entry with no opened side would read as a lake.
    maze.flags.At(plan.entry.x, plan.entry.y) |= MAZE_FLAG_ENTRY;
    for (const glm::ivec2& captain : plan.captains)
        if (maze.Inside(captain)) maze.flags.At(captain.x, captain.y) |= MAZE_FLAG_CAPTAIN;
    Maze_Mark_Main_Paths(plan, maze);
    Maze_Extra_Walls_And_Gates(plan, carving, maze);
    return maze;
}

void Maze_Picture(const Maze& maze, char* out, int32_t capacity) {
    if (capacity <= 0) return;
    int32_t used = 0;
    // Copies at most capacity - 1 characters, so the output is always terminated and long pictures
    // are cut off without notice.
    auto add = [&](const char* text) {
        for (; *text && used < capacity - 1; ++text) out[used++] = *text;
    };
    add("+");
    // Each cell shows '#' for a lake, 'a' for the entry, 'b' for a captain, or else its distance
    // capped at 9. An unreached cell's 255 therefore also shows as 9. The outside counts as wall,
    // so the last column and the bottom row show closed.
    for (int32_t x = 0; x < maze.size.x; ++x) add("-+");
    for (int32_t y = 0; y < maze.size.y; ++y) {
        char row[256], below[256];
        int32_t r = 0, b = 0;
        row[r++] = '|';
        below[b++] = '+';
        // Each cell adds two characters to each buffer. Stopping at 253 leaves room for the
        // terminator in the 256-byte buffer, so a very wide maze is cut.
        for (int32_t x = 0; x < maze.size.x && r < 253 && b < 253; ++x) {
            const glm::ivec2 cell(x, y);
            const uint8_t flags = maze.flags.At(x, y);
            if (maze.Is_Lake(cell))
                row[r++] = '#';
            else if (flags & MAZE_FLAG_ENTRY)
                row[r++] = 'a';
            else if (flags & MAZE_FLAG_CAPTAIN)
                row[r++] = 'b';
            else
                row[r++] = char('0' + std::min<int32_t>(maze.distances.At(x, y), 9));
            row[r++] = maze.walls.Get(cell, cell + glm::ivec2(1, 0)) ? '|' : ' ';
            below[b++] = maze.walls.Get(cell, cell + glm::ivec2(0, 1)) ? '-' : ' ';
            below[b++] = '+';
        }
        row[r] = 0;
        below[b] = 0;
        add("\n");
        add(row);
        add("\n");
        add(below);
    }
    out[used] = 0;
}

void Maze_Print(const Maze& maze) {
    char picture[1024];
    // A picture longer than 1023 characters is cut at that length.
    Maze_Picture(maze, picture, int32_t(sizeof(picture)));
    Log_Message("Maze result (%dx%d):\n%s", maze.size.x, maze.size.y, picture);
}

std::vector<Maze_Map_Placement> Maze_Place_Maps(const Maze& maze, const Maze_Map_Command* commands,
                                                int32_t command_count, Random_Generator& main_stream,
                                                const std::function<void(const Maze_Map_Placement&)>& on_placed) {
    std::vector<glm::ivec2> entries, captains, plain;
    for (int32_t y = 0; y < maze.size.y; ++y) {
        for (int32_t x = 0; x < maze.size.x; ++x) {
            const glm::ivec2 cell(x, y);
            if (maze.Is_Lake(cell)) continue;
            const uint8_t flags = maze.flags.At(x, y);
            (flags & MAZE_FLAG_ENTRY ? entries : flags & MAZE_FLAG_CAPTAIN ? captains : plain).push_back(cell);
        }
    }
    std::vector<Maze_Map_Placement> placements;
    if (!entries.empty()) {
        // The entry placement uses command -1 and comes before any command draws from the stream.
        placements.push_back({-1, entries.front()});
        if (on_placed) on_placed(placements.back());
    } else
        Log_Message("Generate_Level (maze): the maze has no entry cell; \"Level Entry\" is left out.");
    for (int32_t i = 0; i < command_count; ++i) {
        std::vector<glm::ivec2>& list = commands[i].has_captains ? captains : plain;
        // Each copy removes its cell from the shared list, so no cell gets two maps and later
        // commands of the same kind see fewer cells.
        const int32_t copies = std::clamp(commands[i].copies, 0, int32_t(MAZE_MAX_COPIES_PER_MAP));
        for (int32_t k = 0; k < copies; ++k) {
            if (list.empty()) {
                // When the list runs out, the remaining copies of this command are skipped, but
                // later commands are still tried.
                Log_Message("Generate_Level (maze): no %s cell left for map command %d; %d of its copies are left out.",
                            commands[i].has_captains ? "captain" : "plain", i, copies - k);
                break;
            }
            placements.push_back({i, Take_Cell(list, main_stream)});
            if (on_placed) on_placed(placements.back());
        }
    }
    return placements;
}

Maze_Level_Layout Maze_To_Level(const Maze_Layout_Params& params, const Maze& maze, glm::ivec2 level_size,
                                Random_Generator& main_stream) {
    Maze_Level_Layout layout;
    layout.wall_grid = Cell_Grid<uint8_t>(level_size.x, level_size.y, 0);
    layout.channels = Maze_Edges(maze.size.x, maze.size.y, 0, 0);
    // Water comes first, then channels, which must exist before the wall lines and rocks read them
    // through Maze_Solid_Edge. All draws come from main_stream in this order.
    Maze_Water_Areas(params, maze, level_size, main_stream, layout);
    Maze_Lake_Channels(params, maze, level_size, main_stream, layout);
    // Lines are drawn only between inner rows and columns, k from 0 to size - 2, so the level has
    // no wall along the maze rim.
    for (int32_t k = 0; k + 1 < maze.size.y; ++k) Maze_Draw_Wall_Line(params, maze, true, k, main_stream, layout);
    for (int32_t k = 0; k + 1 < maze.size.x; ++k) Maze_Draw_Wall_Line(params, maze, false, k, main_stream, layout);
    // Rocks make no draws, so they do not change the stream position.
    Maze_Lake_Rocks(params, maze, level_size, layout);
    return layout;
}

int32_t Maze_Road_Segments(const Maze& maze, Maze_Road_Segment* out, int32_t capacity) {
    int32_t count = 0;
    auto add = [&](glm::vec2 from, glm::vec2 to) {
        // Segments past capacity are dropped; the returned count reports only the stored ones.
        if (count < capacity) out[count++] = {from, to};
    };
    const float half = float(BLOCK) * 0.5f;
    for (int32_t y = 0; y < maze.size.y; ++y) {
        for (int32_t x = 0; x < maze.size.x; ++x) {
            const glm::ivec2 cell(x, y);
            const glm::vec2 centre = glm::vec2(cell * BLOCK) + half;
            glm::vec2 mid[4];
            bool open[4];
            int32_t open_count = 0;
            for (int32_t k = 0; k < 4; ++k) {
                const glm::ivec2 n = cell + DIRECTIONS[k];
                // A side carries road only when it has neither a wall nor a gate. Gated passages
                // and the rim, where the outside counts as wall, get no road, and a lake cell with
                // every side closed gets none at all.
                open[k] = !maze.walls.Get(cell, n) && !maze.gates.Get(cell, n);
                mid[k] = centre + glm::vec2(DIRECTIONS[k]) * half;
                open_count += open[k] ? 1 : 0;
            }
            const bool across = open[0] && open[1], down = open[2] && open[3];
            if (open_count == 1) {
                for (int32_t k = 0; k < 4; ++k)
                    if (open[k]) add(mid[k], centre);
            } else if (open_count == 2 && (across || down)) {
                add(across ? mid[0] : mid[2], across ? mid[1] : mid[3]);
            } else if (open_count == 2) {
                int32_t a = -1, b = -1;
                for (int32_t k = 0; k < 4; ++k)
                    if (open[k]) (a < 0 ? a : b) = k;
                // If left and up are open, the midpoints are centre + (-half, 0) and centre + (0,
                // -half). Their average is centre + (-half / 2, -half / 2), and the bend lies
                // halfway from there to the centre, at centre + (-half / 4, -half / 4), cutting
                // the corner.
                const glm::vec2 bend = (centre + (mid[a] + mid[b]) * 0.5f) * 0.5f;
                add(mid[a], bend);
                add(bend, mid[b]);
            } else if (open_count == 3) {
                // With three open sides, one opposite pair must be fully open. The stub runs from
                // the remaining side to the midpoint of that pair, which is the centre.
                const int32_t third = across ? (open[2] ? 2 : 3) : (open[0] ? 0 : 1);
                const glm::vec2 p = across ? mid[0] : mid[2], q = across ? mid[1] : mid[3];
                add(p, q);
                add(mid[third], (p + q) * 0.5f);
            } else if (open_count == 4) {
                add(mid[0], mid[1]);
                add(mid[2], mid[3]);
            }
        }
    }
    return count;
}

Cell_Grid<uint8_t> Maze_Paint_Roads(glm::ivec2 level_size, Random_Generator& main_stream, int32_t road_terrain,
                                    const Maze& maze) {
    Cell_Grid<uint8_t> types(level_size.x, level_size.y, 21);
    // A road terrain outside the tile type range is replaced by the road type and logged.
    if (road_terrain < 0 || road_terrain >= TERRAIN_TILE_TYPE_COUNT) {
        Log_Message("Maze_Paint_Roads: road terrain %d is no terrain type; roads are painted as road (%d).",
                    road_terrain, int32_t(Terrain_Type::id_road));
        road_terrain = Terrain_Type::id_road;
    }
    Maze_Road_Segment segments[MAZE_SEGMENT_CAPACITY];
    // Segments beyond MAZE_SEGMENT_CAPACITY are left out without notice.
    const int32_t count = Maze_Road_Segments(maze, segments, MAZE_SEGMENT_CAPACITY);
    for (int32_t i = 0; i < count; ++i) {
        glm::vec2 ends[2] = {segments[i].from, segments[i].to};
        for (glm::vec2& end : ends) {
            main_stream.Next();  // a draw that decides nothing, kept so every seed keeps its roads
            // Each end moves by -1, 0 or 1 in y and then in x. Every end takes three draws in a
            // fixed order.
            end.y += float(int32_t(main_stream.Next() % 3u) - 1);
            end.x += float(int32_t(main_stream.Next() % 3u) - 1);
        }
        // A step of 0.99 with thickness 1 gives a one-cell road with no gaps.
        Draw_Line(types, ends[0], ends[1], 0.99f, uint8_t(road_terrain), 1);
    }
    return types;
}
