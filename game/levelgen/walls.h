#pragma once
// Wall pieces of a generated level: one piece per blocked cell of the wall grid
// (the generator's rock and gates, the maps' wall and gate areas), of the kind
// its source asks for, with the shape the wall needs to pick its look: how many
// wall neighbours it has, whether it runs up and down, whether it turns a
// corner, whether it stands partly in water.
#include "engine/reflection/engine_data_types.h"
#include "game/sim/cell_grid.h"
#include "game/sim/generated_level.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

struct Wall_Piece {
    int32_t kind = -1;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    Wall_Params params;
};

// Fills the areas into the wall grid (1 walls, 2 gates; later areas overwrite
// earlier ones), clears cells with fewer than three dry corners, and returns
// the pieces rows first. Areas reaching outside the level are clipped, a look
// wall kind that is no wall becomes et_wall_hard_rock, and a grid value that is
// neither wall nor gate makes no piece; each is logged.
std::vector<Wall_Piece> Collect_Wall_Pieces(int32_t look_wall_kind, const Cell_Grid<int8_t>& corner_heights,
                                            Cell_Grid<uint8_t>& wall_grid, const Wall_Area* wall_areas,
                                            int32_t wall_area_count, const Wall_Area* gate_areas,
                                            int32_t gate_area_count);

// The shape of a wall cell from its wall neighbours (left, right, up, down)
// and its dry corners.
Wall_Params Make_Wall_Params(const bool neighbours[4], int32_t dry_corner_mask);
// Bit k set when corner k of the cell (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right) is at or above the water line.
int32_t Cell_Dry_Corner_Mask(const Cell_Grid<int8_t>& corner_heights, int32_t x, int32_t y);

struct Level_Look_Config;

// The pipeline's step: fills the scratch's wall and gate areas into its wall
// grid, appends one wall request per blocked cell (payload Wall_Params) to the
// level's spawns and logs "Generate_Wall_Entities: %d entities generated".
void Generate_Wall_Entities(const Level_Look_Config& look, Generated_Level& level);
