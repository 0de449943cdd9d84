#include "game/sim/camera_view.h"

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
