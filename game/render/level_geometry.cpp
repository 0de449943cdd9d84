/*
 * Builds terrain vertex data on the CPU: two triangles per cell for positions and the lightmap,
 * tile quads for diffuse painting, wet triangles for water, the background border, the cutaway
 * walls, angular shadow lines around lights, and the static point light and circle meshes. A
 * cell's corners are numbered 0 to 3, bit 0 adding one in x and bit 1 one in y, and a split flag
 * picks which diagonal the two triangles share. Each function writes into arrays the caller owns
 * and keeps no state between calls.
 */
#include "game/render/level_geometry.h"

#include "engine/graphics/gl_api.h"
#include "game/sim/camera_view.h"
#include "game/sim/frame_output.h"
#include "game/sim/terrain.h"
#include "game/sim/terrain_tile_set.h"
#include "game/sim/terrain_types.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 6.28318530717959f;

// Split 0 gives triangles 0-1-2 and 2-1-3 sharing the 1-2 diagonal; split 1 gives 0-1-3 and 0-3-2
// sharing 0-3.
const uint8_t TRIANGLE_CORNERS[2][6] = {{0, 1, 2, 2, 1, 3}, {0, 1, 3, 0, 3, 2}};

int32_t Corner_Dx(int32_t k) { return (k == 1 || k == 3) ? 1 : 0; }
int32_t Corner_Dy(int32_t k) { return k >= 2 ? 1 : 0; }

int16_t Round_S16(float value) {
    return int16_t(std::clamp(std::round(value), -32768.0f, 32767.0f));
}
uint16_t Round_U16(float value) { return uint16_t(std::clamp(std::round(value), 0.0f, 65535.0f)); }

}  // namespace

// Three pairs of normalised 16-bit values in a 12-byte vertex; the static_assert below keeps the
// stride and the struct in step.
const Vertex_Attribute LIGHT_MESH_LAYOUT[3] = {
    {"in_pos", int(offsetof(Light_Mesh_Vertex, position)), GL_SHORT, 2, true, 0, 12},
    {"in_uv", int(offsetof(Light_Mesh_Vertex, uv)), GL_UNSIGNED_SHORT, 2, true, 0, 12},
    {"in_angle_and_depth", int(offsetof(Light_Mesh_Vertex, angle_and_depth)), GL_UNSIGNED_SHORT, 2, true, 0, 12},
};

// The transparency and distance index pair is not normalised, so the shader gets whole numbers
// such as 0 to 3.
const Vertex_Attribute CIRCLE_MESH_LAYOUT[2] = {
    {"in_dir", int(offsetof(Circle_Mesh_Vertex, direction)), GL_SHORT, 2, true, 0, 8},
    {"in_transparency_and_distance_idx", int(offsetof(Circle_Mesh_Vertex, transparency_and_distance_index)),
     GL_UNSIGNED_SHORT, 2, false, 0, 8},
};

static_assert(sizeof(Light_Mesh_Vertex) == 12 && sizeof(Circle_Mesh_Vertex) == 8, "the static meshes' layouts");

// Returns a half-open cell rectangle inside the grid: a view range of {2, 3, 10, 12} on a large
// enough grid gives x from 2 up to 11 and y from 3 up to 13, exclusive, and an inverted range
// gives an empty rectangle.
Cell_Rect Visible_Cell_Rect(const Camera_View& view, int32_t width, int32_t height) {
    const int32_t w = std::clamp(width, 0, int32_t(LEVEL_MAP_CELLS));
    // Caches are indexed x + y x width over 4096 cells: a grid wider than the map
    // keeps only the rows that fit.
    const int32_t h = std::clamp(height, 0, width > 0 ? std::min(int32_t(LEVEL_MAP_CELLS), LEVEL_CELL_CAPACITY / width) : 0);
    Cell_Rect rect;
    rect.x0 = std::clamp(view.cell_range[0], 0, w);
    rect.y0 = std::clamp(view.cell_range[1], 0, h);
    // The view keeps its maxima inclusive.
    rect.x1 = std::clamp(view.cell_range[2] + 1, rect.x0, w);
    rect.y1 = std::clamp(view.cell_range[3] + 1, rect.y0, h);
    return rect;
}

// The low byte is x and the high byte y, so 0x0305 is cell (5, 3); x and y are written even when
// the result is false because the cell lies outside the grid or the cache.
bool Decode_Changed_Cell(uint16_t code, int32_t width, int32_t height, int32_t& x, int32_t& y) {
    x = int32_t(code & 0xFFu);
    y = int32_t(code >> 8);
    return x < width && y < height && x < LEVEL_MAP_CELLS && y < LEVEL_MAP_CELLS && x + y * width < LEVEL_CELL_CAPACITY;
}

const uint8_t* Cell_Triangle_Corners(int32_t diagonal) { return TRIANGLE_CORNERS[diagonal & 1]; }

// Writes the cell's two triangles as six vertices in split order, each with its corner's height,
// its own triangle's normal and its corner index; all six are flagged culled when none of the four
// low dry_corners bits is set.
void Build_Level_Cell_Geometry(const Terrain_Cell& cell, int32_t x, int32_t y, Level_Cell_Geometry& out) {
    const float is_culled = (cell.dry_corners & 0x0Fu) == 0 ? 1.0f : 0.0f;
    const uint8_t* corners = Cell_Triangle_Corners(cell.flags & TERRAIN_CELL_SPLIT_0_3);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t k = corners[i];
        const int32_t cx = x + Corner_Dx(k), cy = y + Corner_Dy(k);
        Level_Position_Vertex& p = out.positions[i];
        p.pos_and_is_culled[0] = float(cx);
        p.pos_and_is_culled[1] = float(cy);
        p.pos_and_is_culled[2] = cell.corner_heights[k];
        p.pos_and_is_culled[3] = is_culled;
        const glm::vec3 normal = Terrain_Get_Triangle_Normal(cell, i / 3);
        Level_Lightmap_Vertex& l = out.lightmap[i];
        l.position[0] = uint16_t(cx);
        l.position[1] = uint16_t(cy);
        l.normal[0] = normal.x;
        l.normal[1] = normal.y;
        l.normal[2] = normal.z;
        out.corners[i] = uint8_t(k);
    }
}

// Writes one quad per tile of each unpainted cell's stack, from the last stack entry to the first,
// then marks the cell painted. It returns as soon as a whole cell's 4 vertices per tile no longer
// fit, leaving that cell unpainted for a later call; tile ids past the tile set are skipped, and
// cells outside the stack grid are marked painted with nothing written.
int32_t Paint_Diffuse_Cells(Painted_Cells& painted, const Cell_Rect& rect, const Tile_Stack* stacks,
                            int32_t stack_width, int32_t stack_height, const Terrain_Tile_Set* tiles,
                            Level_Tile_Vertex* out, int32_t capacity) {
    const int32_t tile_count = tiles ? int32_t(tiles->tile_uvs_fixed.size()) : 0;
    int32_t written = 0;
    for (int32_t y = rect.y0; y < rect.y1; ++y) {
        for (int32_t x = rect.x0; x < rect.x1; ++x) {
            if (painted.Test(x, y)) continue;
            const bool has_stack = stacks && x < stack_width && y < stack_height;
            const Tile_Stack* stack = has_stack ? &stacks[x + y * stack_width] : nullptr;
            const int32_t n = stack ? std::clamp(stack->count, 0, int32_t(TILE_STACK_CAPACITY)) : 0;
            if (capacity - written < 4 * n) return written;
            for (int32_t i = n - 1; i >= 0; --i) {
                const int32_t id = stack->tiles[i];
                if (id >= tile_count) continue;
                const Terrain_Tile_Uvs_Fixed& uv = tiles->tile_uvs_fixed[size_t(id)];
                for (int32_t k = 0; k < 4; ++k) {
                    Level_Tile_Vertex& v = out[written++];
                    v.position[0] = uint16_t(x + Corner_Dx(k));
                    v.position[1] = uint16_t(y + Corner_Dy(k));
                    v.uv[0] = uv.corners[k][0];
                    v.uv[1] = uv.corners[k][1];
                }
            }
            painted.Set(x, y);
        }
    }
    return written;
}

// A triangle counts as wet when any of its corners lies below 0; only wet triangles are written,
// into slots 0-2 and 3-5, and bit t of the result marks triangle t, so a result of 2 means slots
// 0-2 were left untouched.
uint32_t Build_Water_Cell(const Terrain_Cell& cell, int32_t x, int32_t y, Water_Vertex out[6]) {
    const uint8_t* corners = Cell_Triangle_Corners(cell.flags & TERRAIN_CELL_SPLIT_0_3);
    uint32_t bits = 0;
    for (int32_t t = 0; t < 2; ++t) {
        const uint8_t* tri = corners + 3 * t;
        bool wet = false;
        for (int32_t i = 0; i < 3; ++i) wet = wet || cell.corner_heights[tri[i]] < 0.0f;
        if (!wet) continue;
        bits |= 1u << t;
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t k = tri[i];
            float* v = out[3 * t + i].pos_and_depth;
            v[0] = float(x + Corner_Dx(k));
            v[1] = float(y + Corner_Dy(k));
            v[2] = -0.0001f;
            v[3] = cell.corner_heights[k];
        }
    }
    return bits;
}

// Seven triangles of x, y pairs around a width by height map, copied whole or, when only is 0 to
// 6, just that one triangle with a return of 3 vertices.
int32_t Build_Background_Mesh(float width, float height, float dropdown_adjust, float top_adjust, int32_t only,
                              float out[2 * BACKGROUND_MESH_CAPACITY]) {
    const float W = width, H = height;
    const float D = 64.0f / std::sqrt(2.0f);
    const float e = dropdown_adjust / std::sqrt(2.0f);
    const float c = top_adjust;
    const float mesh[2 * BACKGROUND_MESH_CAPACITY] = {
        // Above the top edge and beyond the left edge, moved by the top adjust.
        -64.0f + c, c, W + 64.0f + c, c, W / 2.0f + c, -64.0f + c,
        c, c, -64.0f + c, c, c, H + 64.0f + c,
        // Past the top-right and bottom-left corners.
        W, 0.0f, W + 64.0f, 0.0f, W + D, D,
        0.0f, H, 0.0f, H + 64.0f, D, H + D,
        // The cliff band below the right and bottom edges and its corner.
        W + e, e, W + e + 2.0f * D, e + 2.0f * D, W + e, H + e,
        e, H + e, e + 2.0f * D, H + e + 2.0f * D, W + e, H + e,
        W + e, H + e, W + e + 2.0f * D, e + 2.0f * D, e + 2.0f * D, H + e + 2.0f * D,
    };
    if (only >= 0 && only < 7) {
        for (int32_t i = 0; i < 6; ++i) out[i] = mesh[6 * only + i];
        return 3;
    }
    for (int32_t i = 0; i < 2 * BACKGROUND_MESH_CAPACITY; ++i) out[i] = mesh[i];
    return BACKGROUND_MESH_CAPACITY;
}

// A 5 by 4 corner grid needs 2 x (5 + 4) + 2 = 20 vertices; grids under 2 corners on a side or
// beyond the capacity give 0, which Cutaway_Update_Cell treats as nothing to do.
int32_t Cutaway_Vertex_Count(int32_t corner_width, int32_t corner_height) {
    if (corner_width < 2 || corner_height < 2) return 0;
    const int32_t count = 2 * (corner_width + corner_height) + 2;
    return count <= int32_t(CUTAWAY_GROUND_CAPACITY) ? count : 0;
}

namespace {

// Each corner gives two vertices in both strips: the ground pair at height h and at -4 with h + 4
// as its fourth value, and the water pair at 0 and at the lower of h and 0.
void Write_Wall_Pair(Cutaway_Strips& strips, int32_t index, float x, float y, float h, float wall) {
    strips.ground[index] = Cutaway_Ground_Vertex{{x, y, h, 0.0f}, wall};
    strips.ground[index + 1] = Cutaway_Ground_Vertex{{x, y, -4.0f, h + 4.0f}, wall};
    strips.water[index] = Cutaway_Water_Vertex{{x, y, 0.0f}, wall};
    strips.water[index + 1] = Cutaway_Water_Vertex{{x, y, std::min(h, 0.0f)}, wall};
}

void Copy_Strip_Vertex(Cutaway_Strips& strips, int32_t from, int32_t to) {
    strips.ground[to] = strips.ground[from];
    strips.water[to] = strips.water[from];
}

}  // namespace

// Only cells in the last column or last row touch the strips: the right wall fills indices 0 to 2
// x ch - 1, the bottom wall starts at 2 x ch + 2, and indices 2 x ch and 2 x ch + 1 repeat the
// last right and first bottom vertices to join them. For a 5 by 4 grid: right 0 to 7, joins 8 and
// 9, bottom 10 to 19.
void Cutaway_Update_Cell(Cutaway_Strips& strips, const int8_t* corners, int32_t corner_width, int32_t corner_height,
                         int32_t x, int32_t y, float height_step) {
    const int32_t cw = corner_width, ch = corner_height;
    if (!corners || Cutaway_Vertex_Count(cw, ch) == 0 || x < 0 || y < 0 || x > cw - 2 || y > ch - 2) return;
    auto height = [&](int32_t cx, int32_t cy) { return float(corners[cx + cy * cw]) * height_step; };
    if (x == cw - 2) {
        Write_Wall_Pair(strips, 2 * y, float(x + 1), float(y), height(x + 1, y), 1.0f);
        Write_Wall_Pair(strips, 2 * y + 2, float(x + 1), float(y + 1), height(x + 1, y + 1), 1.0f);
        if (y == ch - 2) Copy_Strip_Vertex(strips, 2 * y + 3, 2 * y + 4);
    }
    if (y == ch - 2) {
        const int32_t first = 2 * (ch + x) + 2;
        Write_Wall_Pair(strips, first, float(x), float(y + 1), height(x, y + 1), 0.0f);
        Write_Wall_Pair(strips, first + 2, float(x + 1), float(y + 1), height(x + 1, y + 1), 0.0f);
        if (x == 0) Copy_Strip_Vertex(strips, 2 * ch + 2, 2 * ch + 1);
    }
}

namespace {

// The angle of (x, y) less origin, wrapped into -pi up to pi: an atan2 of 3 with origin -1 gives
// 4, which wraps to about -2.283.
float Wrapped_Angle(float x, float y, float origin) {
    const float angle = std::atan2(y, x) - origin;
    return angle - std::floor((angle + PI) / TWO_PI) * TWO_PI;
}

}  // namespace

// Appends each segment as vertices whose first value is angle / pi: 2 vertices, or 4 when the
// first end's angle is above the second's, covering the span on both sides of the wrap. Once full
// is set every later call returns at once, and the checks keep room for a 4-vertex segment.
int32_t Add_Shadow_Lines(const Light_Occluder* segments, int32_t segment_count, float origin, float row_y,
                         Shadow_Line_Vertex* out, int32_t count, int32_t capacity, bool& full) {
    int32_t n = count;
    if (full || n + 4 > capacity) {
        full = true;
        return n;
    }
    const int32_t segments_used = std::clamp(segment_count, 0, int32_t(LIGHT_OCCLUDER_CAPACITY));
    for (int32_t i = 0; i < segments_used; ++i) {
        const float* s = segments[i].values;
        const float la = Wrapped_Angle(s[0], s[1], origin);
        const float lb = Wrapped_Angle(s[2], s[3], origin);
        auto put = [&](float angle, float px, float py) {
            out[n++] = Shadow_Line_Vertex{{angle / PI, row_y, px, py}};
        };
        if (la > lb) {  // across the seam behind the light's origin
            put(la, s[0], s[1]);
            put(lb + TWO_PI, s[2], s[3]);
            put(la - TWO_PI, s[0], s[1]);
            put(lb, s[2], s[3]);
        } else {
            put(la, s[0], s[1]);
            put(lb, s[2], s[3]);
        }
        if (n + 4 >= capacity) {
            full = true;
            break;
        }
    }
    return n;
}

// Fills 64 wedges of three vertices: a centre with the wedge's mean angle and depth 0, and two rim
// vertices at half the normalised position range. The first wedge's first rim vertex, at angle 0,
// gets position (-16384, 0), uv (0, 32768) and angle 0.
void Build_Point_Light_Mesh(Light_Mesh_Vertex out[POINT_LIGHT_MESH_VERTICES]) {
    const float step = 0.09817477f;  // 2 pi / 64
    for (int32_t i = 0; i < 64; ++i) {
        const float a0 = float(i) * step, a1 = a0 + step;
        Light_Mesh_Vertex& centre = out[3 * i];
        centre.position[0] = centre.position[1] = 0;
        centre.uv[0] = centre.uv[1] = 32768;
        centre.angle_and_depth[0] = Round_U16((a0 + a1) / 2.0f / TWO_PI * 65535.0f);
        centre.angle_and_depth[1] = 0;
        const float angles[2] = {a0, a1};
        for (int32_t r = 0; r < 2; ++r) {
            const float c = std::cos(angles[r]), s = std::sin(angles[r]);
            Light_Mesh_Vertex& rim = out[3 * i + 1 + r];
            rim.position[0] = Round_S16(-c / 2.0f * 32767.0f);
            rim.position[1] = Round_S16(-s / 2.0f * 32767.0f);
            rim.uv[0] = Round_U16((0.5f - c / 2.0f) * 65535.0f);
            rim.uv[1] = Round_U16((0.5f - s / 2.0f) * 65535.0f);
            rim.angle_and_depth[0] = Round_U16(angles[r] / TWO_PI * 65535.0f);
            rim.angle_and_depth[1] = 32768;  // the rim lies at half the disc's width
        }
    }
}

// Writes 32 segments of 3 ring quads, 4 vertices each; a quad's inner edge has distance index r
// and its outer edge r + 1, and the transparency goes 0 to 1 on ring 0, stays 1 on ring 1 and goes
// 1 to 0 on ring 2.
void Build_Circle_Mesh(Circle_Mesh_Vertex out[CIRCLE_MESH_VERTICES]) {
    const float step = 0.19634955f;  // 2 pi / 32
    const uint16_t inner_transparency[3] = {0, 1, 1}, outer_transparency[3] = {1, 1, 0};
    int32_t n = 0;
    for (int32_t s = 0; s < 32; ++s) {
        const float a0 = float(s) * step, a1 = a0 + step;
        for (int32_t r = 0; r < 3; ++r) {
            const float angles[4] = {a0, a1, a0, a1};
            for (int32_t v = 0; v < 4; ++v) {
                const bool outer = v >= 2;
                Circle_Mesh_Vertex& m = out[n++];
                m.direction[0] = Round_S16(std::cos(angles[v]) * 32767.0f);
                m.direction[1] = Round_S16(std::sin(angles[v]) * 32767.0f);
                m.transparency_and_distance_index[0] = outer ? outer_transparency[r] : inner_transparency[r];
                m.transparency_and_distance_index[1] = uint16_t(outer ? r + 1 : r);
            }
        }
    }
}
