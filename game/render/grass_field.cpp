/*
 * Builds and keeps the grass blades of a level for the sprite pass. Generate either rebuilds
 * everything (on the first call, when forced, on a new config or a new level size) or rebuilds
 * only the blades filed under changed level cells. A full rebuild places jittered points in rows
 * of constant x + y and turns each point into a blade from three terrain, noise and meta-image
 * samples. Each blade is filed in a level grid for partial rebuilds and in a diagonal grid for
 * culling. Collect_Visible then copies the blades of the diagonal cells under the screen into the
 * list Visible hands out.
 */
#include "game/render/grass_field.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/graphics/image.h"
#include "engine/graphics/vector_list.h"
#include "engine/scene2d/sprite_database.h"
#include "game/render/debug_shapes.h"
#include "game/render/render_manager.h"
#include "game/sim/camera_view.h"
#include "game/sim/terrain.h"
#include "game/sim/terrain_tile_set.h"
#include "game/sim/terrain_types.h"
#include "game/sim/tile_stack.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float INV_SQRT2 = 0.70710677f;
constexpr float DIAGONAL_HALF = 45.254833f;  // 64 / sqrt 2

// Grass mask (bit 2 sample 0, bit 1 sample 1, bit 0 sample 2) to the blade made.
struct Grass_Case {
    // Indices 0..2 into Build_Blade's samples array, so they pick which samples the blade's two
    // feet stand on.
    int8_t first, second;  // the feet; -1: no blade
    int8_t kind;
    uint8_t flip;
};
// Indexed by the 3-bit mask Build_Blade builds. An entry with first < 0 makes no blade.
const Grass_Case GRASS_CASES[8] = {
    {-1, -1, 0, 0}, {1, 2, 4, 0}, {-1, -1, 0, 0}, {0, 2, 2, 0},
    {0, 1, 3, 1},   {0, 2, 0, 0}, {0, 2, 1, 1},   {0, 2, 0, 0},
};

// Only these four fields are compared, and a difference in any of them makes Generate do a full
// rebuild.
bool Same_Config(const Grass_Generator_Config& a, const Grass_Generator_Config& b) {
    return a.depth_spacing == b.depth_spacing && a.border_nogenerate_margin == b.border_nogenerate_margin &&
           a.noise_texture_scale == b.noise_texture_scale &&
           a.noise_texture_brightness_range == b.noise_texture_brightness_range;
}

// The ground point under a world point, seen along the camera's direction.
glm::vec2 Ground_Under(const Camera_View& view, const glm::vec3& p) {
    const glm::vec3 d = view.view_direction;
    // A horizontal view direction never meets z = 0, so the point's own x, y is used instead.
    if (!(std::fabs(d.z) > 1e-6f)) return glm::vec2(p.x, p.y);
    // Slides p back along d to z = 0. Example: p (2, 3, 1) and d (0.5, 0.5, -1) give t = -1 and
    // the ground point (2.5, 3.5).
    const float t = p.z / d.z;
    return glm::vec2(p.x - d.x * t, p.y - d.y * t);
}

// A point of the screen (view units) on the ground plane.
glm::vec2 Screen_To_Ground(const Camera_View& view, glm::vec2 s) {
    const float kx = view.screen_factors[0], ky = view.screen_factors[1], kz = view.screen_factors[2];
    // A zero factor would divide by zero below, so every point maps to the origin instead.
    if (!(std::fabs(kx) > 1e-9f) || !(std::fabs(ky) > 1e-9f)) return glm::vec2(0.0f);
    const float y_minus_x = s.x / kx + view.diagonal[0];
    const float x_plus_y = (s.y + view.target_z * kz) / ky + view.diagonal[1];
    // The screen axes give y − x and x + y. Example: 2 and 6 give x = (6 − 2) / 2 = 2 and y = (6 +
    // 2) / 2 = 4.
    return glm::vec2((x_plus_y - y_minus_x) * 0.5f, (x_plus_y + y_minus_x) * 0.5f);
}

// Diagonal-grid column and row of a ground point, as floats (not clamped).
glm::vec2 Diagonal_Cell(glm::vec2 g) { return glm::vec2(DIAGONAL_HALF - (g.x - g.y) * INV_SQRT2, (g.x + g.y) * INV_SQRT2); }

// Float to int conversion of an out-of-range value is undefined, so the float is clamped to [-1,
// grid] before the cast. The int clamp then brings -1 and the grid size into 0..90.
int32_t Clamp_Grid(float value) {
    // NaN compares false and lands in column 0; +inf goes to the last column.
    if (!std::isfinite(value)) return value > 0.0f ? GRASS_DIAGONAL_GRID - 1 : 0;
    return std::clamp(int32_t(std::clamp(value, -1.0f, float(GRASS_DIAGONAL_GRID))), 0, GRASS_DIAGONAL_GRID - 1);
}

// A full cell refuses the blade. Callers store the cell index only on success, so a point never
// names a cell that does not hold it.
bool Cell_Add(Grass_Cell& cell, int32_t blade) {
    if (cell.count >= GRASS_CELL_CAPACITY) return false;
    cell.blades[cell.count++] = blade;
    return true;
}

void Cell_Remove(Grass_Cell& cell, int32_t blade) {
    for (int32_t i = 0; i < cell.count; ++i)
        if (cell.blades[i] == blade) {
            // The last entry moves into the gap, so a cell's order is not kept.
            cell.blades[i] = cell.blades[--cell.count];
            return;
        }
}

Grass_Blade Cleared_Blade() {
    Grass_Blade blade{};
    // A style of -1 is what Has_Blade reads as "no blade".
    blade.style = -1;
    return blade;
}

}  // namespace

// Corners are h[0] at (0,0), h[1] at (1,0), h[2] at (0,1) and h[3] at (1,1) of the cell. Example:
// an unsplit cell at fx 0.25, fy 0.5 has fx + fy = 0.75 ≤ 1, giving h0 + (h1−h0)·0.25 +
// (h2−h0)·0.5.
float Terrain_Height_At(const Terrain_Cell* cells, int32_t width, int32_t height, glm::vec2 point) {
    if (!cells || width <= 0 || height <= 0 || !std::isfinite(point.x) || !std::isfinite(point.y)) return 0.0f;
    const float px = std::clamp(point.x, 0.0f, float(width)), py = std::clamp(point.y, 0.0f, float(height));
    // A point on the far border (px = width) maps to the last cell with fx = 1, not past the grid.
    const int32_t x = std::min(int32_t(px), width - 1), y = std::min(int32_t(py), height - 1);
    const float fx = px - float(x), fy = py - float(y);
    const Terrain_Cell& cell = cells[x + y * width];
    const float* h = cell.corner_heights;
    // Split along the 0–3 diagonal: the triangle is chosen by which side of fx = fy the point is
    // on; otherwise by fx + fy against 1, the 1–2 diagonal.
    if (cell.flags & TERRAIN_CELL_SPLIT_0_3) {
        if (fx >= fy) return h[0] + (h[1] - h[0]) * fx + (h[3] - h[1]) * fy;
        return h[0] + (h[2] - h[0]) * fy + (h[3] - h[2]) * fx;
    }
    if (fx + fy <= 1.0f) return h[0] + (h[1] - h[0]) * fx + (h[2] - h[0]) * fy;
    return h[3] + (h[2] - h[3]) * (1.0f - fx) + (h[1] - h[3]) * (1.0f - fy);
}

glm::vec3 Terrain_Normal_At(const Terrain_Cell* cells, int32_t width, int32_t height, glm::vec2 point) {
    if (!cells || width <= 0 || height <= 0 || !std::isfinite(point.x) || !std::isfinite(point.y))
        return glm::vec3(0.0f, 0.0f, 1.0f);
    const float px = std::clamp(point.x, 0.0f, float(width)), py = std::clamp(point.y, 0.0f, float(height));
    const int32_t x = std::min(int32_t(px), width - 1), y = std::min(int32_t(py), height - 1);
    const float fx = px - float(x), fy = py - float(y);
    const Terrain_Cell& cell = cells[x + y * width];
    if (cell.flags & TERRAIN_CELL_FLAT) return glm::vec3(0.0f, 0.0f, 1.0f);
    // The triangles as Terrain_Height_At splits the cell.
    const int32_t triangle = (cell.flags & TERRAIN_CELL_SPLIT_0_3) ? (fx >= fy ? 0 : 1) : (fx + fy <= 1.0f ? 0 : 1);
    return Terrain_Get_Triangle_Normal(cell, triangle);
}

Grass_Field::Grass_Field(float blade_width_, float blade_height_, float spacing_)
    : blade_width(blade_width_),
      blade_height(blade_height_),
      record_uvs(std::make_unique<Sprite_UV_Corners_Packed[]>(GRASS_RECORD_CAPACITY)),
      points(std::make_unique<Grass_Point[]>(GRASS_POINT_CAPACITY)),
      blades(std::make_unique<Grass_Blade[]>(GRASS_POINT_CAPACITY)),
      level_grid(std::make_unique<Grass_Cell[]>(GRASS_LEVEL_GRID * GRASS_LEVEL_GRID)),
      diagonal_grid(std::make_unique<Grass_Cell[]>(GRASS_DIAGONAL_GRID * GRASS_DIAGONAL_GRID)),
      visible(std::make_unique<Grass_Blade[]>(GRASS_BLADE_CAPACITY)) {
    // A spacing of 0 (a blade picture of no width) would place points forever.
    if (!(spacing_ > 0.001f) || !std::isfinite(spacing_)) {
        Log_Message("Grass_Generator: blade spacing %g is unusable; 0.1 used", double(spacing_));
        spacing_ = 0.1f;
    }
    spacing = spacing_;
}

Grass_Field::~Grass_Field() = default;

void Grass_Field::Add_Record(int16_t sprite_id, const Sprite_UV_Corners_Packed& uv, bool swapped, int32_t kind) {
    if (record_count >= GRASS_RECORD_CAPACITY || kind < 0 || kind >= GRASS_KIND_COUNT ||
        kind_lengths[kind] >= GRASS_KIND_CAPACITY)
        return;
    Sprite_UV_Corners_Packed& out = record_uvs[record_count];
    // Swapped top to bottom: stored corners 2, 3, 0, 1... of the quad's order
    // (top left, bottom left, top right, bottom right) that is 1, 0, 3, 2.
    static const int32_t SWAP[4] = {1, 0, 3, 2};
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t from = swapped ? SWAP[k] : k;
        out.uv[2 * k] = uv.uv[2 * from];
        out.uv[2 * k + 1] = uv.uv[2 * from + 1];
    }
    record_sprites[record_count] = sprite_id;
    // The record's index is appended to its kind's list, and Build_Blade picks from that list by
    // point id.
    kinds[kind][kind_lengths[kind]++] = record_count++;
}

float Grass_Field::Sample_Noise(const Image* image, float u, float v) {
    const glm::ivec2 size = image ? image->Get_Size() : glm::ivec2(0);
    if (size.x <= 0 || size.y <= 0 || !std::isfinite(u) || !std::isfinite(v)) return 0.5f;
    const float w = float(size.x), h = float(size.y);
    // The half-texel shift puts texel centres at integer tx. Example: width 4 and u = 0 give fu =
    // -0.125, wrapped to 0.875, so tx = 3.5. That is x0 = 3, x1 = 0 (wrapped) and a 50/50 blend of
    // the last and first columns.
    float fu = u - 0.5f / w, fv = v - 0.5f / h;
    fu -= std::floor(fu);
    fv -= std::floor(fv);
    const float tx = fu * w, ty = fv * h;
    const int32_t x0 = std::min(int32_t(tx), size.x - 1), y0 = std::min(int32_t(ty), size.y - 1);
    const int32_t x1 = (x0 + 1) % size.x, y1 = (y0 + 1) % size.y;
    const float ax = tx - float(x0), ay = ty - float(y0);
    // Only the low 8 bits of each pixel are read.
    auto texel = [&](int32_t x, int32_t y) { return float(image->Get_Pixel(glm::ivec2(x, y)) & 0xFFu) / 255.0f; };
    const float top = texel(x0, y0) + (texel(x1, y0) - texel(x0, y0)) * ax;
    const float bottom = texel(x0, y1) + (texel(x1, y1) - texel(x0, y1)) * ax;
    return top + (bottom - top) * ay;
}

void Grass_Field::Generate(const Grass_Inputs& inputs) {
    bool changed = false;
    if (!Same_Config(config, inputs.config)) {
        config = inputs.config;
        changed = true;
    }
    // A level of another size has other rows: a partial rebuild would keep
    // points outside it.
    const bool resized = inputs.width != built_width || inputs.height != built_height;
    if (!built || inputs.force_full || changed || resized) {
        Full_Rebuild(inputs);
    } else {
        for (int32_t i = 0; i < inputs.changed_count; ++i) {
            // Entries outside the 64×64 level grid are skipped.
            const int32_t x = inputs.changed_cells[i] & 0xFF, y = inputs.changed_cells[i] >> 8;
            if (x >= GRASS_LEVEL_GRID || y >= GRASS_LEVEL_GRID) continue;
            const Grass_Cell& cell = level_grid[size_t(x + y * GRASS_LEVEL_GRID)];
            // Only points already filed in that level cell are rebuilt; the point set itself stays
            // as it is.
            for (int32_t b = 0; b < cell.count; ++b) Build_Blade(inputs, cell.blades[b]);
        }
    }
    Collect_Visible(inputs);
}

void Grass_Field::Full_Rebuild(const Grass_Inputs& inputs) {
    point_count = 0;
    for (int32_t i = 0; i < GRASS_LEVEL_GRID * GRASS_LEVEL_GRID; ++i) level_grid[size_t(i)].count = 0;
    for (int32_t i = 0; i < GRASS_DIAGONAL_GRID * GRASS_DIAGONAL_GRID; ++i) diagonal_grid[size_t(i)].count = 0;
    // A fixed seed makes every full rebuild of the same level and config place the same points
    // with the same ids.
    random_state = Random_Generator(123).state;
    built = true;
    built_width = inputs.width;
    built_height = inputs.height;
    ++full_rebuilds;
    float depth_spacing = config.depth_spacing;
    // Rows 0 apart (or less) would never reach the far corner.
    if (!(depth_spacing >= 0.01f) || !std::isfinite(depth_spacing)) {
        Log_Message("Grass_Generator: depth_spacing %g is unusable; 0.01 used", double(depth_spacing));
        depth_spacing = 0.01f;
    }
    const float W = float(inputs.width), H = float(inputs.height);
    // The distance of the far corner (W, H) along the diagonal direction, which is where the rows
    // stop.
    const float end = (W + H) * INV_SQRT2;
    for (float t = 0.01f; t < end && point_count < GRASS_POINT_CAPACITY; t += depth_spacing) {
        const float c = t * 1.41421356f;  // the row is the line x + y = c
        // The row is clipped to the level rectangle. Example: W 10, H 6 and c 8 give ax 2 and bx
        // 8, a row from (2, 6) to (8, 0).
        const float ax = std::max(0.0f, c - H), bx = std::min(c, W);
        if (bx < ax) continue;
        Build_Row(inputs, glm::vec2(ax, c - ax), glm::vec2(bx, c - bx));
    }
}

void Grass_Field::Build_Row(const Grass_Inputs& inputs, glm::vec2 a, glm::vec2 b) {
    Random_Generator random(1);
    // The state carries over from the previous row through random_state, so the rows share one
    // random sequence.
    random.state = random_state;
    const float s = spacing;
    const float L = glm::length(b - a);
    const float r = random.Next_Float();
    if (L > 0.0f) {
        const int32_t n = int32_t(L / s);
        // Centres n points in the row with ±s/4 of jitter. Example: L 1.0, s 0.3 and r 0.5 give n
        // 3, leftover 0.1, f 0.2, and points at 0.2, 0.5 and 0.8.
        float f = (2.0f * r - 1.0f) * s * 0.25f + (L - float(n) * s) * 0.5f + s * 0.5f;
        const glm::vec2 step = (b - a) / L;
        for (int32_t i = 0; i < n; ++i) {
            if (point_count >= GRASS_POINT_CAPACITY) {
                if (!logged_full)
                    Log_Message("Grass_Generator: the level takes more than %d grass points; the rest stay bare",
                                int(GRASS_POINT_CAPACITY));
                logged_full = true;
                break;
            }
            const int32_t index = point_count++;
            const glm::vec2 p = a + step * f;
            // The random id fixes which picture of a kind the point shows, across rebuilds.
            points[index] = Grass_Point{p.x, p.y, -1, -1, int16_t(random.Next() % GRASS_POINT_ID_RANGE)};
            // Register_Blade reads the -1 cell fields, so they must be set before Build_Blade.
            blades[index] = Cleared_Blade();
            Build_Blade(inputs, index);
            f += s;
        }
    }
    // Stored even when the point capacity stopped the row, so the next row continues the sequence.
    random_state = random.state;
}

bool Grass_Field::Sample_Has_Grass(const Grass_Inputs& inputs, glm::vec2 p, float height) const {
    const float margin = config.border_nogenerate_margin;
    if (p.x < margin || p.y < margin || p.x > float(inputs.width) - margin || p.y > float(inputs.height) - margin)
        return false;
    // Ground below zero, or a NaN height, never grows grass.
    if (!(height > -0.0001f)) return false;
    const uint32_t texel = Meta_Texel(inputs, p);
    // A position that no tile decides counts as grass, as does a texel whose low byte is 0.
    return texel == 0 || (texel & 0xFFu) == 0;
}

uint32_t Grass_Field::Meta_Texel(const Grass_Inputs& inputs, glm::vec2 p) {
    if (!inputs.stacks || !inputs.tile_set || !inputs.meta_image || inputs.width <= 0 || inputs.height <= 0) return 0;
    const int32_t x = std::clamp(int32_t(p.x), 0, inputs.width - 1), y = std::clamp(int32_t(p.y), 0, inputs.height - 1);
    const float fx = p.x - float(x), fy = p.y - float(y);
    const Tile_Stack& stack = inputs.stacks[x + y * inputs.width];
    const Terrain_Tile_Set& set = *inputs.tile_set;
    const glm::ivec2 image_size = inputs.meta_image->Get_Size();
    if (image_size.x <= 0 || image_size.y <= 0) return 0;
    // The stack's count is clamped into the tile array's range before it is used.
    const int32_t count = std::clamp(stack.count, 0, int32_t(TILE_STACK_CAPACITY));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t tile = stack.tiles[i];
        if (tile >= set.Tile_Count()) continue;
        const Terrain_Tile_Uvs& uvs = set.tile_uvs[size_t(tile)];
        const glm::vec2 u0 = uvs.corners[0], u1 = uvs.corners[3];
        // Maps the position within the cell between uv corners 0 and 3 of the tile, then clamps it
        // to a valid pixel.
        const int32_t px = std::clamp(int32_t((u0.x + (u1.x - u0.x) * fx) * float(image_size.x)), 0, image_size.x - 1);
        const int32_t py = std::clamp(int32_t((u0.y + (u1.y - u0.y) * fy) * float(image_size.y)), 0, image_size.y - 1);
        const uint32_t texel = inputs.meta_image->Get_Pixel(glm::ivec2(px, py));
        if (texel != 0) return texel;
    }
    return 0;
}

void Grass_Field::Build_Blade(const Grass_Inputs& inputs, int32_t index) {
    const Grass_Point& point = points[index];
    // The (d, −d) offset is spacing / 2 long, along the row direction (1, −1). The outer samples
    // fall midway to the neighbouring points of the row.
    const float d = spacing / (2.0f * 1.41421356f);
    const glm::vec2 p(point.x, point.y);
    const glm::vec2 samples[3] = {p + glm::vec2(d, -d), p, p - glm::vec2(d, -d)};
    float heights[3], brightness[3];
    bool grass[3];
    uint32_t mask = 0;
    const glm::vec2 range = config.noise_texture_brightness_range;
    for (int32_t i = 0; i < 3; ++i) {
        heights[i] = Terrain_Height_At(inputs.cells, inputs.cell_width, inputs.cell_height, samples[i]);
        brightness[i] = range.x + (range.y - range.x) * Sample_Noise(inputs.noise_image,
                                                                     samples[i].x * config.noise_texture_scale,
                                                                     samples[i].y * config.noise_texture_scale);
        grass[i] = Sample_Has_Grass(inputs, samples[i], heights[i]);
        // Sample 0 sets bit 2 and sample 2 sets bit 0, so all three samples on grass give mask 7.
        if (grass[i]) mask |= 4u >> i;
    }
    const Grass_Case& c = GRASS_CASES[mask];
    Grass_Blade& blade = blades[index];
    // The blade is cleared first, so a point that no longer yields a blade loses its old one.
    blade = Cleared_Blade();
    bool made = false;
    // A kind with no records yields no blade, even when the mask asks for one.
    if (c.first >= 0 && kind_lengths[c.kind] > 0) {
        const int32_t feet[2] = {c.first, c.second};
        blade.style = kinds[c.kind][point.id % kind_lengths[c.kind]];
        float* ends[2] = {blade.foot_a, blade.foot_b};
        float* ground[2] = {blade.ground_a, blade.ground_b};
        for (int32_t e = 0; e < 2; ++e) {
            const int32_t f = feet[e];
            ends[e][0] = samples[f].x;
            ends[e][1] = samples[f].y;
            ends[e][2] = heights[f];
            ground[e][0] = samples[f].x / 64.0f;
            ground[e][1] = samples[f].y / 64.0f;
            // A foot standing on a non-grass sample gets brightness 1 instead of the noise value.
            const float b = grass[f] ? brightness[f] : 1.0f;
            blade.colours[2 * e] = glm::vec4(b, b, b, 1.0f);
            blade.colours[2 * e + 1] = glm::vec4(1.0f);
        }
        // reverse_flip inverts the table's flip for every blade.
        blade.flip = uint8_t(c.flip ^ (inputs.reverse_flip ? 1u : 0u));
        made = true;
    }
    Register_Blade(inputs, index, made);
}

void Grass_Field::Register_Blade(const Grass_Inputs& inputs, int32_t index, bool made) {
    Grass_Point& point = points[index];
    // A point joins its level cell once. Only a full rebuild clears it, and a full cell leaves -2
    // so the point is never tried again.
    if (point.level_cell == -1) {
        const int32_t x = std::clamp(int32_t(point.x), 0, GRASS_LEVEL_GRID - 1);
        const int32_t y = std::clamp(int32_t(point.y), 0, GRASS_LEVEL_GRID - 1);
        const int32_t cell = x + y * GRASS_LEVEL_GRID;
        point.level_cell = Cell_Add(level_grid[size_t(cell)], index) ? int16_t(cell) : int16_t(-2);
    }
    // The diagonal cell depends on the blade's feet and the view, so the blade is taken out of its
    // old cell on every build.
    if (point.diagonal_cell >= 0) {
        Cell_Remove(diagonal_grid[size_t(point.diagonal_cell)], index);
        point.diagonal_cell = -1;
    }
    if (!made || !inputs.view) return;
    const Grass_Blade& blade = blades[index];
    const glm::vec3 centre((blade.foot_a[0] + blade.foot_b[0]) * 0.5f, (blade.foot_a[1] + blade.foot_b[1]) * 0.5f,
                           (blade.foot_a[2] + blade.foot_b[2]) * 0.5f);
    // The blade is filed by where its centre, seen along the view direction, meets the ground, so
    // a screen rectangle mapped to the ground finds it.
    glm::vec2 g = Ground_Under(*inputs.view, centre);
    g.x = std::clamp(g.x, 0.0f, float(inputs.width));
    g.y = std::clamp(g.y, 0.0f, float(inputs.height));
    const glm::vec2 d = Diagonal_Cell(g);
    const int32_t cell = Clamp_Grid(d.x) + Clamp_Grid(d.y) * GRASS_DIAGONAL_GRID;
    // Only a blade its cell took remembers the cell, so removing it later never
    // pulls out another blade.
    if (Cell_Add(diagonal_grid[size_t(cell)], index)) point.diagonal_cell = int16_t(cell);
}

void Grass_Field::Collect_Visible(const Grass_Inputs& inputs) {
    visible_count = 0;
    if (inputs.no_grass || !inputs.view) return;
    const Camera_View& view = *inputs.view;
    const float aspect = view.aspect;
    // The screen rectangle in view units (x ±aspect, y ±1) is narrowed by cull_shrink. It is
    // widened by half a blade width on each side and by the blade height on the y = 1 side, so
    // blades whose picture reaches in from just outside are still kept.
    const glm::vec2 top_left(-aspect + inputs.cull_shrink.x - blade_width * 0.5f, -1.0f + inputs.cull_shrink.y);
    const glm::vec2 bottom_right(aspect - inputs.cull_shrink.x + blade_width * 0.5f,
                                 1.0f - inputs.cull_shrink.y + blade_height);
    const glm::vec2 a = Diagonal_Cell(Screen_To_Ground(view, top_left));
    const glm::vec2 b = Diagonal_Cell(Screen_To_Ground(view, bottom_right));
    // The corners can land in either order after the rotation, so min and max give the cell range.
    const int32_t c0 = Clamp_Grid(std::min(a.x, b.x)), c1 = Clamp_Grid(std::max(a.x, b.x));
    const int32_t r0 = Clamp_Grid(std::min(a.y, b.y)), r1 = Clamp_Grid(std::max(a.y, b.y));
    for (int32_t row = r0; row <= r1; ++row)
        for (int32_t column = c0; column <= c1; ++column) {
            const Grass_Cell& cell = diagonal_grid[size_t(column + row * GRASS_DIAGONAL_GRID)];
            for (int32_t i = 0; i < cell.count; ++i) {
                // Once the visible list is full, the rest of the cells are skipped.
                if (visible_count >= GRASS_BLADE_CAPACITY) return;
                visible[visible_count++] = blades[cell.blades[i]];
            }
        }
}

void Grass_Field::Draw_Points(Vector_List& list) const {
    for (int32_t i = 0; i < visible_count; ++i) {
        const Grass_Blade& blade = visible[i];
        for (const float* foot : {blade.foot_a, blade.foot_b})
            Add_Debug_Dot(list, glm::vec2(foot[0], foot[1]), 0.125f, glm::vec4(1.0f));  // a dot 0.25 across
    }
}

void Grass_Field::Draw_Meta_Samples(const Grass_Inputs& inputs, glm::ivec2 tile, Vector_List& list) {
    for (int32_t j = 0; j < GRASS_META_SAMPLES; ++j)
        for (int32_t i = 0; i < GRASS_META_SAMPLES; ++i) {
            // 20 steps of 0.05 cover the tile from 0 to 0.95 on each axis.
            const glm::vec2 p = glm::vec2(tile) + glm::vec2(float(i), float(j)) * GRASS_META_SAMPLE_STEP;
            const float grey = float(Meta_Texel(inputs, p) & 0xFFu) / 255.0f;
            Add_Debug_Dot(list, p, 0.05f, glm::vec4(grey, grey, grey, 1.0f));  // a dot 0.1 across
        }
}

void Grass_Field::Draw_Height_Samples(const Grass_Inputs& inputs, glm::ivec2 tile, Vector_List& list) {
    if (!inputs.view) return;
    for (int32_t j = 0; j < GRASS_HEIGHT_SAMPLES; ++j)
        for (int32_t i = 0; i < GRASS_HEIGHT_SAMPLES; ++i) {
            // 5 steps of 0.2 cover the tile from 0 to 0.8 on each axis.
            const glm::vec2 p = glm::vec2(tile) + glm::vec2(float(i), float(j)) * GRASS_HEIGHT_SAMPLE_STEP;
            const glm::vec3 ground(p, Terrain_Height_At(inputs.cells, inputs.cell_width, inputs.cell_height, p));
            const glm::vec3 normal = Terrain_Normal_At(inputs.cells, inputs.cell_width, inputs.cell_height, p);
            Add_Debug_Line(list, Project_To_Screen(*inputs.view, ground),
                           Project_To_Screen(*inputs.view, ground + normal * 2.0f), glm::vec4(1.0f));
        }
}

Grass_Blade_List Grass_Field::Visible() const {
    Grass_Blade_List list;
    // The list points into the field's own arrays. Its blades change on the next Generate.
    list.blades = visible.get();
    list.count = visible_count;
    list.style_sprites = record_sprites;
    list.style_count = record_count;
    list.style_uvs = record_uvs.get();
    return list;
}
