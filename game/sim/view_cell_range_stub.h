#pragma once
// STAND-IN for the render passes' visible cell range until they bring their own:
// the whole level grid, so that nothing is culled that should be drawn.
#include "game/sim/camera_view.h"

#include <glm/vec2.hpp>

#include <cstdint>

// min x, min y, max x, max y of the cells `view` shows on a grid of `grid` cells;
// -1 each for an empty grid.
void Get_View_Cell_Range(const Camera_View& view, glm::ivec2 grid, int32_t range[4]);
