#include "game/sim/terrain_height_stub.h"

#include <algorithm>

float Terrain_Get_Height(const Terrain_Cell_Grid& grid, glm::vec2 point) {
    if (!grid.cells || grid.width <= 0 || grid.height <= 0) return 0.0f;
    // NaN compares false everywhere, so it lands on the grid's first corner.
    const float x = std::clamp(point.x == point.x ? point.x : 0.0f, 0.0f, float(grid.width) - 0.001f);
    const float y = std::clamp(point.y == point.y ? point.y : 0.0f, 0.0f, float(grid.height) - 0.001f);
    const int32_t cx = int32_t(x), cy = int32_t(y);
    const float fx = x - float(cx), fy = y - float(cy);
    const Terrain_Cell& cell = grid.cells[cx + grid.width * cy];
    if (cell.flags & 2) return cell.corner_heights[0];
    // The fourth corner of the triangle the point lies in is replaced by that
    // triangle's plane there, so the bilinear blend is the plane itself.
    float h[4] = {cell.corner_heights[0], cell.corner_heights[1], cell.corner_heights[2], cell.corner_heights[3]};
    if (cell.flags & 1) {
        const int32_t t = (fx - fy) * 0.70710677f < 0.0f ? 1 : 0;
        h[t == 0 ? 2 : 1] = cell.opposite_heights[t];
    } else {
        const int32_t t = (fx + fy) * 0.70710677f >= 0.70710677f ? 1 : 0;
        h[t == 0 ? 3 : 0] = cell.opposite_heights[t];
    }
    const float a = h[0] + (h[1] - h[0]) * fx;
    const float b = h[2] + (h[3] - h[2]) * fx;
    return a + (b - a) * fy;
}
