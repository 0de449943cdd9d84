#pragma once
// The level's water is whatever lies below height 0. This is the level manager's
// reading of it: which cells are wet (feeds walkability and the level queries),
// which connected areas of wet cells form a lake, and one static physics entity
// per lake whose polygons keep units out of the water. Rebuilt when the level
// starts and after every step in which corner heights changed.
#include "engine/core/fixed_array.h"
#include "game/sim/cell_mask.h"
#include "game/sim/entity_handle.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;

enum {
    WATER_LAKE_CAPACITY = 512,
    WATER_LAKE_QUAD_CAPACITY = 1024,
    WATER_FILL_STACK_CAPACITY = CELL_MASK_BITS,
};

// Four points of a stretch of water in one row: (start, top), (start, bottom),
// (end, top), (end, bottom), the ends bevelled where only one corner is wet.
struct Lake_Quad {
    glm::vec2 points[4];
};

class Water_Regions {
public:
    // Masks clear, every label -1, no lakes.
    Water_Regions(int32_t width, int32_t height);
    ~Water_Regions();
    Water_Regions(const Water_Regions&) = delete;
    Water_Regions& operator=(const Water_Regions&) = delete;

    // Destroys the old lake entities (at the next flush) and rebuilds masks,
    // labels and lakes from the terrain cells.
    void Update(Game_Simulation& simulation, const Terrain_Cell_Grid& cells);
    // Destroys the lake entities; masks and labels stay, so walkability keeps its water.
    void Remove_Lakes(Game_Simulation& simulation);
    int32_t Lake_Count() const { return lake_count; }

    // The quads of lake `lake` in row order, at most 1024; returns how many. The
    // count of quads the lake would need is in *wanted.
    int32_t Collect_Quads(int32_t lake, const Terrain_Cell_Grid& cells, Lake_Quad* quads, int32_t* wanted) const;

    Cell_Mask wet;         // at least one corner below height 0
    Cell_Mask mostly_dry;  // at most one corner below height 0
    Cell_Grid<int32_t> labels;  // lake number of each wet cell, -1 elsewhere
    Fixed_Array<Entity_Handle, WATER_LAKE_CAPACITY> lake_entities;

private:
    void Label_Lakes();
    Entity_Handle Spawn_Lake(Game_Simulation& simulation, const Lake_Quad* quads, int32_t count);

    int32_t lake_count = 0;  // labelled lakes, whether or not each got an entity
    std::unique_ptr<Lake_Quad[]> quads;             // one lake's quads at a time
    std::unique_ptr<uint16_t[]> fill_stack;         // cells waiting in a flood fill
};
