#pragma once
// The vertex work of the level passes that needs no GL: the per-cell caches of
// the ground, its water and its cut-away edges, the tile quads painted into the
// diffuse target, the backdrop's triangles, the shadow lines of a light and the
// two static meshes (the light disc and the soft ring). The passes in
// level_passes.cpp, light_passes.cpp and ground_passes.cpp call these on their
// workers; tests call them directly.
//
// Map space: cell (x, y) covers [x, x + 1] x [y, y + 1]; the level's render
// targets cover a fixed 64 x 64-cell map whatever the level's size.
#include "game/render/render_buffers.h"

#include <cstdint>

struct Camera_View;
struct Terrain_Cell;
struct Tile_Stack;
struct Terrain_Tile_Set;
struct Light_Occluder;

enum {
    LEVEL_MAP_CELLS = 64,
    LEVEL_CELL_CAPACITY = LEVEL_MAP_CELLS * LEVEL_MAP_CELLS,
    POINT_LIGHT_MESH_VERTICES = 192,
    CIRCLE_MESH_VERTICES = 384,
    CIRCLE_MESH_INDICES = 576,
    BACKGROUND_MESH_CAPACITY = 21,
};

// Cells x0 .. x1 - 1, y0 .. y1 - 1.
struct Cell_Rect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t Count() const { return (x1 - x0) * (y1 - y0); }
};

// The camera's visible cells, clamped to the level (width x height cells) and
// to the 64 x 64 map: the passes that copy per-cell caches by it never index
// past them, whatever the view holds.
Cell_Rect Visible_Cell_Rect(const Camera_View& view, int32_t width, int32_t height);

// A changed-cell entry (x in the low byte, y in the high byte): false for a
// cell outside the level or the 64 x 64 map, which the caches have no room for.
bool Decode_Changed_Cell(uint16_t code, int32_t width, int32_t height, int32_t& x, int32_t& y);

// The corners of the triangles of a cell whose diagonal bit is `diagonal`:
// (0, 1, 2), (2, 1, 3) for 0 and (0, 1, 3), (0, 3, 2) for 1.
const uint8_t* Cell_Triangle_Corners(int32_t diagonal);

// One cell's two triangles as the lightmap and screen passes draw them.
struct Level_Cell_Geometry {
    Level_Position_Vertex positions[6];
    Level_Lightmap_Vertex lightmap[6];
    uint8_t corners[6];
};
void Build_Level_Cell_Geometry(const Terrain_Cell& cell, int32_t x, int32_t y, Level_Cell_Geometry& out);

// Which cells of the 64 x 64 map already have their tiles in the diffuse target.
struct Painted_Cells {
    uint64_t rows[LEVEL_MAP_CELLS] = {};
    bool Test(int32_t x, int32_t y) const { return (rows[y] >> x) & 1u; }
    void Set(int32_t x, int32_t y) { rows[y] |= uint64_t(1) << x; }
    void Clear(int32_t x, int32_t y) { rows[y] &= ~(uint64_t(1) << x); }
    void Clear_All() {
        for (uint64_t& row : rows) row = 0;
    }
};

// Paints the unpainted cells of `rect` (rows outside, columns inside): four tile
// vertices per tile, the bottom tile first, until a cell's tiles no longer fit
// in `capacity` vertices (then the walk ends; that cell waits for the next
// frame). Tile ids past the tile set and stacks over 8 are skipped or cut.
// Returns the number of vertices written.
int32_t Paint_Diffuse_Cells(Painted_Cells& painted, const Cell_Rect& rect, const Tile_Stack* stacks,
                            int32_t stack_width, int32_t stack_height, const Terrain_Tile_Set* tiles,
                            Level_Tile_Vertex* out, int32_t capacity);

// A cell's two water triangles: a triangle is water when one of its corners lies
// below height 0. Returns a bit per water triangle (bit t); the vertices of a dry
// triangle are left as they were.
uint32_t Build_Water_Cell(const Terrain_Cell& cell, int32_t x, int32_t y, Water_Vertex out[6]);

// The backdrop's seven triangles around a W x H level (or only triangle `only`
// when 0 <= only < 7), as x, y pairs. Returns the vertex count.
int32_t Build_Background_Mesh(float width, float height, float dropdown_adjust, float top_adjust, int32_t only,
                              float out[2 * BACKGROUND_MESH_CAPACITY]);

// The two walls along the level's right and bottom edges as triangle strips.
struct Cutaway_Strips {
    Cutaway_Ground_Vertex ground[CUTAWAY_GROUND_CAPACITY];
    Cutaway_Water_Vertex water[CUTAWAY_WATER_CAPACITY];
};
// 2 (cw + ch) + 2 for a corner grid of cw x ch; 0 for a grid that does not fit.
int32_t Cutaway_Vertex_Count(int32_t corner_width, int32_t corner_height);
// Rewrites the strip vertices of cell (x, y) when it lies on the last column
// or row; other cells change nothing.
void Cutaway_Update_Cell(Cutaway_Strips& strips, const int8_t* corners, int32_t corner_width, int32_t corner_height,
                         int32_t x, int32_t y, float height_step);

// One light's shadow segments as lines of the shadow map: each segment's ends
// at their angle around the light (x = angle / pi, relative to `origin`) on row
// `row_y` (clip space); a segment across the -pi / pi seam becomes two lines.
// Writes from `out[count]`; once a segment leaves `count + 4` at or past
// `capacity`, `full` is set and nothing more is added. Returns the new count.
int32_t Add_Shadow_Lines(const Light_Occluder* segments, int32_t segment_count, float origin, float row_y,
                         Shadow_Line_Vertex* out, int32_t count, int32_t capacity, bool& full);

// The static disc every point light is drawn with (64 triangles).
struct Light_Mesh_Vertex {
    int16_t position[2];        // normalised
    uint16_t uv[2];             // normalised
    uint16_t angle_and_depth[2];  // normalised: angle / 2 pi, distance / (2 radius)
};
void Build_Point_Light_Mesh(Light_Mesh_Vertex out[POINT_LIGHT_MESH_VERTICES]);

// The static soft ring: 32 segments of three ring quads.
struct Circle_Mesh_Vertex {
    int16_t direction[2];  // normalised
    uint16_t transparency_and_distance_index[2];
};
void Build_Circle_Mesh(Circle_Mesh_Vertex out[CIRCLE_MESH_VERTICES]);

extern const Vertex_Attribute LIGHT_MESH_LAYOUT[3];
extern const Vertex_Attribute CIRCLE_MESH_LAYOUT[2];
