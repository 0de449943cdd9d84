#pragma once
// What the camera decided this step: the matrices the render passes draw with,
// the view's shape, and the cells it covers. Written into the frame output by
// the camera processor.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

struct Camera_View {
    glm::mat4 view;             // look-at from the eye to the target, up (0, 0, 1)
    glm::mat4 projection;       // orthographic
    glm::mat4 view_projection;  // projection x view
    glm::mat3 screen;           // the 2D view of the rectangle (-aspect, -1) to (aspect, 1)
    glm::vec3 target;
    glm::vec3 view_direction;   // unit length
    float view_height;          // world units
    float camera_angle;         // radians
    float pixel_scale;          // (1 / 768) / zoom
    float aspect;               // window width / height
    float screen_factors[3];    // sqrt 2 / h, sin(angle) sqrt 2 / h, -2 cos(angle) / h
    float diagonal[2];          // target.y - target.x, target.x + target.y
    float target_z;
    float half_height_a;        // (h / 2) * 0.70710677
    float half_height_b;        // ((-h / 2) / sin(angle)) * 0.70710677
    float depth_offset;         // target z * cos(angle) * -sqrt 2
    int32_t cell_range[4];      // visible cells: min x, min y, max x, max y
};

// The defaults before the first build; the matrices are left as they are.
void Init_Camera_View(Camera_View& view);

// The cells of a level of `level_size` cells that the view sees on the ground
// (widened by the tweaks culling__extra__top_adjust and ..._bottom_adjust):
// `first` is the first visible cell, `end` one past the last, on each axis,
// both within the level. A level with no cells on an axis gives an empty range
// there (first = end = 0).
void Get_View_Cell_Range(const Camera_View& view, glm::ivec2 level_size, glm::ivec2& first, glm::ivec2& end);
// Fills the view's own `cell_range` (min x, min y, max x, max y, the maxima
// inclusive) from Get_View_Cell_Range.
void Set_View_Cell_Range(Camera_View& view, glm::ivec2 level_size);
