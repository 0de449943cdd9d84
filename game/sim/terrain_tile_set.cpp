/*
 * Builds per-tile texture coordinates for a tile sheet from its pixel layout, once as floats and
 * once as 16-bit fixed point. It also looks up the tile variants for a terrain type and corner
 * mask, and answers a shared empty entry for any index outside the table.
 */
#include "game/sim/terrain_tile_set.h"

#include <cmath>

namespace {

// Maps 0..1 onto 0..65535, rounding to nearest and clamping at both ends: 0.5 gives 32768 because
// 32767.5 rounds away from zero, -0.1 gives 0 and 1.2 gives 65535.
uint16_t To_Fixed(float value) {
    const long fixed = std::lround(double(value) * 65535.0);
    return uint16_t(fixed < 0 ? 0 : fixed > 65535 ? 65535 : fixed);
}

}  // namespace

void Terrain_Tile_Set::Build_Tile_Uvs() {
    tile_uvs.clear();
    tile_uvs_fixed.clear();
    // Any zero or negative size leaves both tables empty, so Tile_Count answers 0 and no division
    // by a zero image size can happen.
    if (columns <= 0 || rows <= 0 || image_width <= 0 || image_height <= 0) return;
    tile_uvs.resize(size_t(columns) * size_t(rows));
    tile_uvs_fixed.resize(tile_uvs.size());
    const float du = float(tile_width) / float(image_width), dv = float(tile_height) / float(image_height);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const size_t i = size_t(row) * size_t(columns) + size_t(column);
            // A tile's pixel origin is margin plus stride times its index. For example, margin 1,
            // stride 34 and column 2 in a 256-wide image give u_min 69/256.
            const float u_min = float(margin + stride_x * column) / float(image_width);
            const float v_min = float(margin + stride_y * row) / float(image_height);
            const float u_max = u_min + du, v_max = v_min + dv;
            Terrain_Tile_Uvs& uvs = tile_uvs[i];
            uvs.corners[0] = {u_min, v_min};
            uvs.corners[1] = {u_max, v_min};
            uvs.corners[2] = {u_min, v_max};
            uvs.corners[3] = {u_max, v_max};
            for (int k = 0; k < 4; ++k) {
                tile_uvs_fixed[i].corners[k][0] = To_Fixed(uvs.corners[k].x);
                tile_uvs_fixed[i].corners[k][1] = To_Fixed(uvs.corners[k].y);
            }
        }
}

const Terrain_Tile_Variants& Terrain_Tile_Set::Get_Variants(int32_t type, int32_t mask) const {
    static const Terrain_Tile_Variants EMPTY;
    if (type < 0 || type >= TERRAIN_TILE_TYPE_COUNT || mask < 0 || mask >= TERRAIN_TILE_MASK_COUNT) return EMPTY;
    return variants[type][mask];
}
