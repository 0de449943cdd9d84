#pragma once
// The ground kind of every cell while the level plays (burnt, damaged, changed by
// gameplay) and the tiles each kind puts on a cell. A change marks the cell and
// its neighbours tile-dirty; the level manager then rebuilds their stacks: the
// kind's own tiles, then the generated level's tiles of the cell on top.
#include "game/sim/cell_mask.h"
#include "game/sim/repeat_log.h"
#include "game/sim/terrain_types.h"

#include <cstdint>

struct Generated_Level;
struct Random_Generator;
struct Terrain_Tile_Set;

class Terrain_Type_Map {
public:
    // Every cell of no kind (21), every base stack empty.
    Terrain_Type_Map(const Generated_Level* level, int32_t width, int32_t height, Cell_Mask* tile_dirty);

    // Stores the kind; a change marks the 3 x 3 cells round the cell tile-dirty.
    // A cell off the level changes nothing (logged).
    void Set_Type(int32_t x, int32_t y, int32_t type);
    int32_t Get_Type(int32_t x, int32_t y) const { return types.Contains(x, y) ? types.At(x, y) : -1; }
    // Rebuilds the level's stack of every tile-dirty cell. Without a tile set the
    // kinds add no tiles (logged); tiles past a stack's 8 are left out (logged).
    void Rebuild_Tile_Stacks(const Terrain_Tile_Set* set, Random_Generator* random, Tile_Stack_Grid& level_stacks);

    const Generated_Level* level;
    Terrain_Type_Grid types;
    Tile_Stack_Grid base_stacks;
    Cell_Mask* tile_dirty;

private:
    // Each level counts its own repeating faults, logged the 1st, 2nd, 4th, ... time.
    Repeat_Log off_level_type_log;
    Repeat_Log no_tile_set_log;
    Repeat_Log tile_problem_log;
};
