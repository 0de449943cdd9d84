/*
 * Lays out a dungeon on a grid of region ids in which 0 is solid rock. Generate_Dungeon_Layout
 * runs its steps in a fixed order on one seeded stream. Rooms are placed at odd cells with ids 1
 * to n, mazes are carved through the remaining rock with ids from first_id, regions are merged
 * through single-cell connectors until none is left, and dead ends are filled back in.
 * Dungeon_Room_Plans turns level commands into room sizes. Dungeon_Classify_Solid_Regions sorts
 * the final rock into thin wall cells and large solid blocks.
 */
#include "game/levelgen/dungeon_layout.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/levelgen/generation_random.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_types_levels.h"

#include <glm/common.hpp>

#include <algorithm>
#include <memory>

namespace {

// Neighbour order everywhere in the dungeon: left, right, up, down.
constexpr glm::ivec2 NEIGHBOURS[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

const char* const LEVEL_ENTRY_MAP = "Level Entry";

// Called before each attempt, so rooms left by a failed attempt never carry over.
void Clear_Layout(glm::ivec2 size, Dungeon_Layout& layout) {
    layout.regions = Cell_Grid<uint16_t>(size.x, size.y, 0);
    layout.rooms.clear();
}

// at is never negative, being an odd cell. With the odd sizes Dungeon_Room_Size makes, a room
// starting on an odd cell also ends on one, so two rooms always keep a solid cell between them.
bool Room_Fits(const Cell_Grid<uint16_t>& regions, glm::ivec2 at, glm::ivec2 size) {
    if (at.x + size.x > regions.width || at.y + size.y > regions.height) return false;
    for (int32_t y = at.y; y < at.y + size.y; ++y)
        for (int32_t x = at.x; x < at.x + size.x; ++x)
            if (regions.At(x, y) != 0) return false;
    return true;
}

// Here the grid edge counts as closed, unlike in the erosion of Dungeon_Classify_Solid_Regions.
bool Solid_Or_Outside(const Cell_Grid<uint16_t>& regions, int32_t x, int32_t y) {
    return !regions.Inside(x, y) || regions.At(x, y) == 0;
}

}  // namespace

// An even side grows by one, so 8 x 5 becomes 9 x 5; odd sides keep rooms on the odd-cell lattice
// that the mazes use.
glm::ivec2 Dungeon_Room_Size(int32_t map_width, int32_t map_height) {
    return {map_width + (map_width % 2 == 0 ? 1 : 0), map_height + (map_height % 2 == 0 ? 1 : 0)};
}

// Makes one plan per copy of each tiled-map command, in command order, each carrying the command
// index. Commands with an unknown or sizeless template add none. The entry room's plan comes last
// with index -1, and the fallback in Generate_Dungeon_Layout places only the last room size.
std::vector<Dungeon_Room_Plan> Dungeon_Room_Plans(const Level_Config& level) {
    std::vector<Dungeon_Room_Plan> plans;
    for (int32_t i = 0; i < level.tiled_maps.count; ++i) {
        const Tiled_Map_Command& command = level.tiled_maps.items[i];
        const Level_Meta_Data* meta = Find_Level_Meta_Data(command.map_editor_id.c_str());
        if (!meta || meta->map_width <= 0 || meta->map_height <= 0) {
            Log_Message("Generate_Level (dungeon): map \"%s\" of command %d %s; its rooms are left out.",
                        command.map_editor_id.c_str(), i, meta ? "built no map" : "is no known template");
            continue;
        }
        const int32_t copies = std::clamp(command.map_spawn_count, 0, int32_t(DUNGEON_MAX_COPIES_PER_MAP));
        if (copies != command.map_spawn_count)
            Log_Message("Generate_Level (dungeon): map_spawn_count %d of command %d held to %d.",
                        command.map_spawn_count, i, copies);
        for (int32_t k = 0; k < copies; ++k)
            plans.push_back({Dungeon_Room_Size(meta->map_width, meta->map_height), i});
    }
    const Level_Meta_Data* entry = Find_Level_Meta_Data(LEVEL_ENTRY_MAP);
    if (entry && entry->map_width > 0 && entry->map_height > 0)
        plans.push_back({Dungeon_Room_Size(entry->map_width, entry->map_height), -1});
    else
        Log_Message("Generate_Level (dungeon): the \"%s\" template built no map; the dungeon has no entry room.",
                    LEVEL_ENTRY_MAP);
    return plans;
}

// A 9 x 7 grid gives x 1, 3, 5, 7 in each of rows 1, 3, 5: twelve cells, in row order.
std::vector<glm::ivec2> Dungeon_Odd_Cells(glm::ivec2 size) {
    std::vector<glm::ivec2> cells;
    for (int32_t y = 1; y < size.y; y += 2)
        for (int32_t x = 1; x < size.x; x += 2) cells.push_back({x, y});
    return cells;
}

// The shuffle reorders the caller's list in place, so each call starts from the previous call's
// order. When no cell fits, the returned rectangle is 0 x 0, which Dungeon_Place_Rooms catches by
// comparing sizes.
Rect2DI Dungeon_Find_Room_Spot(std::vector<glm::ivec2>& candidates, Mt19937& generator,
                               const Cell_Grid<uint16_t>& regions, glm::ivec2 size) {
    Mt19937_Shuffle(candidates.data(), int32_t(candidates.size()), generator);
    for (const glm::ivec2& at : candidates)
        if (Room_Fits(regions, at, size)) return {at, at + size};
    return {{0, 0}, {0, 0}};
}

// One stream draw seeds a private Mt19937, so each attempt gets a different seed. Room k gets id k
// + 1. The first room that fails, or any size with a side of zero or less, ends the attempt with
// the earlier rooms still written, and the caller clears them.
bool Dungeon_Place_Rooms(const std::vector<glm::ivec2>& room_sizes, Random_Generator& layout_stream,
                         Dungeon_Layout& layout) {
    Mt19937 generator(layout_stream.Next());
    std::vector<glm::ivec2> candidates = Dungeon_Odd_Cells({layout.regions.width, layout.regions.height});
    for (size_t k = 0; k < room_sizes.size(); ++k) {
        const glm::ivec2 size = room_sizes[k];
        const Rect2DI spot = Dungeon_Find_Room_Spot(candidates, generator, layout.regions, size);
        if (spot.max - spot.min != size || size.x <= 0 || size.y <= 0) {
            Log_Message("Failed to place room, no free space found.");
            return false;
        }
        for (int32_t y = spot.min.y; y < spot.max.y; ++y)
            for (int32_t x = spot.min.x; x < spot.max.x; ++x) layout.regions.At(x, y) = uint16_t(k + 1);
        layout.rooms.push_back(spot);
    }
    return true;
}

// Fills the rock with mazes, one id each, and returns the first unused id. A start is the first
// odd cell in row order that is solid and has solid sides, so a new maze begins away from rooms
// and earlier mazes. A depth-first walk then jumps two cells at a time to a random solid odd cell,
// carving the cell between, and backs up when no such cell is left.
int32_t Dungeon_Carve_Corridors(Random_Generator& layout_stream, Dungeon_Layout& layout, int32_t first_id) {
    Cell_Grid<uint16_t>& regions = layout.regions;
    const std::vector<glm::ivec2> candidates = Dungeon_Odd_Cells({regions.width, regions.height});
    std::vector<glm::ivec2> stack;
    stack.reserve(candidates.size());
    int32_t id = first_id;
    for (;;) {
        // A start cell is solid and so is every neighbour inside the grid.
        const glm::ivec2* start = nullptr;
        for (const glm::ivec2& cell : candidates) {
            if (regions.At(cell.x, cell.y) != 0) continue;
            bool clear = true;
            for (const glm::ivec2& d : NEIGHBOURS) {
                const glm::ivec2 n = cell + d;
                if (regions.Inside(n.x, n.y) && regions.At(n.x, n.y) != 0) clear = false;
            }
            if (clear) {
                start = &cell;
                break;
            }
        }
        if (!start) return id;

        stack.clear();
        stack.push_back(*start);
        while (!stack.empty()) {
            const glm::ivec2 top = stack.back();
            regions.At(top.x, top.y) = uint16_t(id);
            glm::ivec2 open[4];
            int32_t open_count = 0;
            for (const glm::ivec2& d : NEIGHBOURS) {
                const glm::ivec2 far = top + d * 2;
                if (regions.Inside(far.x, far.y) && regions.At(far.x, far.y) == 0) open[open_count++] = d;
            }
            if (open_count == 0) {
                stack.pop_back();
                continue;
            }
            const glm::ivec2 d = open[layout_stream.Next_Below(uint32_t(open_count))];
            regions.At(top.x + d.x, top.y + d.y) = uint16_t(id);
            stack.push_back(top + d * 2);
        }
        ++id;
    }
}

// Each round rescans the grid for solid cells that touch two different ids. a is the first
// non-zero side in left, right, up, down order and b the first differing one; a third id waits for
// a later round. One connector is opened at random and every b cell is relabelled a, so that pair
// offers no more connectors. With room 1 and maze 100 one cell apart, opening that cell makes the
// maze part of region 1. Returns the number of cells opened.
int32_t Dungeon_Connect_Regions(Random_Generator& layout_stream, Dungeon_Layout& layout) {
    struct Connector {
        int32_t x, y;
        uint16_t a, b;
    };
    Cell_Grid<uint16_t>& regions = layout.regions;
    std::vector<Connector> connectors;
    connectors.reserve(size_t(regions.width) * size_t(regions.height));
    int32_t opened = 0;
    for (;;) {
        connectors.clear();
        for (int32_t y = 0; y < regions.height; ++y) {
            for (int32_t x = 0; x < regions.width; ++x) {
                if (regions.At(x, y) != 0) continue;
                uint16_t a = 0, b = 0;
                for (const glm::ivec2& d : NEIGHBOURS) {
                    const int32_t nx = x + d.x, ny = y + d.y;
                    if (!regions.Inside(nx, ny)) continue;
                    const uint16_t id = regions.At(nx, ny);
                    if (id == 0) continue;
                    if (a == 0) {
                        a = id;
                    } else if (id != a) {
                        b = id;
                        break;
                    }
                }
                if (b != 0) connectors.push_back({x, y, a, b});
            }
        }
        if (connectors.empty()) return opened;
        const Connector& pick = connectors[layout_stream.Next_Below(uint32_t(connectors.size()))];
        regions.At(pick.x, pick.y) = pick.a;
        for (uint16_t& id : regions.cells)
            if (id == pick.b) id = pick.a;
        ++opened;
    }
}

// Fills open cells with three or more closed sides (solid or outside) until a full pass removes
// none. Writes happen in place, so one removal can expose the next corridor cell within the same
// pass. Cells of a room at least two cells across each way have at most two closed sides and stay.
// Returns the total filled.
int32_t Dungeon_Remove_Dead_Ends(Dungeon_Layout& layout) {
    Cell_Grid<uint16_t>& regions = layout.regions;
    int32_t total = 0;
    for (;;) {
        int32_t removed = 0;
        for (int32_t y = 0; y < regions.height; ++y) {
            for (int32_t x = 0; x < regions.width; ++x) {
                if (regions.At(x, y) == 0) continue;
                int32_t closed = 0;
                for (const glm::ivec2& d : NEIGHBOURS)
                    if (Solid_Or_Outside(regions, x + d.x, y + d.y)) ++closed;
                if (closed >= 3) {
                    regions.At(x, y) = 0;
                    ++removed;
                }
            }
        }
        total += removed;
        if (removed == 0) return total;
    }
}

// layout_stream runs on across attempts, so each retry seeds a different shuffle. On failure only
// the last room size is placed; if even that fails, the grid stays all rock. Corridors are carved
// only after the rooms are fixed, and regions are joined before dead ends are filled. The counts
// and next id returned by the steps are not used.
Dungeon_Layout Generate_Dungeon_Layout(const Dungeon_Request& request) {
    Random_Generator layout_stream = Make_Level_Stream(request.seed);
    const glm::ivec2 size = Clamp_Dungeon_Size(request.size);
    Dungeon_Layout layout;
    bool placed = false;
    while (!placed && layout.attempts < DUNGEON_MAX_ATTEMPTS) {
        ++layout.attempts;
        Clear_Layout(size, layout);
        placed = Dungeon_Place_Rooms(request.room_sizes, layout_stream, layout);
    }
    if (layout.attempts > DUNGEON_WARN_ATTEMPTS) {
        const char* const rule = "##########################################################################";
        Log_Message("%s", rule);
        Log_Message("WARNING: too %d tries to generate the dungeon map!!!", layout.attempts);
        Log_Message("%s", rule);
    }
    if (!placed) {
        // The rooms cannot all fit this dungeon: keep the level playable with its
        // entry room alone and let the level say that generation failed.
        Log_Message("Generate_Dungeon_Layout: %d rooms found no place in %d x %d cells after %d attempts; "
                    "laying out the entry room alone.",
                    int32_t(request.room_sizes.size()), size.x, size.y, layout.attempts);
        layout.entry_only = true;
        Clear_Layout(size, layout);
        if (!request.room_sizes.empty() &&
            !Dungeon_Place_Rooms({request.room_sizes.back()}, layout_stream, layout)) {
            Log_Message("Generate_Dungeon_Layout: the entry room does not fit either; the dungeon has no rooms.");
            Clear_Layout(size, layout);
        }
    }
    // Corridor ids stay clear of the room ids, also with more than 99 rooms.
    const int32_t first_id = std::max(int32_t(DUNGEON_FIRST_CORRIDOR_ID), int32_t(layout.rooms.size()) + 1);
    Dungeon_Carve_Corridors(layout_stream, layout, first_id);
    Dungeon_Connect_Regions(layout_stream, layout);
    Dungeon_Remove_Dead_Ends(layout);
    return layout;
}

// Logs one line per row, 'x' for open cells and '.' for rock; rows are cut at 255 characters to
// fit the buffer.
void Print_Dungeon(const Dungeon_Layout& layout) {
    const Cell_Grid<uint16_t>& regions = layout.regions;
    Log_Message("Print_Dungeon: size (%d, %d)", regions.width, regions.height);
    char line[256];
    for (int32_t y = 0; y < regions.height; ++y) {
        const int32_t n = std::min(regions.width, int32_t(sizeof(line)) - 1);
        for (int32_t x = 0; x < n; ++x) line[x] = regions.At(x, y) != 0 ? 'x' : '.';
        line[n] = 0;
        Log_Message("%s", line);
    }
}

// Collects the 4-connected cells that share the start cell's value. Each is marked in visited when
// pushed, so across calls sharing visited a cell joins at most one region. Bounds are half-open. A
// start outside the grid or already visited gives count 0 with 1 x 1 bounds at the start. Cells
// are stored as bytes, and the caller keeps the grid within LEVEL_MAX_CELLS.
void Dungeon_Flood_Region(const Cell_Grid<uint8_t>& grid, glm::ivec2 start, Cell_Mask_64& visited,
                          Solid_Region& region) {
    region.count = 0;
    region.bounds = {start, start + glm::ivec2(1, 1)};
    if (!grid.Inside(start.x, start.y) || visited.Get(start.x, start.y)) return;
    const uint8_t value = grid.At(start.x, start.y);
    // Every cell is pushed once (marked on push), so a 64 x 64 grid never
    // outgrows the fixed stack.
    Solid_Region::Cell stack[DUNGEON_REGION_CELL_CAPACITY];
    int32_t top = 0;
    stack[top++] = {uint8_t(start.x), uint8_t(start.y)};
    visited.Set(start.x, start.y);
    while (top > 0) {
        const Solid_Region::Cell popped = stack[--top];
        const glm::ivec2 cell(popped.x, popped.y);
        if (region.count < DUNGEON_REGION_CELL_CAPACITY)
            region.cells[region.count++] = {uint8_t(cell.x), uint8_t(cell.y)};
        region.bounds.min = glm::min(region.bounds.min, cell);
        region.bounds.max = glm::max(region.bounds.max, cell + glm::ivec2(1, 1));
        for (const glm::ivec2& d : NEIGHBOURS) {
            const glm::ivec2 n = cell + d;
            if (!grid.Inside(n.x, n.y) || visited.Get(n.x, n.y) || grid.At(n.x, n.y) != value) continue;
            if (top >= DUNGEON_REGION_CELL_CAPACITY) continue;
            visited.Set(n.x, n.y);
            stack[top++] = {uint8_t(n.x), uint8_t(n.y)};
        }
    }
}

// Only the first LEVEL_MAX_CELLS rows and columns count. Rock removed by erosion ends up in
// neither wall_grid nor large_solid. The remaining rock is flooded into 4-connected regions, one
// heap Solid_Region being reused for every flood, and each region is counted once as small or
// large.
Dungeon_Solid_Classes Dungeon_Classify_Solid_Regions(const Dungeon_Layout& layout) {
    const Cell_Grid<uint16_t>& regions = layout.regions;
    const int32_t w = std::min(regions.width, int32_t(LEVEL_MAX_CELLS));
    const int32_t h = std::min(regions.height, int32_t(LEVEL_MAX_CELLS));
    Cell_Grid<uint8_t> solid(w, h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) solid.At(x, y) = regions.At(x, y) == 0 ? 1 : 0;

    // Thin rock goes: a solid cell stays only with at most one open side.
    Cell_Grid<uint8_t> eroded(w, h, 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (!solid.At(x, y)) continue;
            int32_t open = 0;
            for (const glm::ivec2& d : NEIGHBOURS) {
                const int32_t nx = x + d.x, ny = y + d.y;
                // Outside the grid counts as open here, so a grid corner cell always goes, and an
                // edge cell stays only with rock on its other three sides.
                if (!solid.Inside(nx, ny) || !solid.At(nx, ny)) ++open;
            }
            eroded.At(x, y) = open <= 1 ? 1 : 0;
        }
    }

    Dungeon_Solid_Classes classes;
    classes.wall_grid = Cell_Grid<uint8_t>(w, h, 0);
    Cell_Mask_64 visited;
    std::unique_ptr<Solid_Region> region = std::make_unique<Solid_Region>();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (!eroded.At(x, y) || visited.Get(x, y)) continue;
            Dungeon_Flood_Region(eroded, {x, y}, visited, *region);
            const glm::ivec2 extent = region->bounds.max - region->bounds.min;
            // A region is small when its bounding box is under 4 on either side or it has fewer
            // than 16 cells. A 3 x 5 block is small and becomes wall cells; a full 4 x 4 block is
            // large.
            const bool small = extent.x < 4 || extent.y < 4 || region->count < 16;
            for (int32_t i = 0; i < region->count; ++i) {
                const Solid_Region::Cell cell = region->cells[i];
                if (small)
                    classes.wall_grid.At(cell.x, cell.y) = 1;
                else
                    classes.large_solid.Set(cell.x, cell.y);
            }
            ++(small ? classes.small_regions : classes.large_regions);
        }
    }
    return classes;
}
