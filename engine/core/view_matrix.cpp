/*
 * Built right to left: move the rectangle's centre to the origin, rotate, then scale the width to
 * 2 and the height to 2 * aspect units.
 */
#include "engine/core/view_matrix.h"

#include <cmath>

glm::mat3 Make_View_Matrix_2D(const glm::vec4& rect, float angle, float aspect) {
    const float w = rect.z - rect.x, h = rect.w - rect.y;
    const float cx = rect.x + 0.5f * w, cy = rect.y + 0.5f * h;
    const glm::mat3 t(1, 0, 0, 0, 1, 0, -cx, -cy, 1);
    const float c = float(std::cos(double(angle))), s = float(std::sin(double(angle)));
    const glm::mat3 r(c, s, 0, -s, c, 0, 0, 0, 1);
    const glm::mat3 sc(2.0f / w, 0, 0, 0, (2.0f / h) * aspect, 0, 0, 0, 1);
    return sc * r * t;
}
