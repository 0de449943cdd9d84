/*
 * Reports every cell of the grid as visible, or -1 bounds when the grid is empty.
 */
#include "game/sim/view_cell_range_stub.h"

void Get_View_Cell_Range(const Camera_View&, glm::ivec2 grid, int32_t range[4]) {
    if (grid.x <= 0 || grid.y <= 0) {
        range[0] = range[1] = range[2] = range[3] = -1;
        return;
    }
    range[0] = 0;
    range[1] = 0;
    range[2] = grid.x - 1;
    range[3] = grid.y - 1;
}
