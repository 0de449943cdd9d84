#pragma once
// A pixel of the terrain tile set's meta image under a point of a tile: its
// first channel, non-zero where the tile takes no ground damage marks and
// carries no decoration.
#include "engine/graphics/image.h"
#include "game/sim/terrain.h"

#include <algorithm>

class Meta_Image_Visitor final : public Tile_Pixel_Visitor {
public:
    explicit Meta_Image_Visitor(const Image& image_) : image(image_), size(image_.Get_Size()) {}
    int32_t Visit(glm::vec2 pixel) override {
        if (size.x <= 0 || size.y <= 0) return 0;
        const glm::ivec2 at(std::clamp(int32_t(pixel.x), 0, size.x - 1), std::clamp(int32_t(pixel.y), 0, size.y - 1));
        return int32_t(image.Get_Pixel(at) & 0xFFu);
    }

private:
    const Image& image;
    glm::ivec2 size;
};
