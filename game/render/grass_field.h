#pragma once
// Every grass blade of the level: points placed in rows along the view's
// diagonal, each turned into a blade (which picture, where its two feet stand,
// how bright each side is), rebuilt where the level changed, and each frame the
// blades under the screen collected into the visible list the sprite pass draws.
// All storage is allocated once, when the field is made. No GL here: the grass
// task (grass_generator.cpp) feeds it from the frame output and the resources.
#include "game/render/render_passes.h"
#include "game/schema/config_types_lighting.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Image;
struct Camera_View;
struct Terrain_Cell;
struct Tile_Stack;
struct Terrain_Tile_Set;
struct Vector_List;
struct Sprite_UV_Corners_Packed;

enum {
    GRASS_POINT_CAPACITY = 65536,
    GRASS_RECORD_CAPACITY = 64,
    GRASS_KIND_COUNT = 5,
    GRASS_KIND_CAPACITY = 32,
    GRASS_CELL_CAPACITY = 8,
    GRASS_LEVEL_GRID = 64,
    GRASS_DIAGONAL_GRID = 91,
    GRASS_POINT_ID_RANGE = 12391,
    GRASS_META_SAMPLES = 20,   // a side of the meta-image debug view's samples
    GRASS_HEIGHT_SAMPLES = 5,  // a side of the height debug view's samples
};
constexpr float GRASS_META_SAMPLE_STEP = 0.05f;
constexpr float GRASS_HEIGHT_SAMPLE_STEP = 0.2f;

// What one frame hands the field.
struct Grass_Inputs {
    const Tile_Stack* stacks = nullptr;  // topmost tile first
    int32_t width = 0, height = 0;       // of the tile-stack grid, in cells
    const Terrain_Cell* cells = nullptr;
    int32_t cell_width = 0, cell_height = 0;
    const uint16_t* changed_cells = nullptr;  // x in the low byte, y in the high byte
    int32_t changed_count = 0;
    const Camera_View* view = nullptr;
    const Terrain_Tile_Set* tile_set = nullptr;
    const Image* meta_image = nullptr;   // zero where nothing decides; first channel 0: grass
    const Image* noise_image = nullptr;
    Grass_Generator_Config config;
    bool force_full = false;
    bool no_grass = false;
    bool reverse_flip = false;
    glm::vec2 cull_shrink{0.0f};
};

struct Grass_Point {
    float x, y;
    int16_t diagonal_cell;  // -1: not filed
    int16_t level_cell;     // -1: not registered yet; -2: registered but its cell was full
    int16_t id;             // 0 .. 12390
};

struct Grass_Cell {
    int32_t blades[GRASS_CELL_CAPACITY];
    int32_t count;
};

class Grass_Field {
public:
    // `records`: the blade pictures, each a sprite id with its four packed corners;
    // `kinds`: for each of the five blade kinds the record indices it picks from.
    Grass_Field(float blade_width, float blade_height, float spacing);
    ~Grass_Field();
    Grass_Field(const Grass_Field&) = delete;
    Grass_Field& operator=(const Grass_Field&) = delete;

    void Add_Record(int16_t sprite_id, const Sprite_UV_Corners_Packed& uv, bool swapped, int32_t kind);

    void Generate(const Grass_Inputs& inputs);
    // White points at the feet of every visible blade.
    void Draw_Points(Vector_List& list) const;
    // The developer views of one tile (the cell at `tile`). Meta: a grid of dots
    // over it, each as grey as the first channel of the meta texel that decides
    // grass there (black where none does), in map units. Heights: a grid of lines
    // from the ground along twice its normal, in the camera's screen units.
    static void Draw_Meta_Samples(const Grass_Inputs& inputs, glm::ivec2 tile, Vector_List& list);
    static void Draw_Height_Samples(const Grass_Inputs& inputs, glm::ivec2 tile, Vector_List& list);
    // The first non-zero meta texel of the tile stack at `p`, topmost tile first; 0 when none.
    static uint32_t Meta_Texel(const Grass_Inputs& inputs, glm::vec2 p);

    // 0 .. 1 by the noise image at (u, v) (wrapping), bilinear; 0.5 for an empty image.
    static float Sample_Noise(const Image* image, float u, float v);

    // The sprite pass's view of the frame's visible blades.
    Grass_Blade_List Visible() const;

    int32_t Point_Count() const { return point_count; }
    const Grass_Point& Point(int32_t i) const { return points[i]; }
    const Grass_Blade& Blade(int32_t i) const { return blades[i]; }
    bool Has_Blade(int32_t i) const { return blades[i].style >= 0; }
    int32_t Visible_Count() const { return visible_count; }
    int32_t Full_Rebuilds() const { return full_rebuilds; }
    float Spacing() const { return spacing; }
    int32_t Kind_Length(int32_t kind) const { return kind_lengths[kind]; }

    // The points along one row from a to b (as a full rebuild places them).
    void Build_Row(const Grass_Inputs& inputs, glm::vec2 a, glm::vec2 b);

private:
    void Full_Rebuild(const Grass_Inputs& inputs);
    void Build_Blade(const Grass_Inputs& inputs, int32_t index);
    void Register_Blade(const Grass_Inputs& inputs, int32_t index, bool made);
    void Collect_Visible(const Grass_Inputs& inputs);
    bool Sample_Has_Grass(const Grass_Inputs& inputs, glm::vec2 p, float height) const;

    float blade_width, blade_height, spacing;
    int16_t record_sprites[GRASS_RECORD_CAPACITY] = {};
    std::unique_ptr<Sprite_UV_Corners_Packed[]> record_uvs;
    int32_t record_count = 0;
    int32_t kinds[GRASS_KIND_COUNT][GRASS_KIND_CAPACITY] = {};
    int32_t kind_lengths[GRASS_KIND_COUNT] = {};

    Grass_Generator_Config config;
    bool built = false;
    int32_t built_width = -1, built_height = -1;
    int32_t full_rebuilds = 0;
    bool logged_full = false;
    uint64_t random_state = 0;

    std::unique_ptr<Grass_Point[]> points;
    std::unique_ptr<Grass_Blade[]> blades;
    int32_t point_count = 0;
    std::unique_ptr<Grass_Cell[]> level_grid;
    std::unique_ptr<Grass_Cell[]> diagonal_grid;
    std::unique_ptr<Grass_Blade[]> visible;
    int32_t visible_count = 0;
};

// The ground height at a point of a cell grid (the plane of the triangle the
// point lies in); points off the grid answer for the nearest border cell, an
// empty grid 0.
float Terrain_Height_At(const Terrain_Cell* cells, int32_t width, int32_t height, glm::vec2 point);
// The unit normal of that triangle (straight up on flat cells and empty grids).
glm::vec3 Terrain_Normal_At(const Terrain_Cell* cells, int32_t width, int32_t height, glm::vec2 point);
