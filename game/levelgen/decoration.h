#pragma once
// Scenery of a generated level: filler props on free ground, props and lights
// along the walls, butterflies, and water fillers on shallow water, chosen by
// the level look and its decoration record.
#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "game/sim/cell_grid.h"
#include "game/levelgen/grid_bits.h"
#include "game/schema/config_types_looks.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

struct Random_Generator;

// Units need room in the 8,192 entities of a level: decoration stops adding
// once the level holds this many spawns.
enum { LEVEL_DECORATION_SPAWN_BUDGET = 6000, WALL_DISTANCE_FAR = 100 };

// One of a look's entity lists with its weights made into running sums.
struct Weighted_Entity_List {
    struct Entry {
        int32_t kind;
        float running_sum;  // in 0 .. 1, the last entry's is 1
    };
    Fixed_Array<Entry, 8> entries;

    // Weights below zero count as zero; a list whose weights sum to zero picks nothing.
    explicit Weighted_Entity_List(const Fixed_Array<Level_Look_Config_Entity_Probability, 8>& list);
    // One float draw; the first entry whose running sum exceeds it, the last
    // when none does; -1 for an empty or weightless list (the draw is made all
    // the same, so the stream does not depend on the list).
    int32_t Pick(Random_Generator& stream) const;
};

struct Decoration_Spawn {
    int32_t kind = -1;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
};

// What decoration must keep clear of.
struct Decoration_Ground {
    glm::ivec2 size{0, 0};                              // at most 64 x 64 cells
    const std::vector<glm::vec2>* occupied = nullptr;   // every spawn of the level and its maps
    const Rect2DI* fixed_areas = nullptr;               // the maps' fixed areas
    int32_t fixed_count = 0;
    const Cell_Grid<int8_t>* corner_heights = nullptr;
    const Cell_Grid<uint8_t>* wall_grid = nullptr;      // 1 wall, 2 gate
    const Cell_Mask_64* tiles_refuse = nullptr;         // cells whose ground tiles allow no decoration
    int32_t spawn_count = 0;                            // spawns the level holds already
};

// Many wall props cannot be broken or walked through. One at `cell` would cut a
// way when the open cells round it, walked in a ring, fall into more than one
// run: a hero could then no longer pass from one run to the other through the
// cell (a two-cell corridor with a prop already in one lane, say). Walls (1),
// cells outside `size` and cells in `closed` (props, deep water) count as
// closed; gates are open.
bool Prop_Would_Cut_A_Way(const Cell_Grid<uint8_t>& walls, const Cell_Mask_64& closed, glm::ivec2 size, glm::ivec2 cell);

// Filler props, props and lights along the walls, butterflies and water
// fillers, appended to `out` in that order; draws as the look's lists and the
// decoration record ask. Once the level would hold more than the budget, the
// rest is dropped (still drawn, so the stream does not depend on it), logged once.
// A prop along the walls that would cut a way (above) is left out after its
// draws, so the cell stays free; fillers count as props for that, and water
// with more than one wet corner (the hero cannot wade it) as closed.
void Decorate_Level(const Level_Look_Config& look, const Level_Decoration_Config& deco, const Decoration_Ground& ground,
                    Random_Generator& stream, std::vector<Decoration_Spawn>& out);

// Steps from each cell to the nearest wall (not gate) cell, 0 on walls, up to
// 10; cells further away and without a wall hold 100. The level edge counts as
// a wall.
Cell_Grid<uint8_t> Wall_Distance_Grid(const Cell_Grid<uint8_t>& wall_grid);

class Image;
struct Generated_Level;
struct Terrain_Tile_Set;
struct Tweak_DB;

// The pipeline's step: the look's decoration over the level, appended to its
// spawns. Cells whose tiles show a non-zero meta image pixel at any of four
// sample points get none; without a meta image every cell may (logged).
void Generate_Decoration(const Tweak_DB& db, const Level_Look_Config& look, const Terrain_Tile_Set& tile_set,
                         const Image* meta_image, Random_Generator& stream, Generated_Level& level);
