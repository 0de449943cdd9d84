#pragma once
// Sprite atlases: frames packed into one picture and described in the JSON
// array form of TexturePacker that the sprite database reads.
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/art/canvas.h"

struct Atlas_Frame {
    std::string name;
    Canvas canvas;
    float pivot_x = 0.5f, pivot_y = 0.5f;
    bool trim = false;  // cut away transparent borders (the source size stays)
    // Index (in the same atlas) of a frame whose place this one shares: the
    // layout lists it under its own name with the other frame's rectangle.
    int alias_of = -1;
    // Filled by Pack_Atlas.
    int x = 0, y = 0;                  // place in the atlas
    int trim_x = 0, trim_y = 0;        // offset of the kept part in the source
    int trimmed_w = 0, trimmed_h = 0;  // size of the kept part
};

struct Packed_Atlas {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // premultiplied, rows top first
};

// Skyline packing, tallest first, two pixels of space around every frame. The
// atlas is the smallest power-of-two rectangle (at most max_size square) that
// holds them; false when they do not fit.
bool Pack_Atlas(std::vector<Atlas_Frame>& frames, int max_size, Packed_Atlas& atlas);

// The layout file of a packed atlas; `image` is the picture's file name.
std::string Atlas_Layout_Json(const std::vector<Atlas_Frame>& frames, const Packed_Atlas& atlas,
                              const std::string& image);
