#pragma once
// Which tile of the ground tile sheet shows which terrain with which corners
// covered, and where each tile lies in the sheet. Level generation picks ground
// tiles from it by terrain and corner mask; the level renderer takes each tile's
// texture coordinates from it. Read from the tile set file by its resource
// handler (game/levelgen); read-only once built.
//
// Corner masks: bit 0 top-left, bit 1 top-right, bit 2 bottom-left, bit 3
// bottom-right; 15 is a full tile.
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

enum {
    TERRAIN_TILE_TYPE_COUNT = 20,  // Terrain_Type::Id 0 .. 19
    TERRAIN_TILE_MASK_COUNT = 16,
    TERRAIN_TILE_VARIANT_CAPACITY = 4,
    TERRAIN_TILE_FULL_MASK = 15,
    // Tile ids are stored in 16 bits in every tile stack.
    TERRAIN_TILE_SET_MAX_TILES = 65536,
};

struct Terrain_Tile_Variants {
    int32_t tile_ids[TERRAIN_TILE_VARIANT_CAPACITY] = {};
    int32_t count = 0;
};

// Corners in the order (u_min, v_min), (u_max, v_min), (u_min, v_max), (u_max, v_max).
struct Terrain_Tile_Uvs {
    glm::vec2 corners[4];
};

// The same corners as unsigned 16-bit fixed point: {u, v} per corner.
struct Terrain_Tile_Uvs_Fixed {
    uint16_t corners[4][2];
};

struct Terrain_Tile_Set {
    int32_t image_width = 0;
    int32_t image_height = 0;
    int32_t tile_width = 0;
    int32_t tile_height = 0;
    int32_t stride_x = 0;  // tile width + spacing
    int32_t stride_y = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t margin = 0;
    int32_t spacing = 0;
    std::vector<Terrain_Tile_Uvs> tile_uvs;              // rows first, columns x rows records
    std::vector<Terrain_Tile_Uvs_Fixed> tile_uvs_fixed;  // same order
    Terrain_Tile_Variants variants[TERRAIN_TILE_TYPE_COUNT][TERRAIN_TILE_MASK_COUNT];

    int32_t Tile_Count() const { return int32_t(tile_uvs.size()); }
    // Fills both coordinate tables for columns x rows tiles from the sizes above.
    void Build_Tile_Uvs();
    // The tiles showing `type` on exactly the corners of `mask`; an empty entry
    // for a type or mask outside the table.
    const Terrain_Tile_Variants& Get_Variants(int32_t type, int32_t mask) const;
};
