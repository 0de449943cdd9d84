#pragma once
// The simulation tasks that prepare a frame's lighting and sprites for drawing,
// after the render preparation task has placed the camera:
//   Visibility_Task            lit sprites, lights and occluders in or near the
//                              view, filed in three coarse 64 x 64 grids
//   Sprite_Lighting_Task       every visible lit sprite's light colour: the
//                              level's light plus the point lights around it
//   Lighting_Frame_Output_Task the level lighting, up to 256 point lights with
//                              their shadow segments, up to 512 lens flares
//   Ambient_Shadow_Output_Task the blob shadows of the entities in view
//   Sprite_Processor           ground sprites, splat rings, overlay sprites and
//                              sprite instances of the entities in view
#include "engine/tasks/game_task.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Camera_View;
struct Light_Instance;
struct Vector_List;

// Whether a world point lies on the screen, widened by `margin` world units (as
// the view scales them) and narrowed by `shrink` screen units.
bool In_View(const Camera_View& view, const glm::vec3& position, float margin, float shrink = 0.0f);

enum { SPATIAL_GRID_SIZE = 64, SPATIAL_CELL_CAPACITY = 8, VISIBLE_LIST_CAPACITY = 8192 };

// Entity indices filed by the cells they cover; cell (x, y) covers world
// [x, x + 1] x [y, y + 1]. At most 8 ids a cell: a ninth is not filed.
struct Spatial_Id_Grid {
    int32_t width = SPATIAL_GRID_SIZE;
    int32_t height = SPATIAL_GRID_SIZE;
    uint8_t counts[SPATIAL_GRID_SIZE * SPATIAL_GRID_SIZE] = {};
    uint16_t ids[SPATIAL_GRID_SIZE * SPATIAL_GRID_SIZE * SPATIAL_CELL_CAPACITY] = {};

    void Clear();
    void Insert(int32_t x, int32_t y, uint16_t id);
    // Into every cell the square centre +- radius covers.
    void Insert_Range(glm::vec2 centre, float radius, uint16_t id);
};

// The cells a square centre +- radius covers: columns x0 .. x1 - 1, rows
// y0 .. y1 - 1, always within the grid, however large, far or undefined the
// centre and radius are.
struct Grid_Range {
    int32_t x0, y0, x1, y1;
};
Grid_Range Grid_Cell_Range(const Spatial_Id_Grid& grid, glm::vec2 centre, float radius);

// The distinct ids of the cells the square covers (rows top to bottom, columns
// left to right, a cell's ids in insertion order), at most `capacity`. Returns
// the count.
int32_t Gather_Grid_Ids(const Spatial_Id_Grid& grid, glm::vec2 centre, float radius, uint16_t* out, int32_t capacity);

class Visibility_Task final : public Game_Task {
public:
    explicit Visibility_Task(Game_Simulation* owner);
    void Execute() override;
    // The step's work without the wait.
    void Run_Step();

    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
    Spatial_Id_Grid occluders;
    Spatial_Id_Grid sprites;
    Spatial_Id_Grid lights;
    uint16_t visible_sprites[VISIBLE_LIST_CAPACITY] = {};
    int32_t visible_sprite_count = 0;
    uint16_t visible_lights[VISIBLE_LIST_CAPACITY] = {};
    int32_t visible_light_count = 0;
};

class Sprite_Lighting_Task final : public Game_Task {
public:
    explicit Sprite_Lighting_Task(Game_Simulation* owner);
    void Execute() override;
    void Run_Step();

    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
};

class Lighting_Frame_Output_Task final : public Game_Task {
public:
    explicit Lighting_Frame_Output_Task(Game_Simulation* owner);
    void Execute() override;
    void Run_Step();

    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
};

// Turns the occluders near a light into its shadow segments: each one's
// diameter seen side-on from the light, in light space (relative to the centre,
// over twice the radius). With more than 64 in range the nearest 64 win (when
// sorting is on), else the first 64 gathered.
void Collect_Light_Occluders(const Game_Simulation& simulation, const Spatial_Id_Grid& grid, glm::vec2 centre,
                             float radius, Light_Instance& light, Vector_List* debug);

// The stable order of up to 192 candidates by the 16-bit key of their squared
// distance (two counting passes, low byte then high byte). Keys past 16 bits
// (a radius over 16) are clamped to 65535.
void Sort_By_Distance_Key(const float* squared_distances, int32_t count, int32_t* order);

class Ambient_Shadow_Output_Task final : public Game_Task {
public:
    explicit Ambient_Shadow_Output_Task(Game_Simulation* owner);
    void Execute() override;
    void Run_Step();

    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
};

class Sprite_Processor final : public Game_Task {
public:
    explicit Sprite_Processor(Game_Simulation* owner);
    void Execute() override;
    // Steps 2 to 4 (ground sprites, splat rings, overlays) and 6 to 8 (sprite
    // instances, simple sprites, the rotated-sprite test).
    void Output_Flat_Sprites();
    void Output_Sprite_Instances();

    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
    float trimmed_test_angle = 0.0f;
};
