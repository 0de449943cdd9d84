/*
 * Builds one fixed 32 x 32 level in code for any level id. Each call makes a seed from the id,
 * shapes the corner heights into a hill and a pond, builds terrain cells and shore tiles from
 * those heights, names a "Player Spawn" area and adds one map instance holding four group
 * placements. Nothing is read from the context or the results status, so one level id always gives
 * the same level.
 */
#include "game/levelgen/level_generation_stub.h"

#include "game/sim/terrain.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The hill's top is the corner (22, 9) at height 4; its slope reaches 0 four rings out, so it
// covers corners 18 .. 26 across and 5 .. 13 down.
enum { STAND_IN_SIZE = 32, HILL_X = 22, HILL_Y = 9, HILL_HEIGHT = 4 };

// Heights fall by one per ring round the hill's top, so no two neighbouring
// corners differ by more than one step; the pond's corners lie one step under
// the water line inside a dry rim.
void Shape_Ground(Corner_Height_Grid& heights) {
    for (int32_t y = 0; y < heights.height; ++y) {
        for (int32_t x = 0; x < heights.width; ++x) {
            // Ring is the larger axis distance from the top. For example, corner (20, 12) has ring
            // max(2, 3) = 3 and height 4 - 3 = 1.
            const int32_t ring = std::max(std::abs(x - HILL_X), std::abs(y - HILL_Y));
            int32_t height = std::max(0, HILL_HEIGHT - ring);
            // The pond rectangle, 6 x 5 corners, overrides the hill's value; at this distance from
            // the hill that value is 0 anyway.
            if (x >= 6 && x <= 11 && y >= 21 && y <= 25) height = -1;
            heights.At(x, y) = int8_t(height);
        }
    }
}

}  // namespace

std::shared_ptr<Generated_Level> Level_Config_Util::Generate_Level(Main_Game_Context&, const Level_Id& level,
                                                                   const Game_Results_Persistent_Status&) {
    // For example, sequence 2 and level index 3 give the seed 1 + 2000 + 3 = 2004.
    const int32_t seed = 1 + 1000 * int32_t(level.m_sequence_id) + level.m_level_idx;
    auto generated = std::make_shared<Generated_Level>(STAND_IN_SIZE, STAND_IN_SIZE, seed);
    generated->level = level;
    Shape_Ground(generated->corner_heights);
    // Cells are built only after the heights are final, and shore tiles read both heights and
    // cells, so these three steps must stay in this order.
    Terrain_Build_Cells(generated->corner_heights, nullptr, generated->terrain_cells);
    Add_Shore_Tiles(generated->corner_heights, generated->terrain_cells, generated->tile_stacks);
    generated->Add_Named_Area("Player Spawn", Rect2D{{5.0f, 5.0f}, {8.0f, 8.0f}});

    Level_Map_Instance map;
    map.group_placements.Push({23.5f, 23.5f, 0, Group_Spawn_Config_Id::tier_1_skellington_melee});
    map.group_placements.Push({26.5f, 26.0f, 0, Group_Spawn_Config_Id::tier_1_skellington_captain_melee});
    map.group_placements.Push({27.5f, 21.5f, 0, Group_Spawn_Config_Id::tier_1_skellington_melee});
    map.group_placements.Push({17.5f, 27.5f, 0, Group_Spawn_Config_Id::environment_sheep_flock});
    generated->map_instances.push_back(map);
    return generated;
}
