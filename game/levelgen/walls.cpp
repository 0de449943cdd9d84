/*
 * Turns wall and gate rectangles, plus whatever the wall grid already holds, into wall spawn
 * requests for a generated level. Collect_Wall_Pieces stamps the areas into the grid alongside a
 * parallel grid of entity kinds, then clears cells that stand on fewer than three dry corners. It
 * then walks the final grid row by row and gives each blocked cell a kind, its centre position and
 * Wall_Params built from Make_Wall_Params and Cell_Dry_Corner_Mask. Generate_Wall_Entities sizes
 * the scratch grid to the level, runs that collection and appends one spawn per piece.
 */
#include "game/levelgen/walls.h"

#include "engine/core/log.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/enums_entity_type.h"

#include <algorithm>

namespace {

// Offsets in the order left, right, up, down. Make_Wall_Params reads its neighbours array by this
// index, so entries 0 and 1 are the horizontal pair and entries 2 and 3 the vertical pair.
constexpr glm::ivec2 NEIGHBOURS[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Accepts any kind numerically between hard rock and hedge bolt, both included; anything else is
// replaced in Collect_Wall_Pieces.
bool Is_Wall_Kind(int32_t kind) { return kind >= Entity_Type::et_wall_hard_rock && kind <= Entity_Type::et_wall_hedge_bolt; }

// Stamps each area's half-open rectangle (max excluded) into both grids in array order, so a later
// area overwrites an earlier one, and counts the areas that needed clipping. Example: on a 10-wide
// grid an area from x -2 to 12 fills columns 0 to 9 and counts once; an area wholly outside fills
// nothing but still counts.
int32_t Fill_Wall_Areas(Cell_Grid<uint8_t>& wall_grid, Cell_Grid<int32_t>& kinds, const Wall_Area* areas, int32_t count,
                        uint8_t value) {
    int32_t clipped = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Rect2DI& a = areas[i].area;
        const int32_t x0 = std::max(a.min.x, 0), y0 = std::max(a.min.y, 0);
        const int32_t x1 = std::min(a.max.x, wall_grid.width), y1 = std::min(a.max.y, wall_grid.height);
        if (x0 != a.min.x || y0 != a.min.y || x1 != a.max.x || y1 != a.max.y) ++clipped;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                wall_grid.At(x, y) = value;
                kinds.At(x, y) = areas[i].wall_entity_id;
            }
    }
    return clipped;
}

}  // namespace

// A height at or above zero is dry. Example: heights -1, 0, 2 and 3 at corners 0 to 3 set bits 1,
// 2 and 3, giving mask 14.
int32_t Cell_Dry_Corner_Mask(const Cell_Grid<int8_t>& corner_heights, int32_t x, int32_t y) {
    const glm::ivec2 corners[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    int32_t mask = 0;
    for (int32_t k = 0; k < 4; ++k) {
        const glm::ivec2 c = corners[k];
        // Corners the grid lacks count as dry ground.
        if (!corner_heights.Inside(c.x, c.y) || corner_heights.At(c.x, c.y) >= 0) mask |= 1 << k;
    }
    return mask;
}

// vertical is 255 for an isolated cell, 1 when neither horizontal neighbour is a wall, and
// otherwise 0. corner needs exactly two neighbours that are not an opposite pair. Example: left
// and up give count 2, vertical 0, corner 1; left and right give corner 0. Any dry mask other than
// 15 marks the cell partly under water, so a kept cell with three dry corners is always flagged.
Wall_Params Make_Wall_Params(const bool neighbours[4], int32_t dry_corner_mask) {
    Wall_Params params;
    params.neighbour_count = int32_t(neighbours[0]) + neighbours[1] + neighbours[2] + neighbours[3];
    if (params.neighbour_count == 0)
        params.vertical = 255;
    else
        params.vertical = !neighbours[0] && !neighbours[1] ? 1 : 0;
    const bool opposite = (neighbours[0] && neighbours[1]) || (neighbours[2] && neighbours[3]);
    params.corner = params.neighbour_count == 2 && !opposite ? 1 : 0;
    params.partly_under_water = dry_corner_mask != 15 ? 1 : 0;
    return params;
}

std::vector<Wall_Piece> Collect_Wall_Pieces(int32_t look_wall_kind, const Cell_Grid<int8_t>& corner_heights,
                                            Cell_Grid<uint8_t>& wall_grid, const Wall_Area* wall_areas,
                                            int32_t wall_area_count, const Wall_Area* gate_areas,
                                            int32_t gate_area_count) {
    if (!Is_Wall_Kind(look_wall_kind)) {
        Log_Message("Generate_Wall_Entities: the look's wall kind %d is no wall; walls are hard rock.", look_wall_kind);
        look_wall_kind = Entity_Type::et_wall_hard_rock;
    }
    // -1 marks cells that no area named. Values already in the grid from earlier steps get their
    // kind from their value later on.
    Cell_Grid<int32_t> kinds(wall_grid.width, wall_grid.height, -1);
    // Gates are stamped second, so where a gate area overlaps a wall area the cell ends as value 2
    // with the gate area's kind.
    const int32_t clipped = Fill_Wall_Areas(wall_grid, kinds, wall_areas, wall_area_count, 1) +
                            Fill_Wall_Areas(wall_grid, kinds, gate_areas, gate_area_count, 2);
    if (clipped > 0)
        Log_Message("Generate_Wall_Entities: %d wall and gate areas reach outside the %d x %d level; clipped.", clipped,
                    wall_grid.width, wall_grid.height);

    // Walls stand only where at least three corners are dry; a cell that is
    // neither wall nor gate, with no kind of its own, has no piece to stand.
    Cell_Grid<uint8_t> dry(wall_grid.width, wall_grid.height, 0);
    int32_t unknown = 0;
    for (int32_t y = 0; y < wall_grid.height; ++y)
        for (int32_t x = 0; x < wall_grid.width; ++x) {
            const int32_t mask = Cell_Dry_Corner_Mask(corner_heights, x, y);
            dry.At(x, y) = uint8_t(mask);
            uint8_t& value = wall_grid.At(x, y);
            // This clears area cells too. The neighbour pass below runs only after every cell is
            // settled, so it never counts a wall that will not stand.
            if (__builtin_popcount(unsigned(mask)) < 3) value = 0;
            // Values above 2 that no area stamped carry no kind. Values 1 and 2 fall back to the
            // look kind or the gate below.
            if (value > 2 && kinds.At(x, y) == -1) {
                value = 0;
                ++unknown;
            }
        }

    std::vector<Wall_Piece> pieces;
    for (int32_t y = 0; y < wall_grid.height; ++y) {
        for (int32_t x = 0; x < wall_grid.width; ++x) {
            const uint8_t value = wall_grid.At(x, y);
            if (value == 0) continue;
            int32_t kind = kinds.At(x, y);
            // Reaching here with -1 means the value is 1 or 2, since higher values without a kind
            // were zeroed above.
            if (kind == -1) kind = value == 1 ? look_wall_kind : int32_t(Entity_Type::et_wall_gate);
            bool neighbours[4];
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t nx = x + NEIGHBOURS[k].x, ny = y + NEIGHBOURS[k].y;
                // Neighbours off the grid count as open.
                neighbours[k] = wall_grid.Inside(nx, ny) && wall_grid.At(nx, ny) != 0;
            }
            // The piece stands at the cell centre at ground height: cell (3, 4) gives (3.5, 4.5,
            // 0).
            pieces.push_back({kind, {float(x) + 0.5f, float(y) + 0.5f, 0.0f}, Make_Wall_Params(neighbours, dry.At(x, y))});
        }
    }
    if (unknown > 0)
        Log_Message("Generate_Wall_Entities: %d blocked cells are neither wall nor gate; they stay open.", unknown);
    return pieces;
}

// Works on the level's scratch wall grid in place. A grid that already has the level's size is
// kept with its contents, so cells set by earlier steps become pieces too. Pieces are appended to
// spawns in row order.
void Generate_Wall_Entities(const Level_Look_Config& look, Generated_Level& level) {
    Generator_Scratch& scratch = *level.scratch;
    if (!scratch.wall_grid.Same_Size(level.width, level.height)) scratch.wall_grid.Resize(level.width, level.height, 0);
    const std::vector<Wall_Piece> pieces =
        Collect_Wall_Pieces(int32_t(look.generated_wall_entity), level.corner_heights, scratch.wall_grid,
                            scratch.wall_areas.items, scratch.wall_areas.count, scratch.gate_areas.items,
                            scratch.gate_areas.count);
    for (const Wall_Piece& piece : pieces) {
        Spawn_Request request;
        request.type = piece.kind;
        request.position = piece.position;
        request.Set_Wall_Params(piece.params);
        level.spawns.push_back(request);
    }
    Log_Message("Generate_Wall_Entities: %d entities generated", int32_t(pieces.size()));
}
