/*
 * Computes the four corner positions of an atlas sprite's quad from position, pivot, size, trims
 * and angle, and derives that size and those trims from a packed atlas record at a given scale.
 * The geometry returned by Sprite_Quad_Geometry_Of supplies the size and trim arguments of
 * Compute_Sprite_Quad.
 */
#include "engine/scene2d/sprite_quad.h"

#include <cmath>

#include "engine/reflection/engine_data_types.h"

void Compute_Sprite_Quad(glm::vec2 position, float angle, glm::vec2 size, glm::vec2 trim_first,
                         glm::vec2 trim_last, glm::vec2 pivot, float corners[8]) {
    // Pivot times size lands on position, then each trim moves its edge inward. Example: size.x
    // 100, pivot.x 0.5, trim_first.x 10, trim_last.x 20 gives left -40 and right 30.
    const float left = -size.x * pivot.x + trim_first.x;
    const float right = -size.x * pivot.x + size.x - trim_last.x;
    const float top = -size.y * pivot.y + trim_first.y;
    const float bottom = -size.y * pivot.y + size.y - trim_last.y;
    // Pairs follow the header's corner order: (left, top), (left, bottom), (right, top), (right,
    // bottom).
    const float offsets[8] = {left, top, left, bottom, right, top, right, bottom};
    if (angle == 0.0f) {
        for (int i = 0; i < 4; ++i) {
            corners[2 * i] = position.x + offsets[2 * i];
            corners[2 * i + 1] = position.y + offsets[2 * i + 1];
        }
        return;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        const float ox = offsets[2 * i];
        const float oy = offsets[2 * i + 1];
        corners[2 * i] = position.x + ox * c - oy * s;
        corners[2 * i + 1] = position.y + ox * s + oy * c;
    }
}

Sprite_Quad_Geometry Sprite_Quad_Geometry_Of(const TexturePacker::Sprite_Frame& record, glm::vec2 scale) {
    Sprite_Quad_Geometry geometry;
    const float source_w = record.sourceSize.w, source_h = record.sourceSize.h;
    // A zero or negative source size means no trim data, so the packed frame size is used and both
    // trims stay zero.
    if (source_w <= 0.0f || source_h <= 0.0f) {
        geometry.size = glm::vec2(record.frame.w, record.frame.h) * scale;
        return geometry;
    }
    const TexturePacker::Sprite_Rect& trimmed = record.spriteSourceSize;
    geometry.size = glm::vec2(source_w, source_h) * scale;
    geometry.trim_first = glm::vec2(trimmed.x, trimmed.y) * scale;
    // Example: source width 64, trimmed x 4 and w 50 leaves 64 - 54 = 10 before scaling.
    geometry.trim_last = glm::vec2(source_w - (trimmed.w + trimmed.x), source_h - (trimmed.h + trimmed.y)) * scale;
    return geometry;
}
