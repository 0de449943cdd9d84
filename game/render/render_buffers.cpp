/*
 * Builds the GPU resources each set of render passes shares: mapped vertex buffers registered with
 * the manager's frame-begin callbacks, shader programs found through the manager's services, their
 * uniform tables, and vertex arrays tying buffer layouts to program locations. Make_Vertex_Array
 * is the common step: it records attribute locations and an optional index buffer in a fresh
 * vertex array and leaves nothing bound. The vertex arrays are the only resources the destructors
 * release explicitly.
 */
#include "game/render/render_buffers.h"

#include <cstddef>

#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"
#include "game/render/render_manager.h"
#include "game/render/render_passes.h"
#include "game/schema/enums_assets.h"

// Each record must match the byte stride its layout table declares (48 for lights, 32 for ground
// sprites, 40 for rings), so adding or reordering a field fails the build here instead of
// misreading the GPU buffer.
static_assert(sizeof(Light_Instance_Vertex) == 48 && sizeof(Shadow_Line_Vertex) == 16 &&
                  sizeof(Level_Position_Vertex) == 16 && sizeof(Level_Lightmap_Vertex) == 16 &&
                  sizeof(Level_Tile_Vertex) == 8 && sizeof(Ambient_Shadow_Vertex) == 16 &&
                  sizeof(Water_Vertex) == 16 && sizeof(Cutaway_Ground_Vertex) == 20 &&
                  sizeof(Cutaway_Water_Vertex) == 16 && sizeof(Ground_Sprite_Vertex) == 32 &&
                  sizeof(Circle_Instance) == 40 && sizeof(Trail_Vertex) == 36 && sizeof(Lightning_Vertex) == 28 &&
                  sizeof(Flare_Vertex) == 24 && sizeof(Health_Bar_Vertex) == 24,
              "the passes' vertex layouts give these sizes");

// Offsets follow Light_Instance_Vertex: position 0 to 7, shadow_map_v 8, scale 12, rotation 16,
// the four-float UV rect 20 to 35 and colour 36 to 47, filling the 48-byte stride; divisor 1 steps
// once per instance.
const Vertex_Attribute LIGHT_INSTANCE_LAYOUT[6] = {
    {"in_instance_pos", 0, GL_FLOAT, 2, false, 1, 48},
    {"in_instance_shadow_map_v", 8, GL_FLOAT, 1, false, 1, 48},
    {"in_instance_scale", 12, GL_FLOAT, 1, false, 1, 48},
    {"in_instance_rotation", 16, GL_FLOAT, 1, false, 1, 48},
    {"in_instance_sprite_uv_rect", 20, GL_FLOAT, 4, false, 1, 48},
    {"in_instance_color", 36, GL_FLOAT, 3, false, 1, 48},
};

// Divisor 0 steps once per vertex over the 32-byte stride; colour at byte 16 covers r, g, b and a.
const Vertex_Attribute GROUND_SPRITE_LAYOUT[3] = {
    {"in_pos", 0, GL_FLOAT, 2, false, 0, 32},
    {"in_uv", 8, GL_FLOAT, 2, false, 0, 32},
    {"in_color", 16, GL_FLOAT, 4, false, 0, 32},
};

// Segment distances take bytes 8 to 23 and colour 24 to 39 of the 40-byte Circle_Instance.
const Vertex_Attribute CIRCLE_INSTANCE_LAYOUT[3] = {
    {"in_instance_pos", 0, GL_FLOAT, 2, false, 1, 40},
    {"in_instance_seg_dists", 8, GL_FLOAT, 4, false, 1, 40},
    {"in_instance_color", 24, GL_FLOAT, 4, false, 1, 40},
};

uint32_t Make_Vertex_Array(const Resource_Handle& program, const Vertex_Attribute* layout, int32_t attribute_count,
                           uint32_t buffer, uint32_t index_buffer) {
    const uint32_t vertex_array = GL_Gen_Vertex_Array();
    // A zero id means no array could be made; the caller gets 0 and nothing has been bound.
    if (!vertex_array) return 0;
    GL_Bind_Vertex_Array(vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const Shader_Program* shader = Shader_Program_Of(program);
    // With a missing or invalid program the array is still returned, but holds no attribute
    // locations.
    if (shader && shader->Is_Valid()) {
        Vertex_Layout bound;
        bound.Bind_Locations(*shader, layout, attribute_count);
        bound.Apply();
    }
    // The element array binding is stored in the vertex array, so it has to be bound while the
    // array is.
    if (index_buffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    // The vertex array is unbound before the element buffer is cleared; clearing it first would
    // detach the index buffer just recorded.
    GL_Bind_Vertex_Array(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return vertex_array;
}

namespace {

Resource_Handle Find_Program(const Render_Manager_Impl& manager, int32_t asset_id) {
    // An unset lookup service yields an empty handle rather than a call through null.
    return manager.services.find_program ? manager.services.find_program(asset_id) : Resource_Handle();
}

}  // namespace

Light_Render_Resources::Light_Render_Resources(Render_Manager_Impl& manager) {
    // Without a sprite database the light sprite stays null.
    if (manager.sprite_database) light_sprite = manager.sprite_database->Get_Frame(Sprite_Assets::id_point_light_ground_tiny);
    program = Find_Program(manager, Assets::shaders_point_light_with_shadows_shader);
    // 256 instances, the same cap the light output puts on point lights.
    instances.Create(*manager.frame_begin_callbacks, LIGHT_INSTANCE_CAPACITY);
    const char* const own[] = {"uni_texture_diffuse", "uni_texture_shadow_map"};
    uniforms.Init(program, own, 2);
    // Index buffer 0: the light pass binds the light mesh's own vertices, so this array carries
    // only the per-instance attributes.
    vertex_array = Make_Vertex_Array(program, LIGHT_INSTANCE_LAYOUT, 6, instances.Get_Buffer(), 0);
}

Light_Render_Resources::~Light_Render_Resources() { GL_Delete_Vertex_Array(vertex_array); }

Shadow_Line_Buffer::Shadow_Line_Buffer(Render_Manager_Impl& manager) {
    lines.Create(*manager.frame_begin_callbacks, SHADOW_LINE_CAPACITY);
}

Level_Render_Buffers::Level_Render_Buffers(Render_Manager_Impl& manager) {
    Frame_Begin_Callbacks& callbacks = *manager.frame_begin_callbacks;
    positions.Create(callbacks, LEVEL_POSITION_CAPACITY);
    lightmap.Create(callbacks, LEVEL_LIGHTMAP_CAPACITY);
    diffuse.Create(callbacks, LEVEL_DIFFUSE_CAPACITY);
    ambient_shadows.Create(callbacks, AMBIENT_SHADOW_CAPACITY);
    water.Create(callbacks, WATER_CAPACITY);
    cutaway_ground.Create(callbacks, CUTAWAY_GROUND_CAPACITY);
    cutaway_water.Create(callbacks, CUTAWAY_WATER_CAPACITY);
    // The shadow atlas is the shadow_proto frame's texture; without the database or that frame the
    // handle stays empty.
    if (manager.sprite_database)
        if (const Sprite_Frame* shadow = manager.sprite_database->Get_Frame(Sprite_Assets::id_shadow_proto))
            ambient_shadow_texture = shadow->texture;
    ground_sprites.vertices.Create(callbacks, GROUND_SPRITE_VERTEX_CAPACITY);
    // Laid out for the program that draws the ground sprites.
    ground_sprite_program = Find_Program(manager, Assets::shaders_sprite_ground_splat_shader);
    const char* const ground_own[] = {"uni_texture_diffuse"};
    ground_sprite_uniforms.Init(ground_sprite_program, ground_own, 1);
    // Binds the manager's quad_index_buffer as element array, so the ground sprite writer fills
    // vertices only and draws through shared indices.
    ground_sprites.vertex_array = Make_Vertex_Array(ground_sprite_program, GROUND_SPRITE_LAYOUT, 3,
                                                    ground_sprites.vertices.Get_Buffer(), manager.quad_index_buffer);
    splat_circles.Create(callbacks, SPLAT_CIRCLE_CAPACITY);
    // Splat rings and effect circles both instance the circle mesh, each over its own instance
    // buffer.
    splat_circle_vertex_array = Circle_Mesh_Build_Vertex_Array(manager, splat_circles.Get_Buffer());
}

// Deletes only the two vertex arrays the constructor made.
Level_Render_Buffers::~Level_Render_Buffers() {
    GL_Delete_Vertex_Array(ground_sprites.vertex_array);
    GL_Delete_Vertex_Array(splat_circle_vertex_array);
}

Effect_Render_Buffers::Effect_Render_Buffers(Render_Manager_Impl& manager) {
    Frame_Begin_Callbacks& callbacks = *manager.frame_begin_callbacks;
    // At most eight ring instances a frame.
    circles.Create(callbacks, CIRCLE_INSTANCE_CAPACITY);
    circle_vertex_array = Circle_Mesh_Build_Vertex_Array(manager, circles.Get_Buffer());
    trails.Create(callbacks, TRAIL_VERTEX_CAPACITY);
    lightning.Create(callbacks, LIGHTNING_VERTEX_CAPACITY);
    flares.Create(callbacks, FLARE_VERTEX_CAPACITY);
    health_bars.Create(callbacks, HEALTH_BAR_VERTEX_CAPACITY);
}

Effect_Render_Buffers::~Effect_Render_Buffers() { GL_Delete_Vertex_Array(circle_vertex_array); }
