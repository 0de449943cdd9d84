#pragma once
// The four corners of a sprite's quad, shared by everything that places atlas
// sprites: the world's sprite passes, the ground and overlay passes and the 2D
// node tree of the menus. Corner order: 0 (min x, min y), 1 (min x, max y),
// 2 (max x, min y), 3 (max x, max y) before turning; with y pointing down that
// is top left, bottom left, top right, bottom right.
#include <glm/vec2.hpp>

namespace TexturePacker {
struct Sprite_Frame;
}

// `size` is the untrimmed picture's size; the trims cut it at the first corner
// and at the opposite one; `pivot` is the fraction of the size that lies on
// `position`. A non-zero `angle` (radians) turns each corner about `position`
// (x' = x cos a - y sin a, y' = x sin a + y cos a); 0 computes no sine.
void Compute_Sprite_Quad(glm::vec2 position, float angle, glm::vec2 size, glm::vec2 trim_first,
                         glm::vec2 trim_last, glm::vec2 pivot, float corners[8]);

// Size and trims of an atlas record drawn at `scale` per axis: the source size,
// the source offset, and what the trimmed picture leaves of the source at the far
// corner. A record without a source size counts as untrimmed.
struct Sprite_Quad_Geometry {
    glm::vec2 size{0.0f};
    glm::vec2 trim_first{0.0f};
    glm::vec2 trim_last{0.0f};
};
Sprite_Quad_Geometry Sprite_Quad_Geometry_Of(const TexturePacker::Sprite_Frame& record, glm::vec2 scale);
