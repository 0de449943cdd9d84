/*
 * Paints the ground tile sheet from a terrain tile set in JSON. The set names the terrains, each
 * matched to a built-in look, and lists tiles with four corner entries. Each listed tile is drawn
 * at its place in a 64-pixel grid: a smoothstep blend of its covered corners, roughened by
 * wrapping noise, decides alpha per pixel. The pixel colour comes from the look's pattern, and
 * full variant tiles also get small details. The result is premultiplied RGBA plus a one-byte meta
 * image marking covered ground of the blocking looks.
 */
#include "datagen/art/tiles.h"

#include <json/json.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "datagen/art/canvas.h"

namespace {

// Tile sets whose tile width or height differ from this are rejected, and all pattern periods
// below are chosen to divide it.
constexpr int TILE = 64;
constexpr float PI = 3.14159265f;

// One entry per terrain name the tile set may use. Find_Look matches it by exact name, and hue,
// saturation and value give the base colour that the pattern varies.
struct Terrain_Look {
    const char* name;
    float hue, saturation, value;
    int pattern;       // see Terrain_Colour
    bool blocks_grass; // meta texels of its covered pixels are non-zero
};

enum Pattern { grassy, sandy, earthy, watery, cobbles, slabs, planks, marbled, corrupted, damaged, panels };

const Terrain_Look LOOKS[] = {
    {"Grass 1", 100, 0.55f, 0.55f, grassy, false},
    {"Grass 2", 85, 0.55f, 0.6f, grassy, false},
    {"Grass 3", 120, 0.5f, 0.45f, grassy, false},
    {"Grass 4", 70, 0.5f, 0.6f, grassy, false},
    {"Grass Cosmos", 270, 0.35f, 0.5f, grassy, false},
    {"Grass Weaponsmith", 45, 0.55f, 0.6f, grassy, false},
    {"Grass Meta", 175, 0.4f, 0.55f, grassy, false},
    {"Grass Tech", 150, 0.35f, 0.5f, grassy, false},
    {"Sand", 42, 0.4f, 0.85f, sandy, true},
    {"Dirt", 28, 0.5f, 0.45f, earthy, true},
    {"Lake", 30, 0.35f, 0.3f, watery, true},
    {"Wall Dirt", 25, 0.45f, 0.35f, earthy, true},
    {"Road", 35, 0.2f, 0.6f, cobbles, true},
    {"Paving 1", 220, 0.08f, 0.65f, slabs, true},
    {"Paving 2", 15, 0.35f, 0.6f, slabs, true},
    {"Paving Wood", 30, 0.55f, 0.55f, planks, true},
    {"Marble", 40, 0.05f, 0.9f, marbled, true},
    {"Corrupt", 295, 0.6f, 0.35f, corrupted, true},
    {"Damaged Overlay", 20, 0.4f, 0.2f, damaged, true},
    {"Tech", 200, 0.3f, 0.5f, panels, true},
};

// Linear search over the table. nullptr on an unknown name makes Draw_Tile_Sheet fail the whole
// sheet.
const Terrain_Look* Find_Look(const std::string& name) {
    for (const Terrain_Look& look : LOOKS)
        if (name == look.name) return &look;
    return nullptr;
}

// The ground's colour at a point of a tile (u, v in pixels of the tile); every
// pattern repeats with the tile, so full tiles lie side by side without seams.
Rgba Terrain_Colour(const Terrain_Look& look, float u, float v, uint32_t seed) {
    Rgba base = Hsv(look.hue, look.saturation, look.value);
    // Coarse noise repeats every TILE / 16 = 4 units, that is 64 pixels, and the fine noise every
    // 32 units of u / 2, also 64 pixels. Every tile of a look therefore gets the same wrapping
    // texture.
    float n = Fractal_Noise(u / 16.0f, v / 16.0f, TILE / 16, 3, seed);
    float fine = Value_Noise(u / 2.0f, v / 2.0f, TILE / 2, seed + 7);
    switch (look.pattern) {
        case grassy: {
            float blades = std::pow(Value_Noise(u / 1.5f, v / 6.0f, 0, seed + 3), 3.0f);
            return Scale_Rgb(base, 0.8f + 0.35f * n + 0.25f * blades);
        }
        case sandy: return Scale_Rgb(base, 0.9f + 0.15f * n + (fine > 0.93f ? -0.25f : 0.0f));
        case earthy: return Scale_Rgb(base, 0.75f + 0.4f * n + 0.1f * fine);
        case watery: return Scale_Rgb(Mix(base, Hsv(195, 0.5f, 0.45f), n * 0.6f), 0.85f + 0.2f * fine);
        case cobbles: {
            // 16-pixel cells; columns with odd u / 16 are shifted 8 pixels down, staggering the
            // stones. For example, u = 20 is column 1 and shifted.
            float cx = std::fmod(u, 16.0f) - 8, cy = std::fmod(v + (int(u / 16) % 2) * 8, 16.0f) - 8;
            float d = std::sqrt(cx * cx + cy * cy);
            // Within 6.5 pixels of the cell centre is stone; the rest is mortar at 0.55
            // brightness.
            return Scale_Rgb(base, (d < 6.5f ? 1.0f : 0.55f) * (0.85f + 0.25f * n));
        }
        case slabs: {
            bool seam = std::fmod(u, 32.0f) < 1.5f || std::fmod(v, 32.0f) < 1.5f;
            return Scale_Rgb(base, (seam ? 0.6f : 1.0f) * (0.88f + 0.2f * n));
        }
        case planks: {
            // Rows 16 pixels high with a seam every 64 pixels along u, offset 23 pixels more per
            // row so plank ends don't line up.
            bool seam = std::fmod(v, 16.0f) < 1.2f || (std::fmod(u + float(int(v / 16)) * 23.0f, 64.0f) < 1.2f);
            float grain = 0.9f + 0.1f * std::sin(v * 1.7f + n * 6);
            return Scale_Rgb(base, (seam ? 0.55f : 1.0f) * grain);
        }
        case marbled: {
            // The vein is the narrow band where |sin| < 0.08, running diagonally and bent by the
            // noise.
            float vein = std::fabs(std::sin((u + v) * PI / 32.0f + n * 5.0f));
            return Scale_Rgb(base, vein < 0.08f ? 0.75f : 0.95f + 0.05f * fine);
        }
        case corrupted: {
            // The fourth power keeps the purple glow only on the noise peaks. At n = 0.8 the glow
            // is about 1.02 and fully purple, and at n = 0.5 it is about 0.16.
            float glow = std::pow(n, 4.0f) * 2.5f;
            return Mix(Scale_Rgb(base, 0.8f + 0.3f * fine), Hsv(300, 0.7f, 1), Clamp01(glow));
        }
        case damaged: {
            // Cracks are the thin contour where the noise sits within 0.03 of 0.5. They are darker
            // and more opaque (alpha 0.95) than the rest of the overlay (alpha 0.55).
            float crack = std::fabs(n - 0.5f) < 0.03f ? 1.0f : 0.0f;
            return With_Alpha(Scale_Rgb(base, 1 - 0.6f * crack), 0.55f + 0.4f * crack);
        }
        case panels: {
            bool seam = std::fmod(u, 32.0f) < 1.5f || std::fmod(v, 32.0f) < 1.5f;
            // A 4 x 4 pixel light at the centre of each 32-pixel panel.
            bool light = std::fabs(std::fmod(u, 32.0f) - 16) < 2 && std::fabs(std::fmod(v, 32.0f) - 16) < 2;
            if (light) return Hsv(185, 0.7f, 1);
            return Scale_Rgb(base, (seam ? 0.5f : 1.0f) * (0.9f + 0.1f * fine));
        }
    }
    return base;
}

// Extra full tiles of a terrain (its variants) carry a few small details well
// inside the tile: flowers on grass, pebbles on sand and stones on dirt. Their
// edges stay those of the terrain's main tile, so any variant meets any
// neighbour without a seam, and the picks of the level painting show.
bool Variant_Detail(const Terrain_Look& look, int id, float px, float py, Rgba& colour) {
    // Nine candidate dots per tile id, each placed by hashing the id with the dot number. The
    // first dot that contains the point decides its colour.
    for (uint32_t b = 0; b < 9; ++b) {
        const uint32_t h = Hash_U32(uint32_t(id) * 131u + b);
        // Centres run 10 to 53 and radii 1.6 to 3.0, so a dot stays at least 7 pixels from every
        // edge and the tile border matches the main tile.
        const float cx = 10.0f + float(h % 44u), cy = 10.0f + float((h >> 8) % 44u);
        const float r = 1.6f + float((h >> 16) % 3u) * 0.7f;
        const float dx = px - cx, dy = py - cy;
        if (dx * dx + dy * dy > r * r) continue;
        switch (look.pattern) {
            case grassy: {
                const float hues[4] = {50, 0, 280, 20};
                const float hue = hues[(h >> 20) % 4u];
                // Within about 0.9 pixels of the centre the flower is yellow. Otherwise it takes a
                // hash-picked hue, and hue 0 is given zero saturation, which makes those petals
                // white.
                colour = dx * dx + dy * dy < 0.8f ? Hsv(45, 0.9f, 0.9f) : Hsv(hue, hue == 0 ? 0.0f : 0.7f, 0.95f);
                return true;
            }
            // Sand details are the sand colour itself at 0.65 brightness, using a fixed seed
            // instead of the tile's seed.
            case sandy: colour = Scale_Rgb(Terrain_Colour(look, px, py, 1042u), 0.65f); return true;
            default: colour = Hsv(30, 0.1f, 0.5f + 0.1f * float((h >> 24) % 3u)); return true;
        }
    }
    // Returning false leaves colour untouched, so the plain terrain shows through.
    return false;
}

}  // namespace

// Returns false with a message on bad JSON, bad sizes or an unknown terrain name. On success sheet
// holds the full image and its meta; tiles that are not listed stay fully transparent with meta 0.
bool Draw_Tile_Sheet(const std::string& tileset_json, Tile_Sheet& sheet, std::string& error) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::istringstream in(tileset_json);
    std::string parse_errors;
    if (!Json::parseFromStream(builder, in, &root, &parse_errors)) {
        error = "tile set does not parse: " + parse_errors;
        return false;
    }
    sheet.width = root["imagewidth"].asInt();
    sheet.height = root["imageheight"].asInt();
    int tile_w = root["tilewidth"].asInt(), tile_h = root["tileheight"].asInt();
    if (sheet.width <= 0 || sheet.height <= 0 || tile_w != TILE || tile_h != TILE) {
        error = "tile set has unexpected sizes";
        return false;
    }
    // Tile ids run left to right, then top to bottom, in rows of this many tiles.
    int columns = sheet.width / TILE;
    // terrains[i] is the look of the set's i-th terrain, matching the indices used in the tiles'
    // corner entries. main_tiles[i] is that terrain's own tile.
    std::vector<const Terrain_Look*> terrains;
    std::vector<int> main_tiles;
    for (const Json::Value& t : root["terrains"]) {
        main_tiles.push_back(t["tile"].asInt());
        const Terrain_Look* look = Find_Look(t["name"].asString());
        if (!look) {
            error = "unknown terrain " + t["name"].asString();
            return false;
        }
        terrains.push_back(look);
    }
    // The sheet starts zeroed, so anything not drawn below is transparent black and open ground.
    sheet.rgba.assign(size_t(sheet.width) * size_t(sheet.height) * 4, 0);
    sheet.meta.assign(size_t(sheet.width) * size_t(sheet.height), 0);
    const Json::Value& tiles = root["tiles"];
    for (const std::string& key : tiles.getMemberNames()) {
        // Tiles are keyed by their id as text.
        int id = std::atoi(key.c_str());
        const Json::Value& corners = tiles[key]["terrain"];
        int corner[4];
        int terrain = -1;
        for (int k = 0; k < 4; ++k) {
            corner[k] = corners[k].asInt();
            // The last non-negative corner wins, and only that terrain is drawn. Corners holding
            // any other value count as uncovered.
            if (corner[k] >= 0) terrain = corner[k];
        }
        // Tiles with no terrain corner, or an index beyond the terrain list, are left empty.
        if (terrain < 0 || terrain >= int(terrains.size())) continue;
        const Terrain_Look& look = *terrains[size_t(terrain)];
        // Indicator per corner (top left, top right, bottom left, bottom right).
        float in_tl = corner[0] == terrain, in_tr = corner[1] == terrain, in_bl = corner[2] == terrain,
              in_br = corner[3] == terrain;
        // The seed depends only on the terrain, so all its tiles share one noise pattern. That
        // keeps colours and wobbly borders continuous where two tiles meet.
        uint32_t seed = 1000u + uint32_t(terrain) * 77u;
        // Only a fully covered tile that is not the terrain's main tile counts as a variant and
        // gets details.
        const bool variant = in_tl && in_tr && in_bl && in_br && id != main_tiles[size_t(terrain)];
        int x0 = (id % columns) * TILE, y0 = (id / columns) * TILE;
        // Ids beyond the image's last row are skipped. Columns cannot overflow, since id % columns
        // is always within the width.
        if (y0 + TILE > sheet.height) continue;
        for (int py = 0; py < TILE; ++py)
            for (int px = 0; px < TILE; ++px) {
                float u = (float(px) + 0.5f) / TILE, v = (float(py) + 0.5f) / TILE;
                // Smoothstep on each axis, then a bilinear blend of the corner flags. With only
                // the top left covered, the tile centre gets inside = 0.25 and the top left pixel
                // about 1.
                float s = u * u * (3 - 2 * u), t = v * v * (3 - 2 * v);
                float inside = (in_tl * (1 - s) + in_tr * s) * (1 - t) + (in_bl * (1 - s) + in_br * s) * t;
                // A wobbly border: noise that repeats with the tile keeps edges matching.
                float wobble = Fractal_Noise(u * 4, v * 4, 4, 2, seed + 11) - 0.5f;
                // The wobble repeats every 4 units of u * 4, which is exactly one tile. It moves
                // the border by up to ±0.225.
                float edge = inside + wobble * 0.45f;
                float alpha = Smoothstep(0.42f, 0.5f, edge);
                // Fully covered and fully uncovered pixels skip the wobble, so full tiles have no
                // holes and empty corners no specks.
                if (inside >= 0.999f) alpha = 1;
                if (inside <= 0.001f) alpha = 0;
                if (alpha <= 0) continue;
                Rgba colour = Terrain_Colour(look, float(px), float(py), seed);
                if (variant) Variant_Detail(look, id, float(px) + 0.5f, float(py) + 0.5f, colour);
                // A darker rim where the terrain ends.
                if (alpha < 1 || edge < 0.58f) colour = Scale_Rgb(colour, 0.8f + 0.2f * Smoothstep(0.5f, 0.58f, edge));
                float a = Clamp01(colour.a * alpha);
                size_t i = (size_t(y0 + py) * size_t(sheet.width) + size_t(x0 + px));
                // Premultiplied: each colour channel is scaled by the final alpha, which includes
                // a pattern's own alpha, as in the damaged overlay.
                sheet.rgba[i * 4 + 0] = uint8_t(std::lround(Clamp01(colour.r) * a * 255));
                sheet.rgba[i * 4 + 1] = uint8_t(std::lround(Clamp01(colour.g) * a * 255));
                sheet.rgba[i * 4 + 2] = uint8_t(std::lround(Clamp01(colour.b) * a * 255));
                sheet.rgba[i * 4 + 3] = uint8_t(std::lround(a * 255));
                // Meta starts at 0.46, a little inside where alpha starts (0.42), so faintly drawn
                // border pixels still count as open ground.
                if (look.blocks_grass && edge >= 0.46f) sheet.meta[i] = 255;
            }
    }
    return true;
}
