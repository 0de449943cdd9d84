#pragma once
// The upright world objects (sprite instances, skeleton meshes, grass blades)
// sorted back to front into one vertex and one index buffer and drawn in one run
// of indexed triangles, a draw call per texture change; and the flat overlay
// sprites that lie in a horizontal plane at their height. The buffers and
// batches of both live in Sprite_Render_Resources; the generators fill them on a
// worker, the renderers draw them on the main thread.
#include "game/render/gl_mapped_buffer.h"
#include "game/render/render_manager.h"

#include <cstdint>
#include <memory>

// One corner of an upright item (48 bytes).
class Sprite_Database;
struct Sprite_Frame;
struct Sprite_UV_Corners_Packed;
namespace TexturePacker {
struct Sprite_Frame;
}

// A sprite of the database that can be drawn: in the table, with an atlas record.
struct Drawable_Sprite {
    const Sprite_Frame* frame = nullptr;
    const TexturePacker::Sprite_Frame* record = nullptr;
    const Sprite_UV_Corners_Packed* uv = nullptr;
    uint32_t texture = 0;
};
// False for an id outside the table, one without an atlas record, or one whose
// atlas is not on the GPU.
bool Find_Drawable_Sprite(const Sprite_Database* database, int32_t id, Drawable_Sprite& out);

struct Sprite_Vertex {
    float position[2];        // screen position in view units
    uint16_t uv_diffuse[2];   // atlas coordinates, normalised
    float uv_ground[2];       // ground position / 64 (lightmap coordinates), or (0, 0)
    float colour[4];          // premultiplied
    float ground_add_mul_and_wind[3];
};

// One corner of an overlay sprite (32 bytes).
struct Overlay_Vertex {
    float position[3];  // world: x, y in cells, z height
    uint16_t uv[2];     // normalised
    float colour[4];
};

// A run of indices drawn with one texture.
struct Sprite_Batch {
    uint32_t texture = 0;
    int32_t index_count = 0;
};

enum {
    SPRITE_VERTEX_CAPACITY = 36864,
    SPRITE_INDEX_CAPACITY = 73728,
    SPRITE_BATCH_CAPACITY = 128,
    SPRITE_SPINE_VERTEX_LIMIT = 256,
    SPRITE_SPINE_INDEX_LIMIT = 512,
    OVERLAY_VERTEX_CAPACITY = 2048,
    OVERLAY_BATCH_CAPACITY = 512,
    // Every item of a frame: 8192 sprite instances, 64 skeleton meshes, 4096 blades.
    SPRITE_KEY_CAPACITY = 8192 + 64 + 4096,
};

// The kinds of item in the sort key.
enum Sprite_Item_Kind : uint32_t { SPRITE_ITEM_INSTANCE = 0, SPRITE_ITEM_SPINE = 1, SPRITE_ITEM_GRASS = 2 };

struct Sprite_Render_Resources {
    explicit Sprite_Render_Resources(Render_Manager_Impl& manager);
    ~Sprite_Render_Resources();
    Sprite_Render_Resources(const Sprite_Render_Resources&) = delete;
    Sprite_Render_Resources& operator=(const Sprite_Render_Resources&) = delete;

    // The main batch's write state; the renderer empties it after each draw.
    int32_t vertex_count = 0;
    int32_t index_count = 0;
    int64_t current_texture = -1;  // GL name, -1 none
    GL_Mapped_Buffer<Sprite_Vertex> vertices;
    GL_Mapped_Buffer<uint16_t> indices;
    Sprite_Batch batches[SPRITE_BATCH_CAPACITY];
    int32_t batch_count = 0;

    Sprite_Batch overlay_batches[OVERLAY_BATCH_CAPACITY];
    int32_t overlay_batch_count = 0;
    int32_t overlay_vertex_count = 0;
    GL_Mapped_Buffer<Overlay_Vertex> overlay_vertices;

    Resource_Handle sprite_program;   // shaders_mega_sprite_shader
    Resource_Handle overlay_program;  // shaders_overlay_sprite_shader
    uint32_t sprite_vertex_array = 0;
    uint32_t overlay_vertex_array = 0;
};
std::shared_ptr<Sprite_Render_Resources> Create_Sprite_Render_Resources(Render_Manager_Impl& manager);

// The 32-bit sort key of an item at ground position (x, y) in cells: the depth
// (x + y held to [-31.9, 159.9] and spread over 16 bits, smaller further back),
// the kind in bits 16 and 17, the item's index in its list from bit 18.
uint32_t Sprite_Sort_Key(float x, float y, uint32_t kind, uint32_t index);
// Stable sort by the depth bits: two 8-bit radix passes over `keys`, through
// `scratch` (room for `count`) and back.
void Radix_Sort_Sprite_Keys(uint32_t* keys, uint32_t* scratch, int32_t count);
