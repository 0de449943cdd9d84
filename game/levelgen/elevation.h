#pragma once
// Hills and lakes: the signed height level of every cell corner of a level,
// negative under water. Lakes are dug first (shores flat at 0, bottoms down to
// -7), then hills are raised from simplex noise within the level's elevation
// range, then each fixed area of the stamped maps is levelled at one height.
//
// Heights only ever move one level at a time through a flood fill that drags
// the neighbouring corners along, so 4-neighbouring corners never differ by
// more than one level and every cell keeps one of the terrain's 19 shapes. A
// change whose drag would reach a forbidden corner (lake, shore, levelled area)
// is refused and undone.
#include "engine/reflection/engine_data_types.h"
#include "game/sim/cell_grid.h"
#include "game/levelgen/grid_bits.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

struct Random_Generator;

enum {
    ELEVATION_AREA_CAPACITY = 256,
    ELEVATION_CORNER_CAPACITY = LEVEL_MAX_CORNERS * LEVEL_MAX_CORNERS,
    LAKE_BOTTOM_LEVEL = -7,
    HILL_TOP_LEVEL = 7,
};

// (width + 1) x (height + 1) corner levels of a width x height level.
using Corner_Heights = Cell_Grid<int8_t>;

struct Elevation_Params {
    int32_t seed = 0;
    glm::ivec2 size{0, 0};  // level cells, at most 64 x 64
    const Rect2DI* fixed_areas = nullptr;
    int32_t fixed_count = 0;
    const Rect2DI* lake_areas = nullptr;
    int32_t lake_count = 0;
    glm::ivec2 elevation_range{1, 6};
};

// The corners one flood-fill step changed, each once, in the order changed:
// the step's undo list. Big enough for every corner of a 64 x 64 level. The
// stamps mark the corners a step has looked at, so no mask is cleared per step.
struct Corner_Changes {
    uint16_t corners[ELEVATION_CORNER_CAPACITY];  // y << 8 | x
    int32_t count = 0;
    uint32_t stamps[ELEVATION_CORNER_CAPACITY] = {};  // by y * grid width + x
    uint32_t generation = 0;

    glm::ivec2 Corner(int32_t i) const { return {corners[i] & 0xFF, corners[i] >> 8}; }
};

// Adds delta (+1 or -1) to the corner, then to every 4-neighbour whose level
// differs from its changed neighbour's new level by 2 or more, and so on, with
// a bounded work list (no recursion). Levels saturate at -128 and 127. When a
// corner to change is in `forbidden` the whole step is undone and false comes
// back. `changes` receives the changed corners.
bool Flood_Fill_Corner_Step(Corner_Heights& heights, glm::ivec2 corner, int32_t delta, const Corner_Bits* forbidden,
                            Corner_Changes& changes);

// Moves the corner one level at a time towards target; stops at the first
// refused step, keeping the levels reached. True when the target was reached.
bool Set_Corner_Height(Corner_Heights& heights, const Corner_Bits& forbidden, glm::ivec2 corner, int32_t target,
                       Corner_Changes& work);

Corner_Heights Generate_Elevation(const Elevation_Params& params);
// The dungeon's form: the cells outside `lowland` (its large rock pieces) sink
// into lakes, the rest gets hills and levelled fixed areas.
Corner_Heights Generate_Dungeon_Elevation(const Rect2DI* fixed_areas, int32_t fixed_count, const Cell_Mask_64& lowland,
                                          Random_Generator& stream, glm::ivec2 size, glm::ivec2 elevation_range);

// The steps, in the order the generators run them.
// The water corners of one lake: its rectangle with rounded, wiggling shores;
// sides on the level border stay straight and reach the border corners.
Corner_Bits Lake_Shape(const Rect2DI& lake, glm::ivec2 corner_size, Random_Generator& stream);
void Dig_Lakes(Random_Generator& stream, const Rect2DI* lakes, int32_t lake_count, Corner_Heights& heights,
               Corner_Bits& forbidden);
// Lowers randomly drawn corners of the list one level at a time down to
// `floor`; a corner leaves the list when it reaches the floor, when its drawn
// number is below the skip probability, or when lowering it is refused.
void Lower_Corners(Corner_Heights& heights, const Corner_Bits& forbidden, std::vector<glm::ivec2>& corners,
                   int32_t floor, float skip_probability, Random_Generator& stream, Corner_Changes& work);
void Raise_Hills(const Corner_Bits& forbidden, glm::ivec2 elevation_range, Random_Generator& stream,
                 Corner_Heights& heights, Corner_Changes& work);
// Levels the areas in random order, each at the height its centre corner has
// when its turn comes; levelled corners become forbidden.
void Flatten_Fixed_Areas(std::vector<Rect2DI> areas, Corner_Bits& forbidden, Random_Generator& stream,
                         Corner_Heights& heights, Corner_Changes& work);
// 2D simplex noise, about -1 .. 1.
float Simplex_Noise_2D(float x, float y);
// Fixed lakes and plains that show the elevation at work (debug switches).
void Add_Test_Lakes(int32_t width, int32_t height, std::vector<Rect2DI>& lakes);
void Add_Test_Plains(std::vector<Rect2DI>& plains);
// The areas that touch a level of `size`, clipped to it, at most 256; those
// outside it are dropped. Logged under `what`.
std::vector<Rect2DI> Clip_Level_Areas(const Rect2DI* areas, int32_t count, glm::ivec2 size, const char* what);
