/*
 * Computes window placement and pointer clamping with plain arithmetic. Place_Window turns the
 * client position into an outer box that includes the frame, picks a work area by overlap and then
 * by fit, and slides the box in on each axis with Slide_Into. Pull_Pointer_Onto_Window clamps a
 * point onto the window's pixels.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace {

struct Box {
    glm::ivec2 min, max;  // max exclusive
};

int64_t Overlap(const Box& a, const Box& b) {
    const int64_t w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const int64_t h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    // Touching boxes give zero because max is exclusive; the product is taken in 64 bits.
    return w > 0 && h > 0 ? w * h : 0;
}

bool Fits(glm::ivec2 outer, const Display_Area& area) { return outer.x <= area.size.x && outer.y <= area.size.y; }

// The start of a span of `length` moved just far enough into [start, start + room);
// a span longer than the room begins where the room does.
int32_t Slide_Into(int32_t at, int32_t length, int32_t start, int32_t room) {
    if (length >= room) return start;
    // Example: a 900-wide span at 1500 in a room starting at 0 that is 1920 wide gives clamp(1500,
    // 0, 1020) = 1020.
    return std::clamp(at, start, start + room - length);
}

}  // namespace

glm::ivec2 Place_Window(glm::ivec2 position, glm::ivec2 size, const Window_Frame_Size& frame, const Display_Area* areas,
                        int32_t area_count) {
    if (!areas || area_count <= 0) return position;
    const glm::ivec2 frame_min(frame.left, frame.top);
    const glm::ivec2 outer_size = size + frame_min + glm::ivec2(frame.right, frame.bottom);
    const Box outer{position - frame_min, position - frame_min + outer_size};

    // With best starting at 0, only a positive overlap changes the choice, so a window overlapping
    // no area keeps area 0.
    int32_t chosen = 0;
    int64_t best = 0;
    for (int32_t i = 0; i < area_count; ++i) {
        const int64_t overlap = Overlap(outer, Box{areas[i].position, areas[i].position + areas[i].size});
        if (overlap > best) {
            best = overlap;
            chosen = i;
        }
    }
    // The first area that fits is taken, not the nearest; when none fits, the overlap choice
    // stays.
    if (!Fits(outer_size, areas[chosen])) {
        for (int32_t i = 0; i < area_count; ++i) {
            if (Fits(outer_size, areas[i])) {
                chosen = i;
                break;
            }
        }
    }
    const Display_Area& area = areas[chosen];
    const glm::ivec2 outer_min(Slide_Into(outer.min.x, outer_size.x, area.position.x, area.size.x),
                               Slide_Into(outer.min.y, outer_size.y, area.position.y, area.size.y));
    // Adding frame_min back turns the outer top-left into the client top-left.
    return outer_min + frame_min;
}

bool Pull_Pointer_Onto_Window(double& x, double& y, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return false;
    // Clamping to width - 1 keeps the point on the last pixel column.
    const double inside_x = std::clamp(x, 0.0, double(width - 1));
    const double inside_y = std::clamp(y, 0.0, double(height - 1));
    const bool moved = inside_x != x || inside_y != y;
    x = inside_x;
    y = inside_y;
    return moved;
}
