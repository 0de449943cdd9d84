#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

// View rectangle {min x, min y, max x, max y} to normalised device coordinates:
// centre at the origin, rotated by `angle` (radians), width spanning 2 units and
// height 2 * aspect units. Width and height must not be zero.
glm::mat3 Make_View_Matrix_2D(const glm::vec4& rect, float angle, float aspect);
