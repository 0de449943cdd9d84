/*
 * Runs the level-exit portal and the hub's quest portals as state machines, stepped by two
 * processors over their component pools with the scaled step time. The exit portal goes from start
 * through earthquake, opening and open to closing. Along the way it changes the level's look,
 * raises mounds with quake damage, posts chunk entities that circle its centre on two tilted rings
 * and fades its two lights. Once flagged complete it closes and posts the level-finished event.
 * The quest processor updates quest stones from the persistent sequence status, then the
 * weaponsmith, master-quest and final-boss portals, showing balloons, lights and particles and
 * requesting a level transition on a hit.
 */
#include "game/gameplay/portal_processors.h"

#include "game/gameplay/speech_balloons.h"
#include "game/gameplay/unit_operations.h"

#include "engine/text/l10n.h"
#include "engine/text/text_layout.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_types_levels.h"
#include "game/render/level_look.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_processor.h"
#include "game/sim/component_types.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/progress_queries.h"
#include "game/sim/prop_light.h"
#include "game/sim/shop_queries.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/time_control.h"
#include "game/sim/weaponsmith_weapon.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr float HALF_PI = 1.5707964f;
// Seconds over which Fade_Light retargets a light's intensity.
constexpr float LIGHT_FADE_TIME = 1.0f / 3.0f;
// The closing state pulls the chunks in and shrinks them over this many seconds.
constexpr float PORTAL_CLOSE_TIME = 0.5f;
// Lower bound of a mound's distance from the portal, and also the floor of the upper bound, so the
// random range never has its maximum below its minimum.
constexpr float MOUND_MIN_DISTANCE = 0.1f;
// Wind the start state switches the level to, whatever the portal's configuration says.
constexpr Wind_Config_Id PORTAL_WIND = Wind_Config_Id::portal_spawn;

// `v` turned by `angle` about the unit `axis`.
glm::vec3 Rotate_About(glm::vec3 v, glm::vec3 axis, float angle) {
    // Rodrigues' rotation, so `axis` must be unit length. Example: v=(0,0,1), axis=(1,0,0),
    // angle=π/2 gives c=0, s=1, cross=(0,-1,0) and dot=0, so the result is (0,-1,0).
    const float c = std::cos(angle), s = std::sin(angle);
    return v * c + glm::cross(axis, v) * s + axis * glm::dot(axis, v) * (1.0f - c);
}

// Only the pool's first record counts, so every query below sees one portal even if several exist.
// Null when the pool is empty; the handle is written only when `entity` is given.
const Component_Portal_Level_Exit* Find_Portal(const Game_Simulation& simulation, Entity_Handle* entity = nullptr) {
    const Component_Pool_Of<Component_Portal_Level_Exit>& portals =
        simulation.components.Get<Component_Portal_Level_Exit>();
    if (portals.Count() == 0) return nullptr;
    if (entity) *entity = portals.Handle_At(0);
    return &portals.Record_At(0);
}

// Null both when no configuration is loaded and for an invalid id, so each caller checks the
// result before using it.
const Portal_Level_Exit_Config* Config_Of(const Game_Simulation& simulation, Portal_Level_Exit_Config_Id id) {
    if (!simulation.configuration || !Is_Valid_Portal_Level_Exit_Config_Id(id)) return nullptr;
    return simulation.configuration->Get_Portal_Level_Exit_Config(id);
}

// Does nothing when the light entity has no light-behaviour component, so a missing light never
// stops the state machine.
void Fade_Light(Game_Simulation& simulation, Entity_Handle light, float intensity) {
    if (Component_Prop_Light_Behaviour* behaviour =
            simulation.components.Get<Component_Prop_Light_Behaviour>().Find_Component(light))
        behaviour->intensity.Retarget(intensity, LIGHT_FADE_TIME);
}

// The two lights turn opposite ways; with particles the centre glows too.
void Rotate_Portal_Lights(Game_Simulation& simulation, const Component_Portal_Level_Exit& portal,
                          const Portal_Level_Exit_Config& config, glm::vec3 centre, float dt, bool particles) {
    // Light a turns by -turn and light b by +turn each update, with both angles wrapped so they
    // stay bounded.
    const float turn = portal_level_exit__light_rotation_speed * dt;
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    if (Component_Position* a = positions.Find_Component(portal.light_a)) a->rotation = Wrap_To_Two_Pi(a->rotation - turn);
    if (Component_Position* b = positions.Find_Component(portal.light_b)) b->rotation = Wrap_To_Two_Pi(b->rotation + turn);
    // The closing state passes false, so the lights keep turning but the centre stops emitting.
    if (!particles) return;
    // Called on each opening and open update, so two centre emitters are posted every such step.
    Spawn_Particle_Emitter(simulation, centre, config.center_pfx_a);
    Spawn_Particle_Emitter(simulation, centre, config.center_pfx_b);
}

// One mound of earth pushed up near the portal, and the quake's blow there.
void Raise_Mound(Game_Simulation& simulation, Random_Generator& random, glm::vec3 portal, float distance) {
    // Distance is uniform in [0.1, max(0.1, distance)], so a configured distance of 0.1 or less
    // always gives 0.1. The angle is uniform around the portal, and only x and y of the portal are
    // used.
    const float r = random.Range(MOUND_MIN_DISTANCE, std::max(MOUND_MIN_DISTANCE, distance));
    const float a = random.Range(0.0f, TWO_PI);
    const glm::vec2 point = glm::vec2(portal) + r * glm::vec2(std::cos(a), std::sin(a));
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    // Levels narrower than two cells on either axis skip the terrain change but still get the
    // damage area below.
    if (size.x >= 2 && size.y >= 2) {
        // Clamped to size-2 so the 2x2 update stays inside the level. With a 64-wide level, x=70.3
        // floors to 70 and clamps to 62.
        const glm::ivec2 cell(std::clamp(int32_t(std::floor(point.x)), 0, size.x - 2),
                              std::clamp(int32_t(std::floor(point.y)), 0, size.y - 2));
        const float height = Level_Manager::Get_Terrain_Height(simulation, float(cell.x) + 0.5f, float(cell.y) + 0.5f);
        // Only cells whose centre height is below about one height step are raised, so a mound
        // never lifts ground that already stands higher.
        if (height < tile_geometry__height_stepping * 1.01f) Level_Manager::Queue_Cell_Update_2x2(simulation, cell.x, cell.y);
    }
    // The quake's blow lands at the unclamped point with no owner and a fixed (1,0) direction.
    Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none, Damage_Action_Config_Id::earthquake_damage, point,
                      glm::vec2(1.0f, 0.0f));
}

void Open_Portal(Game_Simulation& simulation, Component_Portal_Level_Exit& portal,
                 const Portal_Level_Exit_Config& config, glm::vec3 ground, glm::vec3 centre) {
    // Posts two rings of PORTAL_MARKER_GROUP_SIZE chunks at the ground point and keeps their
    // handles in `markers`; Place_Portal_Chunks later moves them and skips any that have no
    // position or sprite yet.
    for (int32_t ring = 0; ring < 2; ++ring)
        for (int32_t j = 0; j < PORTAL_MARKER_GROUP_SIZE; ++j) {
            Spawn_Request request;
            request.type = Entity_Type::et_portal_chunk;
            request.position = ground;
            portal.markers[ring][j] = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        }
    // Marker stones are evenly spaced on a circle around the ground point; with 8 stones, i=2 sits
    // at π/2. Their handles are not kept, and each light column goes where Place_On_Terrain put
    // the request.
    if (config.spawn_marker_stones && simulation.level_manager) {
        const int32_t count = portal_level_exit__portal_marker_count;
        for (int32_t i = 0; i < count; ++i) {
            const float angle = float(i) / float(count) * TWO_PI;
            const glm::vec2 point =
                glm::vec2(ground) + portal_level_exit__portal_marker_radius * glm::vec2(std::cos(angle), std::sin(angle));
            Spawn_Request request;
            request.type = Entity_Type::et_portal_marker;
            request.Place_On_Terrain(simulation.level_manager->terrain_cells, point);
            simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
            Spawn_Light_Column(simulation, request.position, config.ground_marker_spawn_fx);
        }
    }
    // Both lights fade up to full over LIGHT_FADE_TIME.
    Fade_Light(simulation, portal.light_a, 1.0f);
    Fade_Light(simulation, portal.light_b, 1.0f);
    Queue_Sound(simulation, int32_t(Assets::Asset_Id::audio_portal_open_normal_sfx), 1.0f);
    Spawn_Particle_Emitter(simulation, centre, config.opening_pfx);
    Spawn_Light_Column(simulation, centre, config.opening_center_column_fx);
    Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_thud);
    Spawn_Swipe_Animation(simulation, ground, config.opening_swipe, 0.0f, 0, ENTITY_NONE);
}

}  // namespace

// Seeded from the generated level's seed, or 0 without one, so mound placement repeats for the
// same level seed.
Portal_Level_Exit_Processor::Portal_Level_Exit_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_),
      random(owner_->parameters && owner_->parameters->generated_level
                 ? uint32_t(owner_->parameters->generated_level->seed)
                 : 0u) {}

void Portal_Level_Exit_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // Scaled time, so time control slows or speeds the portal together with the rest of the
    // simulation.
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Portal_Level_Exit>& portals = simulation.components.Get<Component_Portal_Level_Exit>();
    // Every record is stepped, though the free queries below only read the first.
    for (uint32_t i = 0; i < portals.Count(); ++i)
        Update_Portal_Level_Exit(portals.Handle_At(i), portals.Record_At(i), dt);
}

void Portal_Level_Exit_Processor::Place_Portal_Chunks(Component_Portal_Level_Exit& portal, glm::vec3 centre, float f,
                                                      float dt) {
    Game_Simulation& simulation = *owner;
    // `f` is the opened fraction in 0..1. Chunk distance grows linearly with it, while their scale
    // comes from remapping `f` over 0.5..1 onto 0..1, clamped.
    const float distance = f * portal_level_exit__chunks__distance;
    const float scale = Remap_Clamped(f, 0.5f, 1.0f, 0.0f, 1.0f);
    // Null when the camera slot holds no Camera_Processor; each sprite then keeps the fixed
    // HALF_PI rotation.
    const Camera_Processor* camera = dynamic_cast<const Camera_Processor*>(simulation.Processor(SIM_PROCESSOR_CAMERA));
    const glm::vec3 axes[2] = {portal_level_exit__chunks__axis_a, portal_level_exit__chunks__axis_b};
    const float speeds[2] = {portal_level_exit__chunks__anim_speed_a, portal_level_exit__chunks__anim_speed_b};
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Sprite>& sprites = simulation.components.Get<Component_Sprite>();
    for (int32_t ring = 0; ring < 2; ++ring) {
        const float length = glm::length(axes[ring]);
        // A near-zero configured axis falls back to straight up instead of dividing by zero.
        const glm::vec3 axis = length > 1e-6f ? axes[ring] / length : glm::vec3(0.0f, 0.0f, 1.0f);
        // chunk_angle grows by dt, so `speeds` act as radians per second. The `+ ring` term puts
        // ring 1 a radian ahead so the two rings do not line up.
        const float base = Wrap_To_Two_Pi(speeds[ring] * portal.chunk_angle + float(ring));
        for (int32_t j = 0; j < PORTAL_MARKER_GROUP_SIZE; ++j) {
            const Entity_Handle chunk = portal.markers[ring][j];
            // Chunks are evenly spaced on the ring; with a group of 6, j=1 adds π/3.
            const float angle = base + float(j) * TWO_PI / float(PORTAL_MARKER_GROUP_SIZE);
            // Turning the up vector about the ring's axis keeps the offset unit length, so each
            // chunk sits exactly `distance` from the centre.
            const glm::vec3 offset = Rotate_About(glm::vec3(0.0f, 0.0f, 1.0f), axis, angle);
            if (Component_Position* place = positions.Find_Component(chunk)) place->position = centre + distance * offset;
            Component_Sprite* sprite = sprites.Find_Component(chunk);
            if (!sprite) continue;
            // The same scale feeds both the horizontal scale and value_c, so they grow and shrink
            // together with `f`.
            sprite->horizontal_scale = scale;
            sprite->value_c = scale;
            float rotation = HALF_PI;
            if (camera && glm::length(offset) >= 0.01f) {
                // w=0 projects the offset as a direction, ignoring translation. The sprite is then
                // rotated to follow the ring's on-screen tangent; when the offset points nearly
                // along the view, the projection is too short and HALF_PI is kept.
                const glm::vec4 projected = camera->Get_View().view_projection * glm::vec4(offset, 0.0f);
                if (std::hypot(projected.x, projected.y) >= 0.01f) rotation = HALF_PI + std::atan2(projected.y, projected.x);
            }
            sprite->rotation = rotation;
        }
    }
    // Advanced after placing, so the rings keep spinning through the opening, open and closing
    // states.
    portal.chunk_angle += dt;
}

void Portal_Level_Exit_Processor::Update_Portal_Level_Exit(Entity_Handle entity, Component_Portal_Level_Exit& portal,
                                                           float dt) {
    Game_Simulation& simulation = *owner;
    const Portal_Level_Exit_Config* config = Config_Of(simulation, portal.config);
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    // Without a config or a position the portal is frozen: no state change and no timer advance.
    if (!config || !position) return;
    const glm::vec3 ground = position->position;
    // `centre` is the raised point where the effects, chunks and emitters go; `ground` is where
    // the marker stones and the swipe go.
    const glm::vec3 centre = ground + glm::vec3(0.0f, 0.0f, config->spawn_z);
    Component_Looping_Sound* loop = simulation.components.Get<Component_Looping_Sound>().Find_Component(entity);
    // The portal hums only once it stands open.
    if (loop && portal.state < PORTAL_EXIT_OPEN) loop->volume = 0.0f;

    switch (portal.state) {
    // Runs on a single update: it starts the atmosphere change, then moves straight to the
    // earthquake. Without a level-look processor the look is left alone, but the state still
    // advances.
    case PORTAL_EXIT_START:
        if (Level_Look_Processor* look = Find_Level_Look(simulation)) {
            // A portal that names no lighting or background keeps the level's own.
            if (config->ambient_light_cfg != Ambient_Lighting_Config_Id::NONE)
                look->Set_Lighting(int32_t(config->ambient_light_cfg), config->atmosphere_change_time);
            look->Set_Wind(int32_t(PORTAL_WIND), config->atmosphere_change_time);
            if (config->background_cfg != Background_Rendering_Config_Id::NONE)
                look->Set_Background(int32_t(config->background_cfg), config->atmosphere_change_time);
        }
        portal.state = PORTAL_EXIT_EARTHQUAKE;
        portal.timer = 0.0f;
        break;
    case PORTAL_EXIT_EARTHQUAKE:
        // One mound per interval, not one every step once the first is due.
        if (config->clear_surrounding_area) {
            const float interval = portal_level_exit__earthquake__mound_rise_interval;
            portal.mound_timer += dt;
            // Both timers must pass the interval, so the first mound comes no earlier than one
            // interval into the quake. mound_timer resets to zero instead of subtracting, so the
            // overshoot is dropped and the spacing is at least one interval.
            if (portal.earthquake_timer > interval && portal.mound_timer > interval) {
                portal.mound_timer = 0.0f;
                Raise_Mound(simulation, random, ground, config->clear_raise_distance);
            }
        }
        // `timer` was zeroed on entering the earthquake, so the delay counts from the quake's
        // start. Open_Portal runs once because the state changes in the same update.
        if (portal.timer > config->portal_open_delay_time) {
            Open_Portal(simulation, portal, *config, ground, centre);
            portal.state = PORTAL_EXIT_OPENING;
            portal.timer = 0.0f;
        }
        break;
    case PORTAL_EXIT_OPENING: {
        // The timer is added after the switch, so the first opening update has f=0. With a 2 s
        // opening time, timer 0.5 gives f=0.25 and chunks at a quarter of their distance.
        const float f = std::clamp(portal.timer / portal_level_exit__chunks__opening_time, 0.0f, 1.0f);
        Place_Portal_Chunks(portal, centre, f, dt);
        Rotate_Portal_Lights(simulation, portal, *config, centre, dt, true);
        // Zeroing the timer lets the open state's hum fade in from silence.
        if (f >= 1.0f) {
            portal.state = PORTAL_EXIT_OPEN;
            portal.timer = 0.0f;
        }
        break;
    }
    case PORTAL_EXIT_OPEN:
        Place_Portal_Chunks(portal, centre, 1.0f, dt);
        Rotate_Portal_Lights(simulation, portal, *config, centre, dt, true);
        // The hum rises at half per second: 1 s open gives 0.5, and full volume is reached at 2 s.
        if (loop) loop->volume = std::clamp(portal.timer * 0.5f, 0.0f, 1.0f);
        // `complete` is read here only in the open state. Its effects run once, because the state
        // leaves open in the same update.
        if (portal.complete) {
            Spawn_Particle_Emitter(simulation, centre, config->complete_pfx);
            Spawn_Light_Column(simulation, centre, config->complete_light_column_fx);
            Fade_Light(simulation, portal.light_a, 0.0f);
            Fade_Light(simulation, portal.light_b, 0.0f);
            portal.state = PORTAL_EXIT_CLOSING;
            portal.timer = 0.0f;
        }
        break;
    case PORTAL_EXIT_CLOSING: {
        // Runs `f` from 1 down to 0 over half a second; timer 0.25 gives f=0.5, halfway in and
        // half size.
        const float f = 1.0f - std::clamp(portal.timer / PORTAL_CLOSE_TIME, 0.0f, 1.0f);
        Place_Portal_Chunks(portal, centre, f, dt);
        Rotate_Portal_Lights(simulation, portal, *config, centre, dt, false);
        // The status keeps the event as a flag: posting it again changes nothing.
        if (portal.timer > portal_level_exit__exit_final_state_time && simulation.Processor(SIM_PROCESSOR_GAME_STATUS))
            simulation.Status().Post_Event(GAME_EVENT_LEVEL_FINISHED);
        break;
    }
    default: break;
    }
    // Counted only in the earthquake state, including the update that enters it from start, and no
    // longer once the portal opens.
    if (portal.state == PORTAL_EXIT_EARTHQUAKE) portal.earthquake_timer += dt;
    // Seconds in the current state. It is added after the switch, so a state sees 0 on its first
    // update and dt on the next.
    portal.timer += dt;
    // Total seconds of updates; this is what Get_Portal_Level_Exit_Age returns.
    portal.age += dt;
}

std::unique_ptr<Game_Processor> Create_Portal_Level_Exit_Processor(Game_Simulation& simulation) {
    return std::make_unique<Portal_Level_Exit_Processor>(&simulation);
}

bool Portal_Level_Exit_Exists(const Game_Simulation& simulation) { return Find_Portal(simulation) != nullptr; }

// Only the open state counts: opening and closing portals report closed.
bool Is_Portal_Level_Exit_Open(const Game_Simulation& simulation) {
    const Component_Portal_Level_Exit* portal = Find_Portal(simulation);
    return portal && portal->state == PORTAL_EXIT_OPEN;
}

// Returns the raised centre, like the effects use, or the bare ground point without a config.
// Returns the origin when there is no portal or it has no position.
glm::vec3 Get_Portal_Level_Exit_Position(const Game_Simulation& simulation) {
    Entity_Handle entity = ENTITY_NONE;
    const Component_Portal_Level_Exit* portal = Find_Portal(simulation, &entity);
    if (!portal) return glm::vec3(0.0f);
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!position) return glm::vec3(0.0f);
    const Portal_Level_Exit_Config* config = Config_Of(simulation, portal->config);
    return position->position + glm::vec3(0.0f, 0.0f, config ? config->spawn_z : 0.0f);
}

const Portal_Level_Exit_Config* Get_Portal_Level_Exit_Config(const Game_Simulation& simulation) {
    const Component_Portal_Level_Exit* portal = Find_Portal(simulation);
    return portal ? Config_Of(simulation, portal->config) : nullptr;
}

float Get_Portal_Level_Exit_Age(const Game_Simulation& simulation) {
    const Component_Portal_Level_Exit* portal = Find_Portal(simulation);
    return portal ? portal->age : 0.0f;
}

// Flags only the first record; nothing happens without a portal. The state machine reads the flag
// only in the open state.
void Set_Portal_Level_Exit_Complete(Game_Simulation& simulation) {
    Component_Pool_Of<Component_Portal_Level_Exit>& portals = simulation.components.Get<Component_Portal_Level_Exit>();
    if (portals.Count() > 0) portals.Record_At(0).complete = 1;
}

// ---- The hub's portals

namespace {

// Light look meaning "none": Set_Quest_Portal_Light fades the light to zero for it.
constexpr int32_t LOOK_NONE = -1;
constexpr float LIGHT_LOOK_BLEND_TIME = 0.33f;
constexpr float LIGHT_LOOK_INSTANT_TIME = 0.2f;  // changes this early in a state show at once
// Passed as the first argument of Set_Animation_On_Track.
constexpr int32_t ANIMATION_ACTIVE = 0;
constexpr int32_t ANIMATION_SILENT = 1;

using Seq = Level_Sequence_Config_Id;

Game_Status* Status_Of(const Game_Simulation& simulation) {
    // Null when the game-status processor slot is empty; each caller below checks before posting
    // events or reading progress.
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? &simulation.Status() : nullptr;
}

template <typename Record>
Record* Find(Game_Simulation& simulation, Entity_Handle entity) {
    // Checks the none handle and entity validity before the pool lookup, so a stale handle yields
    // null instead of another entity's record.
    if (Entity_Is_None(entity) || !simulation.entities->Is_Valid(entity)) return nullptr;
    return simulation.components.Get<Record>().Find_Component(entity);
}

// False when the entity has no hit-flag component.
bool Was_Hit(Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Hit_Flag* flag = Find<Component_Hit_Flag>(simulation, entity);
    return flag && flag->hit;
}

// Falls back to the origin for a missing or invalid entity.
glm::vec3 Position_Of(Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Position* place = Find<Component_Position>(simulation, entity);
    return place ? place->position : glm::vec3(0.0f);
}

const Level_Sequence_Config* Quest_Config(const Game_Simulation& simulation, int32_t quest) {
    if (!simulation.configuration || !Is_Valid_Level_Sequence_Config_Id(Seq(quest))) return nullptr;
    return simulation.configuration->Get_Level_Sequence_Config(Seq(quest));
}

const char* Quest_Name(const Game_Simulation& simulation, int32_t quest) {
    const Level_Sequence_Config* config = Quest_Config(simulation, quest);
    // Empty text when the quest has no config, so balloons still get a valid string.
    return config ? L10n_Get_String(int32_t(config->display_name)) : "";
}

// Appends `text` to `out` (filled up to `used`), cutting what does not fit.
void Append(char* out, int32_t capacity, int32_t& used, const char* text) {
    if (!text) return;
    while (*text && used < capacity - 1) out[used++] = *text++;
    out[used] = '\0';
}

void Show_Balloon(Game_Simulation& simulation, Entity_Handle& balloon, int32_t style, glm::vec3 position,
                  const char* text) {
    // The handle is passed in and out; writing it back keeps the component holding the balloon
    // entity the update created or kept.
    Speech_Balloon_Handle handle{balloon, Speech_Balloon_Style_Config_Id(style)};
    Update_Proximity_Speech_Balloon(simulation, handle, position, buildings__quest_portal__speech_bubble_z_offset, text);
    balloon = handle.balloon;
}

void Enter_Quest(Game_Simulation& simulation, glm::vec3 position, int32_t kind, int32_t quest) {
    // The sound plays even without a status processor; the transition request needs one and gets
    // only the 2D position.
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_generic_magic_activate_sfx), position, 1.0f);
    if (Game_Status* status = Status_Of(simulation)) status->Request_Level_Transition(kind, quest, glm::vec2(position));
}

void Set_Highlight(Game_Simulation& simulation, Entity_Handle entity, bool on) {
    if (Component_Sprite_Tint* tint = Find<Component_Sprite_Tint>(simulation, entity)) tint->highlight = on ? 1 : 0;
}

void Set_Sprite(Game_Simulation& simulation, Entity_Handle entity, Sprite_Assets::Sprite_Id id) {
    if (Component_Sprite* sprite = Find<Component_Sprite>(simulation, entity)) sprite->sprite_id = uint16_t(id);
}

}  // namespace

void Format_With_Argument(const char* format, const char* argument, char* out, int32_t capacity) {
    // Null output or non-positive capacity writes nothing, and a null format yields an empty
    // string.
    if (!out || capacity <= 0) return;
    int32_t used = 0;
    out[0] = '\0';
    bool replaced = false;
    for (const char* c = format ? format : ""; *c && used < capacity - 1; ++c) {
        // Only the first "%s" is replaced; later ones are copied literally. The extra ++c together
        // with the loop's own skips both characters. Example: "Reward %s!" with "50" gives "Reward
        // 50!". A null argument just removes the "%s".
        if (!replaced && c[0] == '%' && c[1] == 's') {
            Append(out, capacity, used, argument);
            replaced = true;
            ++c;
            continue;
        }
        out[used++] = *c;
        out[used] = '\0';
    }
}

// Builds the name line, then a reward line with the coin tag only while the quest is unfinished,
// then the prisoner line. Each piece is cut to fit QUEST_PORTAL_TEXT_CAPACITY.
void Format_Quest_Portal_Text(const char* name, bool completed, int32_t reward, int32_t saved, int32_t total,
                              char (&out)[QUEST_PORTAL_TEXT_CAPACITY]) {
    int32_t used = 0;
    out[0] = '\0';
    Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, name);
    Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, "\n");
    if (!completed) {
        Text_Tag_String coins;
        Text_Tag_Coin_Number(reward, coins);
        Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, L10n_Get_String(int32_t(L10n::id_quest_stone_reward)));
        Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, " ");
        Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, coins.C_Str());
        Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, "\n");
    }
    char count[32];
    // Saved 2 of 5 gives "2/5"; 32 characters hold any two 32-bit numbers with the slash.
    std::snprintf(count, sizeof count, "%d/%d", int(saved), int(total));
    Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, L10n_Get_String(int32_t(L10n::id_quest_stone_prisoners)));
    Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, " ");
    Append(out, QUEST_PORTAL_TEXT_CAPACITY, used, count);
}

Quest_Portal_Processor::Quest_Portal_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

std::unique_ptr<Game_Processor> Create_Quest_Portal_Processor(Game_Simulation& simulation) {
    return std::make_unique<Quest_Portal_Processor>(&simulation);
}

void Quest_Portal_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Quest_Portal_Marker>& portals =
        simulation.components.Get<Component_Quest_Portal_Marker>();
    // Quest stones go first and are the only ones using dt. The weaponsmith, master and final-boss
    // portals have no timers and are re-evaluated from progress each update.
    for (uint32_t i = 0; i < portals.Count(); ++i) Update_Quest_Portal(portals.Handle_At(i), portals.Record_At(i), dt);
    Update_Weaponsmith_Portals();
    Update_Master_Quest_Portals();
    Update_Final_Boss_Portal();
}

void Quest_Portal_Processor::Set_Quest_Portal_State(Entity_Handle entity, Component_Quest_Portal_Marker& portal,
                                                    int32_t state) {
    Game_Simulation& simulation = *owner;
    portal.state = state;
    // Zeroing the timer makes Set_Quest_Portal_Light snap the next look instead of blending,
    // because the new state is still inside LIGHT_LOOK_INSTANT_TIME.
    portal.timer = 0.0f;
    // Stays silent when there is no status or configuration; otherwise it is silent when the quest
    // is locked or all its prisoners are saved.
    bool silent = true;
    if (const Game_Status* status = Status_Of(simulation); status && simulation.configuration) {
        const Sequence_Status_Summary quest =
            Get_Sequence_Prisoner_Status(*simulation.configuration, status->persistent, Seq(portal.quest));
        silent = !quest.unlocked || quest.prisoners_saved >= quest.prisoner_levels;
    }
    if (Component_Spine_Instance* spine = Find<Component_Spine_Instance>(simulation, entity); spine && spine->instance)
        spine->instance->Set_Animation_On_Track(silent ? ANIMATION_SILENT : ANIMATION_ACTIVE, true, 0, &random);
    // The text changes with the state: the hero sees the new one next time it opens.
    Speech_Balloon_Handle handle{portal.balloon, Speech_Balloon_Style_Config_Id(portal.balloon_style)};
    handle.Close(simulation);
    portal.balloon = handle.balloon;
}

void Quest_Portal_Processor::Set_Quest_Portal_Light(Component_Quest_Portal_Marker& portal, int32_t look) {
    // Repeating the same look is a no-op, so the per-update calls cost nothing. The look is
    // recorded even when the light entity is missing.
    if (look == portal.light_look) return;
    Game_Simulation& simulation = *owner;
    portal.light_look = look;
    Component_Prop_Light_Behaviour* light = Find<Component_Prop_Light_Behaviour>(simulation, portal.light);
    if (!light) return;
    // A look set within 0.2 s of a state change shows at once; later changes blend over 0.33 s.
    const float duration = portal.timer < LIGHT_LOOK_INSTANT_TIME ? 0.0f : LIGHT_LOOK_BLEND_TIME;
    // None, an invalid id or no configuration all fade the light out instead of blending to a
    // config.
    if (look == LOOK_NONE || !Is_Valid_Prop_Light_Config_Id(Prop_Light_Config_Id(look)) || !simulation.configuration) {
        light->intensity.Retarget(0.0f, duration);
        return;
    }
    Prop_Light::Blend_To(*light, *simulation.configuration, Prop_Light_Config_Id(look), duration);
    light->intensity.Retarget(1.0f, duration);
}

void Quest_Portal_Processor::Update_Quest_Portal(Entity_Handle entity, Component_Quest_Portal_Marker& portal,
                                                float dt) {
    Game_Simulation& simulation = *owner;
    Game_Status* status = Status_Of(simulation);
    const glm::vec3 p = Position_Of(simulation, entity);
    Sequence_Status_Summary quest;
    if (status && simulation.configuration)
        quest = Get_Sequence_Prisoner_Status(*simulation.configuration, status->persistent, Seq(portal.quest));
    // Also true when both counts are 0, such as a quest with no prisoner levels; 3 saved of 3 is
    // true.
    const bool all_saved = quest.prisoners_saved >= quest.prisoner_levels;
    const Level_Sequence_Config* config = Quest_Config(simulation, portal.quest);
    char text[QUEST_PORTAL_TEXT_CAPACITY];

    switch (portal.state) {
    // Sorts the stone once by progress; afterwards it moves only through the transitions below.
    case QUEST_PORTAL_START:
        if (!quest.unlocked) Set_Quest_Portal_State(entity, portal, QUEST_PORTAL_LOCKED);
        else if (quest.completed && !quest.reward_given) Set_Quest_Portal_State(entity, portal, QUEST_PORTAL_REWARD_WAITING);
        else Set_Quest_Portal_State(entity, portal, QUEST_PORTAL_ACCESSIBLE);
        break;
    case QUEST_PORTAL_LOCKED:
        Set_Quest_Portal_Light(portal, LOOK_NONE);
        // The unlock effects run once, because the state leaves locked in the same update.
        if (quest.unlocked) {
            Spawn_Light_Column(simulation, p, Light_Column_Config_Id::quest_portal_unlocked);
            Spawn_Light_Effect(simulation, p, Light_Effect_Config_Id::quest_portal_unlocked);
            Set_Quest_Portal_State(entity, portal, QUEST_PORTAL_ACCESSIBLE);
        }
        break;
    // Look and particles rise with progress: whole world saved beats all prisoners saved, which
    // beats completed, which beats unfinished. The emitter and the balloon text are renewed each
    // update.
    case QUEST_PORTAL_ACCESSIBLE: {
        Prop_Light_Config_Id look = Prop_Light_Config_Id::quest_portal_accessible;
        Particle_Emission_Config_Id particle = Particle_Emission_Config_Id::quest_portal_accessible;
        if (quest.completed) {
            const World_Config_Id world = config ? config->world_config_id : World_Config_Id::NONE;
            if (simulation.configuration && status &&
                Are_All_Prisoners_Saved_In_World(*simulation.configuration, status->persistent, world)) {
                look = Prop_Light_Config_Id::quest_portal_completed_full_world;
                particle = Particle_Emission_Config_Id::quest_portal_completed_full_world;
                // Once per stone, however often it comes back to this state.
                if (!portal.world_column_shown) {
                    Spawn_Light_Column(simulation, p, Light_Column_Config_Id::quest_portal_world_complete);
                    portal.world_column_shown = 1;
                }
            } else if (all_saved) {
                look = Prop_Light_Config_Id::quest_portal_completed_full;
                particle = Particle_Emission_Config_Id::quest_portal_completed_full;
            } else {
                look = Prop_Light_Config_Id::quest_portal_completed;
                particle = Particle_Emission_Config_Id::quest_portal_completed;
            }
        }
        Set_Quest_Portal_Light(portal, int32_t(look));
        Spawn_Particle_Emitter(simulation, p, particle);
        Format_Quest_Portal_Text(Quest_Name(simulation, portal.quest), quest.completed,
                                 config ? config->completion_reward : 0, quest.prisoners_saved, quest.prisoner_levels,
                                 text);
        Show_Balloon(simulation, portal.balloon, portal.balloon_style, p, text);
        // Entering leaves the stone in the entered state, which the switch no longer updates.
        if (Was_Hit(simulation, entity)) {
            Enter_Quest(simulation, p, TRANSITION_SEQUENCE, portal.quest);
            Set_Quest_Portal_State(entity, portal, QUEST_PORTAL_ENTERED);
        }
        break;
    }
    case QUEST_PORTAL_REWARD_WAITING: {
        Set_Quest_Portal_Light(portal, int32_t(Prop_Light_Config_Id::quest_portal_completed_reward_waiting));
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_portal_completed_reward_waiting);
        Text_Tag_String coins;
        Text_Tag_Coin_Number(config ? config->completion_reward : 0, coins);
        // The collectable string gets the coin tag in place of its "%s"; it then follows the
        // completed line after a line break.
        char collect[QUEST_PORTAL_TEXT_CAPACITY];
        Format_With_Argument(L10n_Get_String(int32_t(L10n::id_quest_stone_collectable)), coins.C_Str(), collect,
                             QUEST_PORTAL_TEXT_CAPACITY);
        int32_t used = 0;
        text[0] = '\0';
        Append(text, QUEST_PORTAL_TEXT_CAPACITY, used, L10n_Get_String(int32_t(L10n::id_quest_stone_completed)));
        Append(text, QUEST_PORTAL_TEXT_CAPACITY, used, "\n");
        Append(text, QUEST_PORTAL_TEXT_CAPACITY, used, collect);
        Show_Balloon(simulation, portal.balloon, portal.balloon_style, p, text);
        // The hit plays the reward effects, spawns loot only when the quest has a config, and
        // posts the reward event with the quest id before moving on.
        if (Was_Hit(simulation, entity)) {
            Spawn_Lightning_Effect(simulation, p, Lightning_Effect_Config_Id::quest_portal_reward_given);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_portal_reward_given);
            Spawn_Light_Effect(simulation, p, Light_Effect_Config_Id::quest_portal_reward_given);
            Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::quest_complete);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_generic_magic_activate_sfx), p, 1.0f);
            if (config) Spawn_Quest_Reward_Loot(simulation, random, Seq(portal.quest));
            if (status) status->Post_Event(GAME_EVENT_QUEST_REWARD_GIVEN, portal.quest);
            Set_Quest_Portal_State(entity, portal, QUEST_PORTAL_REWARD_GIVEN);
        }
        break;
    }
    case QUEST_PORTAL_REWARD_GIVEN:
        Set_Quest_Portal_Light(portal, int32_t(Prop_Light_Config_Id::quest_portal_completed));
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_portal_completed);
        // Shows the plain completed look for the wait time, then returns to accessible, which may
        // pick a fuller look and snaps to it.
        if (portal.timer > buildings__quest_portal__reward_given_wait_time)
            Set_Quest_Portal_State(entity, portal, QUEST_PORTAL_ACCESSIBLE);
        break;
    default: break;  // entered: the level is on its way out
    }
    // A state changed in this update was zeroed above, so it starts its next update at dt.
    portal.timer += dt;
}

void Quest_Portal_Processor::Update_Weaponsmith_Portals() {
    Game_Simulation& simulation = *owner;
    const Game_Status* status = Status_Of(simulation);
    Component_Pool_Of<Component_Weaponsmith_Portal>& portals = simulation.components.Get<Component_Weaponsmith_Portal>();
    for (uint32_t i = 0; i < portals.Count(); ++i) {
        const Entity_Handle entity = portals.Handle_At(i);
        Component_Weaponsmith_Portal& portal = portals.Record_At(i);
        const Hero_Secondary_Weapon_Config_Id weapon = Weaponsmith_Sequence_To_Weapon(Seq(portal.quest));
        // Needs a status with stats, a weapon mapped from the quest, and ownership of it;
        // `unlocked` therefore also means `status` is non-null below.
        const bool unlocked = status && status->stats && weapon != Hero_Secondary_Weapon_Config_Id::NONE &&
                              Is_Secondary_Weapon_Owned(*status->stats, weapon);
        // Locked portals show the locked sprite without highlight and skip the light, balloon and
        // hit checks.
        if (!unlocked) {
            Set_Sprite(simulation, entity, Sprite_Assets::id_game_uniques_portal_quest_weaponsmith_locked);
            Set_Highlight(simulation, entity, false);
            continue;
        }
        const glm::vec3 p = Position_Of(simulation, entity);
        // The light config is set again on each update, but only when the light entity has a
        // Component_Light.
        if (Find<Component_Light>(simulation, portal.light))
            Component_Light::Set(simulation, portal.light, Prop_Light_Config_Id::quest_weaponsmith_available);
        Show_Balloon(simulation, portal.balloon, portal.balloon_style, p, Quest_Name(simulation, portal.quest));
        if (Is_Sequence_Completed(status->persistent, Seq(portal.quest))) {
            Set_Sprite(simulation, entity, Sprite_Assets::id_game_uniques_portal_quest_weaponsmith_complete);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_weaponsmith_complete);
        } else {
            Set_Sprite(simulation, entity, Sprite_Assets::id_game_uniques_portal_quest_weaponsmith_available);
        }
        Set_Highlight(simulation, entity, true);
        if (Was_Hit(simulation, entity)) Enter_Quest(simulation, p, TRANSITION_SEQUENCE, portal.quest);
    }
}

void Quest_Portal_Processor::Update_Master_Quest_Portals() {
    Game_Simulation& simulation = *owner;
    const Game_Status* status = Status_Of(simulation);
    // The master quests wait for the fourth boss to fall.
    if (!status || !Is_Boss_4_Completed(status->persistent)) return;
    Component_Pool_Of<Component_Master_Quest_Portal>& portals = simulation.components.Get<Component_Master_Quest_Portal>();
    for (uint32_t i = 0; i < portals.Count(); ++i) {
        const Entity_Handle entity = portals.Handle_At(i);
        Component_Master_Quest_Portal& portal = portals.Record_At(i);
        const glm::vec3 p = Position_Of(simulation, entity);
        const bool done = Is_Sequence_Completed(status->persistent, Seq(portal.quest));
        char text[QUEST_PORTAL_TEXT_CAPACITY];
        // The done text is given an empty argument, so its "%s" vanishes; the open text names the
        // quest.
        if (done)
            Format_With_Argument(L10n_Get_String(int32_t(L10n::id_quest_stone_master_done)), "", text,
                                 QUEST_PORTAL_TEXT_CAPACITY);
        else
            Format_With_Argument(L10n_Get_String(int32_t(L10n::id_quest_stone_master_open)),
                                 Quest_Name(simulation, portal.quest), text, QUEST_PORTAL_TEXT_CAPACITY);
        Show_Balloon(simulation, portal.balloon, portal.balloon_style, p, text);
        Set_Highlight(simulation, entity, true);
        // Checked once and used by both branches, so a portal without a light still shows its
        // balloon and particles.
        const bool light = Find<Component_Light>(simulation, portal.light) != nullptr;
        if (done) {
            if (light) Component_Light::Set(simulation, portal.light, Prop_Light_Config_Id::quest_master_done);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_master_done_a);
        } else {
            if (light) Component_Light::Set(simulation, portal.light, Prop_Light_Config_Id::quest_master_available);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_master_open_a);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_master_open_b);
        }
        if (Was_Hit(simulation, entity)) Enter_Quest(simulation, p, TRANSITION_SEQUENCE, portal.quest);
    }
}

void Quest_Portal_Processor::Update_Final_Boss_Portal() {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Final_Boss_Portal>& portals = simulation.components.Get<Component_Final_Boss_Portal>();
    // Every final-boss portal is always open, with no progress or status check here.
    for (uint32_t i = 0; i < portals.Count(); ++i) {
        const Entity_Handle entity = portals.Handle_At(i);
        Component_Final_Boss_Portal& portal = portals.Record_At(i);
        const glm::vec3 p = Position_Of(simulation, entity);
        Show_Balloon(simulation, portal.balloon, portal.balloon_style, p,
                     L10n_Get_String(int32_t(L10n::id_quest_stone_final_boss)));
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_final_boss_open_a);
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::quest_final_boss_open_b);
        // Quest 0 goes with the final-boss transition kind.
        if (Was_Hit(simulation, entity)) Enter_Quest(simulation, p, TRANSITION_FINAL_BOSS, 0);
    }
}
