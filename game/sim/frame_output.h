#pragma once
// Everything one simulation step hands to the main thread: the outcome for the
// game screen, the sound lists, and every list the render passes draw. One flat
// record of fixed-capacity lists, two per game instance: while the tasks of step
// n + 1 write one, the renderers and the main thread read the other. No list
// grows; a writer that finds its list full drops what it would have added.
//
// Each list has exactly one writing task, except these, which tasks running side
// by side append to: sprites, trails and lightning (atomic counts that may pass
// the capacity; readers take at most the capacity) and the two debug vector lists
// (a spin lock). Every other list is a Fixed_Array whose Push refuses when full.
//
// The determinism hash reads elements whole: records here have no hidden padding,
// and writers fill every byte of what they append (texts zero-padded, records
// value-initialised before their fields are set).
#include "engine/audio/frame_audio.h"
#include "engine/core/fixed_array.h"
#include "engine/graphics/vector_list.h"
#include "engine/scene2d/quad_batch.h"
#include "game/schema/config_types_lighting.h"
#include "game/sim/camera_view.h"
#include "game/sim/entity_handle.h"
#include "game/sim/level_start.h"
#include "game/sim/spine_output_record.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <atomic>
#include <cstdint>
#include <memory>

// A list that tasks running side by side append to: each append takes an index
// with one atomic add and writes only below the capacity.
template <typename T, int N>
struct Atomic_List {
    T items[N];
    std::atomic<uint32_t> count{0};

    static constexpr uint32_t Capacity() { return uint32_t(N); }
    // The slot to fill, or null when the list is full.
    T* Append() {
        const uint32_t index = count.fetch_add(1, std::memory_order_relaxed);
        return index < uint32_t(N) ? &items[index] : nullptr;
    }
    // How many elements a reader may use.
    uint32_t Size() const {
        const uint32_t n = count.load(std::memory_order_relaxed);
        return n < uint32_t(N) ? n : uint32_t(N);
    }
    // Between steps, when no task appends: a plain store, not an interlocked
    // exchange.
    void Clear() { count.store(0, std::memory_order_relaxed); }
};

// What the game screen does after a step.
enum Simulation_Outcome_Code : int32_t {
    OUTCOME_NONE = 0,
    OUTCOME_PAUSE = 1,  // 1, 2 and 3: the pause page in its modes 0, 1 and 2
    OUTCOME_BUTTON_TIP = 4,
    OUTCOME_MEMORY_STONE = 5,
    OUTCOME_LEVEL_END = 6,       // store the result and start next_level
    OUTCOME_LEAVE_TO_TITLE = 7,  // store the result and return to the title
    OUTCOME_ENDING = 8,          // 8, 9 and 10: store and open the ending page in its modes 2, 0 and 1
    OUTCOME_LAST = 10,
};

struct Simulation_Outcome {
    int32_t code = OUTCOME_NONE;
    Level_Id next_level{Level_Sequence_Config_Id::NONE, 0};
    int32_t parameter = -1;  // the tip or picture to open
};

// One upright sprite of the world (units, props, effects, particles).
struct Sprite_Instance {
    glm::vec3 position;
    glm::vec4 colour;       // premultiplied
    float ground_add;       // light of its own, added to the ground light it takes
    glm::vec2 scale;        // (1, 1) for the sprite processor's sprites, the particle size twice for particles
    float rotation;         // radians
    float ground_multiply;  // how much of the lightmap under it reaches it (0: none)
    float wind_factor;      // how much its top edge sways
    int16_t sprite_id;      // Sprite_Assets::Sprite_Id
    int16_t pad;
};

// A flat sprite lying in a horizontal plane at its height.
struct Overlay_Sprite_Instance {
    glm::vec3 position;
    glm::vec4 colour;
    float scale;     // 1: one atlas pixel is 1/32 cell
    float rotation;  // radians
    int16_t sprite_id;
    int16_t pad;
};

// A picture drawn onto the ground.
struct Ground_Sprite_Instance {
    float x, y;
    glm::vec4 colour;
    float scale_x, scale_y;
    float rotation;  // radians
    int16_t sprite_id;
    int16_t pad;
};

struct Splat_Circle_Instance {
    float x, y;
    glm::vec4 colour;
    float radii[4];  // r0 <= r1 <= r2 <= r3
};

struct Ambient_Shadow_Instance {
    int32_t kind;
    float x, y;
    float radius;
};

enum { LIGHT_OCCLUDER_CAPACITY = 64 };

struct Light_Occluder {
    float values[4];
};

struct Light_Instance {
    glm::vec3 position;
    float w;
    float radius;  // faded by the height above the ground
    glm::vec3 colour;
    int16_t light_sprite_id;
    int16_t pad;
    Light_Occluder occluders[LIGHT_OCCLUDER_CAPACITY];  // only for lights that cast shadows
    int32_t occluder_count;
};

struct Flare_Instance {
    glm::vec3 position;
    float strength;
    glm::vec3 colour;
    int32_t flare_id;
};

enum { TRAIL_POINT_CAPACITY = 64 };

// One vertex of a trail's triangle strip; uv in 0..1 over the trail's sprite.
struct Trail_Point {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;  // premultiplied; alpha 0 adds light
};

// A strip of two vertices per point, drawn by the trail pass.
struct Trail_Instance {
    int16_t sprite_id = -1;  // the texture; -1 until set
    int16_t pad = 0;
    Trail_Point points[TRAIL_POINT_CAPACITY];
    int32_t point_count = 0;
};

// A point a tiny trail gained this step; the trail pass keeps each entity's history.
struct Tiny_Trail_Point {
    int32_t kind;  // Tiny_Trail_Config_Id
    Entity_Handle entity;
    glm::vec3 position;
};

struct Floating_Text_Instance {
    char text[32];
    glm::vec3 position;
    glm::vec3 colour;
};

// A small bar above an entity; sizes in screen units (the screen height spans 2).
struct Health_Bar_Instance {
    glm::vec3 position;  // the entity's, raised by the bar's height
    glm::vec2 size;
    float fill;          // 0 .. 1
    glm::vec3 bar_colour;
    float border_size;
    glm::vec3 background_colour;
};

// One bolt; the lightning pass builds its shape from the seed alone, so the
// same record always gives the same bolt.
struct Lightning_Instance {
    int32_t config;  // Lightning_Config_Id
    glm::vec3 start;
    glm::vec3 middle;
    glm::vec3 end;
    float phase;  // age / lifetime, 0 .. 1
    uint32_t seed;
};

// What the level look processor hands the water, cutaway, backdrop and grass
// passes each step: the animated water offsets with the level's water look, the
// backdrop's clock with its blended look, and the grass wind.
struct Water_Values {
    glm::vec4 foam_offsets{0.6f, 0.2f, 0.8f, 0.5f};
    glm::vec4 normal_offsets{0.2f, 0.5f, 0.1f, 0.2f};
    glm::vec3 sun_direction{3.0f, 0.5f, -1.7f};
    float cutaway_wave = 0.0f;  // sin(2 pi phase) x the look's cutaway range
    Water_Rendering_Config config;
};
struct Background_Values {
    float time = 0.0f;  // seconds of the level's backdrop clock
    Background_Rendering_Config config;
};
struct Wind_Values {
    glm::vec3 phases{0.0f};
    glm::vec3 phase_scale{0.0f};
    glm::vec3 vertex_scale{0.0f};
};
struct Level_Look_Output {
    Water_Values water;
    Background_Values background;
    Wind_Values wind;

    // 0 the phases, 1 the phase scale, 2 the vertex scale.
    glm::vec3 Wind(int32_t which) const {
        return which == 0 ? wind.phases : (which == 1 ? wind.phase_scale : wind.vertex_scale);
    }
};

// The frame's blended ambient lighting, as the level look processor left it.
using Ambient_Light_State = Ambient_Lighting_Config;

// A copy of the level's grids for the level renderers, made again only when the
// level changed since this buffer last received it, and the cells changed this step.
struct Level_Frame_Block {
    std::unique_ptr<int8_t[]> corner_heights;
    int32_t corner_width = 0, corner_height = 0;
    std::unique_ptr<Tile_Stack[]> tile_stacks;
    int32_t tile_width = 0, tile_height = 0;
    std::unique_ptr<Terrain_Cell[]> terrain_cells;
    int32_t cell_width = 0, cell_height = 0;
    Fixed_Array<uint16_t, 4096> height_dirty_cells;  // cell codes (y << 8) | x
    Fixed_Array<uint16_t, 4096> tile_dirty_cells;
    Fixed_Array<uint16_t, 4096> dirty_cells;
    int32_t generation = -1;
};

enum {
    FRAME_OUTPUT_LIGHT_CAPACITY = 256,
    FRAME_OUTPUT_FLARE_CAPACITY = 512,
    FRAME_OUTPUT_FLOATING_TEXT_CAPACITY = 8,
    FRAME_OUTPUT_HEALTH_BAR_CAPACITY = 256,
    FRAME_OUTPUT_SPRITE_CAPACITY = 8192,
    FRAME_OUTPUT_SPINE_CAPACITY = 64,
    FRAME_OUTPUT_OVERLAY_SPRITE_CAPACITY = 512,
    FRAME_OUTPUT_AMBIENT_SHADOW_CAPACITY = 2048,
    FRAME_OUTPUT_GROUND_SPRITE_CAPACITY = 256,
    FRAME_OUTPUT_SPLAT_CIRCLE_CAPACITY = 128,
    FRAME_OUTPUT_CIRCLE_MESH_CAPACITY = 8,
    FRAME_OUTPUT_TRAIL_CAPACITY = 512,
    FRAME_OUTPUT_TINY_TRAIL_POINT_CAPACITY = 2048,
    FRAME_OUTPUT_LIGHTNING_CAPACITY = 128,
};

struct Simulator_Frame_Output {
    Simulation_Outcome outcome;                                              // 1
    Game_Results_Persistent_Status persistent_status;                        // 2, written at a level's end
    Camera_View camera_view;                                                 // 3
    Level_Frame_Block level;                                                 // 4
    Ambient_Light_State ambient_light;                                       // 5
    Fixed_Array<Light_Instance, FRAME_OUTPUT_LIGHT_CAPACITY> lights;         // 6
    Fixed_Array<Flare_Instance, FRAME_OUTPUT_FLARE_CAPACITY> flares;         // 7
    Level_Look_Output level_look;                                            // 8
    Quad_Batch hud_draw_list;                                                // 9
    Fixed_Array<Floating_Text_Instance, FRAME_OUTPUT_FLOATING_TEXT_CAPACITY> floating_texts;  // 10
    Quad_Batch speech_balloon_draw_list;                                     // 11
    Fixed_Array<Health_Bar_Instance, FRAME_OUTPUT_HEALTH_BAR_CAPACITY> health_bars;     // 13
    Atomic_List<Sprite_Instance, FRAME_OUTPUT_SPRITE_CAPACITY> sprites;      // 14
    Fixed_Array<Spine_Output_Record, FRAME_OUTPUT_SPINE_CAPACITY> spine_instances;      // 15
    Fixed_Array<Overlay_Sprite_Instance, FRAME_OUTPUT_OVERLAY_SPRITE_CAPACITY> overlay_sprites;   // 16
    Fixed_Array<Ambient_Shadow_Instance, FRAME_OUTPUT_AMBIENT_SHADOW_CAPACITY> ambient_shadows;  // 17
    Fixed_Array<Ground_Sprite_Instance, FRAME_OUTPUT_GROUND_SPRITE_CAPACITY> ground_sprites;     // 18
    Fixed_Array<Splat_Circle_Instance, FRAME_OUTPUT_SPLAT_CIRCLE_CAPACITY> splat_circles;        // 19
    // 12: the HUD's soft rings (the touch controls), in HUD units, drawn over the
    // circle mesh with the camera view's 2D transform.
    Fixed_Array<Splat_Circle_Instance, FRAME_OUTPUT_CIRCLE_MESH_CAPACITY> circle_meshes;
    Atomic_List<Trail_Instance, FRAME_OUTPUT_TRAIL_CAPACITY> trails;         // 20
    Fixed_Array<Tiny_Trail_Point, FRAME_OUTPUT_TINY_TRAIL_POINT_CAPACITY> tiny_trail_points;    // 21
    float step_dt = 0.0f;                                                    // 22
    Atomic_List<Lightning_Instance, FRAME_OUTPUT_LIGHTNING_CAPACITY> lightning;  // 23
    // 24 one-shot sounds, 25 positional (looping) sounds, 26 music requests: one
    // record, as the audio code reads them.
    Frame_Audio_Lists audio;
    Vector_List debug_vectors{0.025f};                                       // 27
    Vector_List fine_debug_vectors{0.005f};                                  // 28

    // Every count 0, the defaults of the outcome, camera, lights and level look;
    // logs the record's size.
    Simulator_Frame_Output();
    ~Simulator_Frame_Output();
    Simulator_Frame_Output(const Simulator_Frame_Output&) = delete;
    Simulator_Frame_Output& operator=(const Simulator_Frame_Output&) = delete;

    // Before the step that writes this buffer: the outcome's defaults and every
    // list that is not rebuilt by its own writer emptied.
    void Clear();

    // A new trail with no points and no texture, or null when 512 are taken this step.
    Trail_Instance* Append_Trail();
};

// The ambient light before any level look applies: the lighting record's defaults.
Ambient_Light_State Default_Ambient_Light();
