#include "game/sim/physics_kinds.h"

#include <box2d/b2_common.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// Kinds 12 and 13 are meant to carry no weight of their own; the physics engine
// refuses a negative density, so they are 0 (the body table then gives such a
// dynamic body a weight of 1).
const Physics_Kind PHYSICS_KINDS[PHYSICS_KIND_COUNT] = {
    // density, flags, drive, add push, follow entity, keep height, category, mask
    {50.0f, PHYSICS_DAMPED, 1, 1, 0, 0, 1, 15},   // 0 hero
    {75.0f, PHYSICS_DAMPED, 1, 1, 0, 0, 1, 15},   // 1 stands its ground
    {25.0f, PHYSICS_DAMPED, 1, 1, 0, 0, 1, 15},   // 2 leader
    {150.0f, PHYSICS_DAMPED, 1, 1, 0, 0, 1, 15},  // 3 mega grunt
    {10.0f, PHYSICS_DAMPED, 1, 1, 0, 0, 1, 15},   // 4 fat grunt
    {1.0f, PHYSICS_DAMPED, 1, 1, 0, 0, 1, 15},    // 5 grunt
    {0.2f, PHYSICS_DAMPED, 1, 1, 0, 0, 1, 15},    // 6 light grunt
    {1.0f, PHYSICS_DAMPED, 1, 0, 0, 0, 1, 13},    // 7 object on the ground: crosses water
    {1.0f, PHYSICS_DAMPED, 1, 0, 0, 1, 1, 13},    // 8 object in the air
    {0.0f, PHYSICS_STATIC, 1, 0, 1, 1, 1, 15},    // 9 static, follows its entity
    {0.0f, PHYSICS_STATIC, 0, 0, 0, 1, 1, 15},    // 10 static (the fence)
    {0.0f, PHYSICS_STATIC, 0, 0, 0, 1, 2, 15},    // 11 water
    {0.0f, 0, 1, 0, 0, 0, 1, 15},                 // 12 ignored
    {0.0f, 0, 1, 0, 0, 0, 1, 15},                 // 13 test body
};

namespace {
// Twice the signed area of the convex hull of the points (gift wrapping).
float Hull_Area_Twice(const glm::vec2* points, int32_t count) {
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    int32_t start = 0;
    for (int32_t i = 1; i < count; ++i) {
        if (points[i].x < points[start].x || (points[i].x == points[start].x && points[i].y < points[start].y)) start = i;
    }
    glm::vec2 hull[8];
    int32_t hull_count = 0;
    int32_t current = start;
    do {
        hull[hull_count++] = points[current];
        int32_t next = (current + 1) % count;
        for (int32_t i = 0; i < count; ++i) {
            const float turn = cross(points[current], points[next], points[i]);
            const glm::vec2 to_next = points[next] - points[current];
            const glm::vec2 to_i = points[i] - points[current];
            // Clockwise of the candidate, or collinear but further: take it.
            if (turn < 0.0f || (turn == 0.0f && glm::dot(to_i, to_i) > glm::dot(to_next, to_next))) next = i;
        }
        current = next;
    } while (current != start && hull_count < 8);
    float area = 0.0f;
    for (int32_t i = 1; i + 1 < hull_count; ++i) area += cross(hull[0], hull[i], hull[i + 1]);
    return std::fabs(area);
}
}  // namespace

bool Physics_Polygon_Is_Usable(const glm::vec2* points, int32_t count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Points as close as this are merged into one by the physics engine.
    const float weld = 0.5f * b2_linearSlop;
    glm::vec2 kept[b2_maxPolygonVertices];
    int32_t kept_count = 0;
    for (int32_t i = 0; i < count; ++i) {
        const glm::vec2 p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bool unique = true;
        for (int32_t j = 0; j < kept_count && unique; ++j) {
            const glm::vec2 d = p - kept[j];
            unique = glm::dot(d, d) > weld * weld;
        }
        if (unique) kept[kept_count++] = p;
    }
    if (kept_count < 3) return false;
    return Hull_Area_Twice(kept, kept_count) > 2.0f * b2_linearSlop * b2_linearSlop;
}
