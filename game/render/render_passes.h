#pragma once
// The passes of the render manager's group, each made by its factory given the
// manager, and what the level, light, grass and circle passes offer the passes
// after them in the chain.
#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

class Game_Task;
class Render_Manager_Impl;
class Render_Target;

using Render_Pass_Factory = std::shared_ptr<Game_Task> (*)(Render_Manager_Impl& manager);

// Sprites, overlay sprites, health bars, HUD and debug views.
std::shared_ptr<Game_Task> Create_Sprite_Vertex_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Sprite_Vertex_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Overlay_Sprite_Vertex_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Overlay_Sprite_Vertex_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Health_Bar_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Health_Bar_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_HUD_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Debug_Vectors_Task(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Debug_Renderer(Render_Manager_Impl& manager);

// Level, lights and shadows, ground decoration, grass, water, cutaway, background.
std::shared_ptr<Game_Task> Create_Light_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Shadow_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Shadow_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Ground_Splat_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Grass_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Level_Screen_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Water_Screen_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Level_Geometry_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Water_Geometry_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Level_Diffuse_RT_Vertex_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Ambient_Shadow_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Level_RT_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Cutaway_Geometry_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Cutaway_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Background_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Circle_Mesh_Generator(Render_Manager_Impl& manager);

// Trails, lightning, flares.
std::shared_ptr<Game_Task> Create_Flare_Sprite_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Flare_Sprite_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Trail_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Trail_Renderer(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Lightning_Generator(Render_Manager_Impl& manager);
std::shared_ptr<Game_Task> Create_Lightning_Renderer(Render_Manager_Impl& manager);

// The level's render targets and the shadow map, as the lightmap and shadow
// passes keep them.
enum Level_Target : int32_t {
    LEVEL_TARGET_LIGHTMAP,
    LEVEL_TARGET_DIFFUSE,
    LEVEL_TARGET_WATER_DEPTH,
    LEVEL_TARGET_AMBIENT_SHADOW,
    LEVEL_TARGET_SHADOW_MAP,
    LEVEL_TARGET_COUNT
};

// What the level and light passes offer the passes after them in the chain
// (sprites sample the lightmap; the debug views show the targets and the lights).
// Main thread only, after the lightmap pass has run in the frame.
class Level_Lighting {
public:
    virtual ~Level_Lighting() = default;
    // Null when the pass keeps no such target.
    virtual const Render_Target* Get_Target(Level_Target which) const = 0;
    // From the running task: returns once the frame's lights can be drawn.
    virtual void Wait_For_Lights(Game_Task* waiter) = 0;
    // The frame's point lights into the bound target, under the 2D view.
    virtual void Draw_Point_Lights(const glm::mat3& view) = 0;
};
// Made with the manager, before the buffers and passes.
std::unique_ptr<Level_Lighting> Create_Level_Lighting(Render_Manager_Impl& manager);

// The soft rings instanced over the static circle mesh: one vertex array over an
// instance buffer, and the instanced draw of `instance_count` rings.
uint32_t Circle_Mesh_Build_Vertex_Array(Render_Manager_Impl& manager, uint32_t instance_buffer);
void Draw_Circle_Meshes(Render_Manager_Impl& manager, uint32_t vertex_array, const glm::mat3& view,
                        int32_t instance_count);

// One grass blade as the sprite pass draws it: a quad standing on the foot line
// from A to B, as tall as its style's picture.
struct Grass_Blade {
    int32_t style;          // index into the list's style sprites
    float foot_a[3];        // ground point (x, y, z)
    float foot_b[3];
    float ground_a[2];      // lightmap coordinates at A and at B
    float ground_b[2];
    glm::vec4 colours[4];   // corners 0 top A, 1 foot A, 2 top B, 3 foot B
    uint8_t flip;           // split the quad along the other diagonal
    uint8_t pad[3];
};

enum { GRASS_BLADE_CAPACITY = 4096 };

// The grass generator's blades of the frame, read by the sprite generator once
// it has waited for the grass generator. A style is a sprite id.
struct Sprite_UV_Corners_Packed;
struct Grass_Blade_List {
    const Grass_Blade* blades = nullptr;
    int32_t count = 0;
    const int16_t* style_sprites = nullptr;
    int32_t style_count = 0;
    // Each style's corners (some styles are their sprite upside down); null: the sprite's own.
    const Sprite_UV_Corners_Packed* style_uvs = nullptr;
    // Filled by hand (a test, a tool): the grass generator leaves it alone.
    bool external = false;
};
