#pragma once
// The single pictures of the data set: black and white, cursors, title and
// menu pieces, water and cutaway textures, grass noise, memory pictures and
// the test pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/art/canvas.h"

struct Picture {
    int width = 0, height = 0, channels = 4;  // 4: premultiplied RGBA
    std::vector<uint8_t> pixels;
};

struct Named_Picture {
    std::string manifest_path;
    Picture picture;
};

std::vector<Named_Picture> Draw_Textures();
