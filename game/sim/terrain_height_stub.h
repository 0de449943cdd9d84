#pragma once
// Stand-in for the terrain queries until the level manager's terrain code
// exists: a grid of terrain cells and the ground height at a point of it, as the
// cells' split triangles give it. The terrain code replaces this file.
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>

#include <cstdint>

struct Terrain_Cell_Grid {
    const Terrain_Cell* cells = nullptr;  // row by row
    int32_t width = 0;
    int32_t height = 0;
};

// A point outside the grid answers the height of the nearest border cell; an
// empty grid answers 0.
float Terrain_Get_Height(const Terrain_Cell_Grid& grid, glm::vec2 point);
