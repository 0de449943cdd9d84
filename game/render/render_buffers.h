#pragma once
// The vertex buffers the render manager makes for its passes, grouped in the
// sets the passes share, with the vertex records written into them. Each buffer
// has one generator writing it during a frame; the pass that draws it is named
// beside it. The sprite buffers live in Sprite_Render_Resources.
#include "engine/graphics/vertex_input.h"
#include "game/render/gl_mapped_buffer.h"
#include "game/render/render_manager.h"

#include <cstdint>
#include <memory>

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;
struct Sprite_Frame;

// A point light as the light sub-pass instances its mesh (48 bytes).
struct Light_Instance_Vertex {
    float position[2];
    float shadow_map_v;
    float scale;
    float rotation;
    float sprite_uv_rect[4];
    float colour[3];
};

// One end of a shadow-casting line (16 bytes).
struct Shadow_Line_Vertex {
    float values[4];
};

// A level cell corner: x, y in cells, the corner's height and is_culled (16 bytes).
struct Level_Position_Vertex {
    float pos_and_is_culled[4];
};

// A cell corner of the lightmap pass with its triangle's normal (16 bytes).
struct Level_Lightmap_Vertex {
    uint16_t position[2];
    float normal[3];
};

// A terrain tile corner painted into the diffuse target (8 bytes).
struct Level_Tile_Vertex {
    uint16_t position[2];
    uint16_t uv[2];  // normalised
};

// A soft shadow sprite's corner (16 bytes).
struct Ambient_Shadow_Vertex {
    float position[2];
    uint16_t uv[2];  // normalised
    float alpha;
};

// A water corner: position and depth (16 bytes).
struct Water_Vertex {
    float pos_and_depth[4];
};

// A cut-away ground wall's vertex (20 bytes).
struct Cutaway_Ground_Vertex {
    float pos_and_depth_from_surface[4];
    float texturing_axis;
};

// A cut-away water wall's vertex; the fourth value is the wall flag (16 bytes).
struct Cutaway_Water_Vertex {
    float position[3];
    float wall_flag;
};

// A decal lying on the ground (32 bytes).
struct Ground_Sprite_Vertex {
    float x, y, u, v, r, g, b, a;
};

// A soft ring instanced over the circle mesh (40 bytes).
struct Circle_Instance {
    float position[2];
    float segment_distances[4];
    float colour[4];
};

// A trail strip's vertex (36 bytes).
struct Trail_Vertex {
    float position[3];
    float uv[2];
    float colour[4];
};

// A lightning polyline's vertex (28 bytes).
struct Lightning_Vertex {
    float position[3];
    uint16_t uv_fade[2];  // normalised
    float uv_animation[2];
    uint8_t colour[4];    // normalised
};

// A lens flare's corner (24 bytes).
struct Flare_Vertex {
    float position[2];
    uint16_t uv[2];  // normalised
    float colour[3];
};

// A health bar's corner in the camera's screen space (24 bytes).
struct Health_Bar_Vertex {
    float position[2];
    float colour[4];
};

enum {
    LIGHT_INSTANCE_CAPACITY = 256,
    SHADOW_LINE_CAPACITY = 8192,
    LEVEL_POSITION_CAPACITY = 24576,
    LEVEL_LIGHTMAP_CAPACITY = 24576,
    LEVEL_DIFFUSE_CAPACITY = 4096,
    AMBIENT_SHADOW_CAPACITY = 8192,
    WATER_CAPACITY = 24576,
    CUTAWAY_GROUND_CAPACITY = 262,
    CUTAWAY_WATER_CAPACITY = 262,
    GROUND_SPRITE_VERTEX_CAPACITY = 1024,
    GROUND_SPRITE_COMMAND_CAPACITY = 256,
    SPLAT_CIRCLE_CAPACITY = 128,
    CIRCLE_INSTANCE_CAPACITY = 8,
    TRAIL_VERTEX_CAPACITY = 12544,
    LIGHTNING_VERTEX_CAPACITY = 16384,
    FLARE_VERTEX_CAPACITY = 2048,
    HEALTH_BAR_VERTEX_CAPACITY = 2048,
};

// Per-instance layout of a light (divisor 1).
extern const Vertex_Attribute LIGHT_INSTANCE_LAYOUT[6];
// Ground sprites: in_pos, in_uv, in_color.
extern const Vertex_Attribute GROUND_SPRITE_LAYOUT[3];
// Per-instance layout of a ring (divisor 1).
extern const Vertex_Attribute CIRCLE_INSTANCE_LAYOUT[3];

// The point lights drawn into the lightmap: the light sprite, the instance
// buffer and one vertex array over it (the light mesh's own vertices are bound
// there by the light pass).
struct Light_Render_Resources {
    explicit Light_Render_Resources(Render_Manager_Impl& manager);
    ~Light_Render_Resources();

    const Sprite_Frame* light_sprite = nullptr;  // id_point_light_ground_tiny
    Resource_Handle program;                     // the light mesh's program
    GL_Mapped_Buffer<Light_Instance_Vertex> instances;
    Pass_Uniforms uniforms;  // the common entries, uni_texture_diffuse, uni_texture_shadow_map
    uint32_t vertex_array = 0;
};

struct Shadow_Line_Buffer {
    explicit Shadow_Line_Buffer(Render_Manager_Impl& manager);
    GL_Mapped_Buffer<Shadow_Line_Vertex> lines;
};

// A texture and how many of the batch's indices use it.
struct Ground_Sprite_Command {
    uint32_t texture = 0;
    int32_t index_count = 0;
};

struct Ground_Sprite_Batch {
    Ground_Sprite_Command commands[GROUND_SPRITE_COMMAND_CAPACITY];
    int32_t command_count = 0;
    int32_t vertex_count = 0;
    GL_Mapped_Buffer<Ground_Sprite_Vertex> vertices;
    uint32_t vertex_array = 0;
};

struct Level_Render_Buffers {
    explicit Level_Render_Buffers(Render_Manager_Impl& manager);
    ~Level_Render_Buffers();

    GL_Mapped_Buffer<Level_Position_Vertex> positions;
    GL_Mapped_Buffer<Level_Lightmap_Vertex> lightmap;
    GL_Mapped_Buffer<Level_Tile_Vertex> diffuse;
    GL_Mapped_Buffer<Ambient_Shadow_Vertex> ambient_shadows;
    GL_Mapped_Buffer<Water_Vertex> water;
    GL_Mapped_Buffer<Cutaway_Ground_Vertex> cutaway_ground;
    GL_Mapped_Buffer<Cutaway_Water_Vertex> cutaway_water;
    Resource_Handle ambient_shadow_texture;  // the shadow atlas
    Ground_Sprite_Batch ground_sprites;
    Resource_Handle ground_sprite_program;
    Pass_Uniforms ground_sprite_uniforms;  // the common entries, uni_texture_diffuse
    GL_Mapped_Buffer<Circle_Instance> splat_circles;
    uint32_t splat_circle_vertex_array = 0;
};

struct Effect_Render_Buffers {
    explicit Effect_Render_Buffers(Render_Manager_Impl& manager);
    ~Effect_Render_Buffers();

    GL_Mapped_Buffer<Circle_Instance> circles;
    uint32_t circle_vertex_array = 0;
    GL_Mapped_Buffer<Trail_Vertex> trails;
    GL_Mapped_Buffer<Lightning_Vertex> lightning;
    GL_Mapped_Buffer<Flare_Vertex> flares;
    GL_Mapped_Buffer<Health_Bar_Vertex> health_bars;
};

struct Splat_Circle_Instance;
// A frame output ring as the circle mesh instances it.
Circle_Instance To_Circle_Instance(const Splat_Circle_Instance& circle);

// One vertex array: `buffer` with the layout's attributes at the program's
// locations (none when the program is missing), and `index_buffer` (0: none) as
// its element array. Nothing stays bound.
uint32_t Make_Vertex_Array(const Resource_Handle& program, const Vertex_Attribute* layout, int32_t attribute_count,
                           uint32_t buffer, uint32_t index_buffer);
