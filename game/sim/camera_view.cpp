/*
 * Init_Camera_View fills placeholder defaults until the first build. Get_View_Cell_Range maps the
 * four corners of the view rectangle, widened by the culling tweaks, onto the ground grid and
 * clamps them to the level. Set_View_Cell_Range stores that range in the view, inclusive.
 */
#include "game/sim/camera_view.h"

#include "engine/reflection/tweaks_engine.h"

#include <algorithm>

void Init_Camera_View(Camera_View& view) {
    view.target = glm::vec3(0.0f);
    view.view_direction = glm::vec3(0.0f);
    view.view_height = 0.0f;
    view.camera_angle = 0.0f;
    view.pixel_scale = 1.0f;
    view.aspect = -1.0f;
    for (float& factor : view.screen_factors) factor = -1.0f;
    view.diagonal[0] = view.diagonal[1] = -1.0f;
    view.target_z = -1.0f;
    view.half_height_a = -1.0f;
    view.half_height_b = -1.0f;
    view.depth_offset = 0.0f;
    for (int32_t& cell : view.cell_range) cell = -1;
}

void Get_View_Cell_Range(const Camera_View& view, glm::ivec2 level_size, glm::ivec2& first, glm::ivec2& end) {
    const float px = view.target.x, py = view.target.y;
    const float o = view.depth_offset;
    const float h = view.half_height_b;
    const float m = view.half_height_a * view.aspect;
    const float t_values[2] = {h * (culling__extra__top_adjust - 1.0f), h * (culling__extra__bottom_adjust + 1.0f)};
    // The start values are replaced by the first corner, since every corner updates both low and
    // high.
    glm::ivec2 low(9999, 9999), high(-1, -1);
    for (const float t : t_values) {
        for (const float s : {-m, m}) {
            // t runs along the screen's height and s across its width. The signs send them along
            // the two diagonals of the grid. Truncation is toward zero, and high takes x + 1 so
            // the range stays one past the last cell.
            const int x = int(px + o - (t + s));
            const int y = int(py + o - (t - s));
            low = glm::ivec2(std::min(low.x, x), std::min(low.y, y));
            high = glm::ivec2(std::max(high.x, x + 1), std::max(high.y, y + 1));
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        const int size = level_size[axis];
        if (size <= 0) {
            first[axis] = end[axis] = 0;
            continue;
        }
        // Clamping keeps at least one cell per axis even for a view wholly off the level. With
        // size 64, low -3 and high 70 give first 0 and end 64.
        first[axis] = std::clamp(low[axis], 0, size - 1);
        end[axis] = std::clamp(high[axis], 0, size - 1) + 1;
    }
}

void Set_View_Cell_Range(Camera_View& view, glm::ivec2 level_size) {
    glm::ivec2 first, end;
    Get_View_Cell_Range(view, level_size, first, end);
    view.cell_range[0] = first.x;
    view.cell_range[1] = first.y;
    // end is exclusive, so subtracting 1 gives the inclusive maxima the field holds.
    view.cell_range[2] = end.x - 1;
    view.cell_range[3] = end.y - 1;
}
