#pragma once
// The ground tile sheet and its meta image, drawn from the terrain tile set:
// every tile listed there shows its terrain on exactly the corners the set
// gives it, with borders that match the neighbouring tiles.
#include <cstdint>
#include <string>
#include <vector>

struct Tile_Sheet {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // premultiplied
    // One byte per pixel: 0 where the tile leaves the ground open (grass may
    // grow, props may stand), 255 where it covers it with something else.
    std::vector<uint8_t> meta;
};

// `tileset_json`: the text of terrain\tiles_default.terrain.json.
bool Draw_Tile_Sheet(const std::string& tileset_json, Tile_Sheet& sheet, std::string& error);
