#pragma once
// The records of the 161 component types, in type order (component_catalogue.h
// gives each its index and capacity). A record is plain unless it says otherwise:
// "lists" records hold Inner_Lists, "owns" records hold a move-only owner of a heap
// object (owned_objects.h).
//
// PLACEHOLDER records belong to subsystems not written yet: they fix only the
// record's size (in 32-bit words) or its outline, and are marked so. The subsystem
// that owns the type replaces the record with its real fields, keeping the kind.
#include "engine/core/fixed_array.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_buildings.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/dialogue.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/sim/entity_handle.h"
#include "game/sim/inner_list.h"
#include "game/sim/owned_objects.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cfloat>
#include <cstdint>
#include <memory>

class Game_Simulation;
class Spine_Skeleton_Instance;
struct Random_Generator;

#define HM_PLACEHOLDER_WORDS(n) uint32_t placeholder[n]

// ---- Core entity data (0 to 8)

struct Component_Position {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    float rotation = 0.0f;  // where the entity's kind uses one
};
// The entity's rigid body (physics_kinds.h: the kinds and shapes; the physics
// task: how the fields reach the body and come back).
struct Component_Physics_Body {
    glm::vec2 requested_velocity{0.0f, 0.0f};  // what gameplay wants the body to do
    float size = 0.5f;                         // circle radius or half side; 1 for polygon bodies
    uint8_t kind_and_shape = 0;                // low nibble the kind (Collider_Type), high nibble the shape
    glm::vec2 velocity{0.0f, 0.0f};            // the body's velocity after the last step
    glm::vec2 push{0.0f, 0.0f};                // push velocity or impulse; decays every step
};
struct Component_Physics_Polygons {  // owns
    Polygon_Array polygons;
};
// A circle or square that detects, or is detected by, other sensors by category
// (sensor_categories.h). The entities it detects this step lie in the sensor
// task's list, valid from the end of one sensor step to the start of the next:
// Sensor_Detected (sensor_processor.h) gives them.
struct Component_Sensor {
    uint32_t detected_first = 0;  // where this sensor's run starts in the task's list
    int32_t detected_count = 0;   // 0 when it detects nothing
    uint8_t shape = 0;            // 0 circle, 1 square (axis-aligned)
    uint8_t category = 30;        // interaction category 0 to 31; 30 (st_NONE) meets nothing
    uint8_t enabled = 1;
    float size = 0.5f;            // radius or half side, in cells
};
struct Component_Entity_Type {
    int32_t type = -1;  // the Entity_Type::Id of the spawn request
};
struct Component_Owner {
    int32_t owner = 0;  // Owner_Type
};
struct Component_Captain_Marker {
    uint8_t value = 0;
};
// One per enemy group that a wave of the level script sent, living as long as
// the group: the wave's id and the group's units still standing. The wave
// runner counts each wave's living units from these.
struct Component_Wave_Tally {
    int16_t wave_id = 0;
    int16_t unit_count = 0;
};
struct Component_Sprite {
    uint16_t sprite_id = 0xFFFF;
    uint8_t visible = 1;
    float value_a = 1.0f;
    float horizontal_scale = 1.0f;  // -1: mirrored
    float value_c = 1.0f;
    float rotation = 0.0f;  // radians, for sprites that turn
};

// ---- Sprites, animation, Spine, lights and shadows (9 to 23)

struct Component_Shield_Piece {
    uint16_t sprite_id = 0xFFFF;
    uint8_t flag = 0;
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float extra = 0.0f;
};
struct Component_Wind_Sway {
    float strength = 0.0f;
};
struct Component_Ground_Sprite {
    uint16_t sprite_id = 0xFFFF;
    uint8_t flag = 0;
    float values[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};  // colour, then a size
};
// A glowing ring on the ground: colour and alpha, radius, then the ring's
// thickness and its border fade factor.
struct Component_Splat_Circle {
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float radius = 0.0f;
    float widths[2] = {0.2f, 0.2f};
};
struct Component_Overlay_Sprite {
    uint16_t sprite_id = 0xFFFF;
    uint8_t flag = 0;
    float values[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};  // colour, then a size
};
// Type 14, Component_Animation_State_Machine: animation_state_machine.h.
struct Component_Spine_Instance {  // owns one share of the skeleton instance
    std::shared_ptr<Spine_Skeleton_Instance> instance;
    bool visible = true;  // an invisible instance still animates, but is not drawn
};
// What a skeleton unit's instance plays.
struct Component_Spine_Animation {
    int32_t current = -1;   // animation id last handed to the instance
    bool finished = false;  // the current one-shot has completed; stays until the animation changes
};
// Marks a skeleton entity without a state machine, whose instance plays
// whatever gameplay set on it.
struct Component_Spine_Free_Animation {
    uint8_t value = 0;
};
// A sprite unit's animation.
struct Component_Sprite_Animation {
    int32_t animation = -1;  // Sprite_List_Id
    int32_t frame = 0;       // within the animation
    float time = 0.0f;       // seconds into the frame
};
// A sprite animation looping on its own.
struct Component_Sprite_Frame_Loop {
    int32_t animation = -1;  // Sprite_List_Id
    int32_t frame = 0;
    float time = 0.0f;
    float duration_factor = 1.0f;  // 1 plays at the default rate, 2 at half of it
};
// A point light at the entity (entity_lights.h fills it from a prop-light
// configuration). A light sprite of 0xFFFF gives no light, a flare of -1 no flare.
struct Component_Light {
    uint16_t light_sprite_id = 0xFFFF;  // Sprite_Assets::Sprite_Id
    uint8_t cast_shadows = 0;
    uint8_t illuminate_sprites = 0;
    glm::vec3 colour{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    int32_t flare_sprite_id = -1;  // Sprite_Assets::Sprite_Id
    float flare_scale = 0.0f;

    // entity_lights.cpp. The record from a configuration, member by member.
    static void From_Config(const Prop_Light_Config& config, Component_Light& out);
    // The entity's light record from the configuration of `id`. An unknown id
    // or an entity without a light changes nothing (logged).
    static void Set(Game_Simulation& simulation, Entity_Handle entity, Prop_Light_Config_Id id);
    // Dark and without flare; colour and flare scale stay.
    static void Clear(Game_Simulation& simulation, Entity_Handle entity);
    // The entity's position at `position`, raised by the configuration's z
    // offset; its rotation stays.
    static void Place_Entity(Game_Simulation& simulation, glm::vec3 position, Prop_Light_Config_Id id,
                             Entity_Handle entity);
};
struct Component_Sprite_Tint {
    glm::vec3 colour{1.0f, 1.0f, 1.0f};
    uint8_t highlight = 0;
};
struct Component_Point_Light_Shadow {
    float size = -1.0f;  // -1: none
};
struct Component_Ambient_Shadow {
    int32_t shadow_id = 0;
    float scale = 1.0f;
};

// ---- Effects (24 to 40)

// Emits particles of one configuration each step, at the entity, around its direction.
struct Component_Particle_Emitter {
    int32_t config = -1;           // Particle_Emission_Config_Id
    int32_t sprite_override = -1;  // a sprite id drawn in place of the configuration's; -1 none
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length
    float age = 0.0f;                       // seconds
};
// Up to four emitters at one place; an expired one leaves the others in order.
struct Component_Particle_Emitter_Set {  // lists
    Inner_List<Component_Particle_Emitter, 4> emitters;
};
// A light that grows, glows and dies along its configuration's envelopes.
struct Component_Light_Effect {
    int32_t config = -1;  // Light_Effect_Config_Id
    float age = 0.0f;
    Entity_Handle follow = ENTITY_NONE;  // the entity it rides with
};
struct Component_Light_Column {
    int32_t config = -1;  // Light_Column_Config_Id
    float age = 0.0f;
};
// One bolt between two points. The processor jumps the current points around
// the base ones whenever it gives the bolt a new shape (a new seed).
struct Component_Lightning_Effect {
    Lightning_Effect_Config_Id config = Lightning_Effect_Config_Id::NONE;
    float lifetime = 0.0f;  // seconds, drawn from the configuration's range
    float age = 0.0f;
    uint8_t end_effects_fired = 0;
    glm::vec3 current_start{0.0f, 0.0f, 0.0f};
    glm::vec3 current_middle{0.0f, 0.0f, 0.0f};
    glm::vec3 current_end{0.0f, 0.0f, 0.0f};
    glm::vec3 base_start{0.0f, 0.0f, 0.0f};
    glm::vec3 base_middle{0.0f, 0.0f, 0.0f};
    glm::vec3 base_end{0.0f, 0.0f, 0.0f};
    uint32_t seed = 0;  // 0: not shaped yet
};
struct Component_Ambient_Lighting_Effect {
    int32_t config = -1;
    float elapsed = 0.0f;
};
// A pulsing marker where an attack will land, hidden while its delay runs.
struct Component_Impact_Warning {
    Impact_Warning_Effect_Config_Id config = Impact_Warning_Effect_Config_Id::NONE;
    float delay = 0.0f;   // seconds before it shows
    float radius = 0.0f;  // the attack's reach
    float age = 0.0f;
};
// A ring that fades quickly; its producer sets the ring's radius.
struct Component_Area_Warning {
    int32_t word = 0;  // the producer's own
    float age = 0.0f;
};
struct Component_Direction_Warning {
    Direction_Warning_Effect_Config_Id config = Direction_Warning_Effect_Config_Id::NONE;
    float delay = 0.0f;  // seconds before it shows
    float age = 0.0f;
};
// A ring of emitters growing out from the entity.
struct Component_Shockwave {
    Particle_Shockwave_Config_Id config = Particle_Shockwave_Config_Id::NONE;
    float elapsed = 0.0f;
    float emission_timer = 0.0f;  // the ring emits when this is at most 0
};
// An expanding glowing ring on the ground, maybe repeated, maybe riding an entity.
struct Component_Ground_Splat_Circle_Effect {
    Ground_Splat_Circle_Effect_Config_Id config = Ground_Splat_Circle_Effect_Config_Id::NONE;
    float radius_parameter = 0.0f;  // added to the radius, or its factor
    Entity_Handle follow = ENTITY_NONE;
    float age = 0.0f;  // also the pause between repeats
    int32_t repeats = 0;
    uint8_t waiting = 0;
};
// A sword swipe's arc around an entity, whose colour rises, holds and fades.
struct Component_Swipe_Animation {
    Swipe_Animation_Config_Id config = Swipe_Animation_Config_Id::NONE;
    uint8_t mirror = 0;
    Entity_Handle follow = ENTITY_NONE;
    float age = 0.0f;
    uint32_t frame = 0;  // of its sprite animation; starts at a random one
    float frame_timer = 0.0f;

    // effect_spawns.cpp. {id, mirror, follow, age 0, a random frame (one step
    // of the generator), timer 0}.
    void Init(Random_Generator& generator, Swipe_Animation_Config_Id id, uint8_t mirror_flag, Entity_Handle followed);
};
// A trail of up to 31 points in a ring of 32: head is where the next point
// goes; when it catches up with the tail, the oldest point is dropped.
enum { RIBBON_RING_SIZE = 32 };
struct Component_Ribbon {
    Ribbon_Config_Id config = Ribbon_Config_Id::NONE;
    glm::vec3 points[RIBBON_RING_SIZE] = {};
    int32_t tail = 0;
    int32_t head = 0;
    float fade = -1.0f;  // below 0 while the ribbon lives
};
// A thin trail behind a moving thing: its owner sets the point it reached.
struct Component_Tiny_Trail {
    int32_t config = -1;  // Tiny_Trail_Config_Id
    glm::vec3 previous{FLT_MAX, FLT_MAX, FLT_MAX};  // the pending point; x = FLT_MAX: none
};
// The same for owners that move several points a step (beams).
struct Component_Beam_Trail {  // lists
    int32_t config = -1;  // Tiny_Trail_Config_Id of the beam
    Inner_List<glm::vec3, 32> points;
};
// A butterfly circling its home point on three independent sine swings.
struct Component_Butterfly {
    glm::vec3 home{0.0f, 0.0f, 0.0f};      // z is the ground height there
    glm::vec3 offset_a{0.0f, 0.0f, 0.0f};  // at the bottom of each axis's swing
    glm::vec3 offset_b{0.0f, 0.0f, 0.0f};  // at the top
    glm::vec3 speeds{0.0f, 0.0f, 0.0f};    // radians per second
    glm::vec3 phases{0.0f, 0.0f, 0.0f};    // seconds within each axis's period
};
// What a dead unit leaves on the ground: it darkens, and once removal starts it
// fades and shrinks away.
struct Component_Corpse {
    float fade = 1.0f;    // 1 while it shows fully; down to 0 as it is removed
    float darken = 0.0f;  // ground-colour darkening
    float age = 0.0f;     // seconds since death
    float remove_timer = -999.0f;  // seconds of removal left; negative while not being removed
    float occluder_radius = 0.0f;  // the light occluder's radius at death
};

// ---- Bars, balloons, sounds, time and camera effects, terrain links, entity lists (41 to 53)

struct Component_Health_Bar {
    int32_t config = -1;
    uint8_t visible = 0;
};
// A second bar over an entity whose fill its owner sets directly (0 to 1).
struct Component_Value_Bar {
    int32_t config = -1;  // Health_Bar_Config_Id
    float fill = 0.0f;
};
struct Component_Boss_Bar {
    int32_t name = -1;  // L10n::Id
    uint8_t visible = 0;
};
struct Component_Speech_Balloon {  // owns the balloon's node subtree
    Speech_Balloon_Style_Config_Id style = Speech_Balloon_Style_Config_Id::NONE;
    Node_2D_Ref node;
    float appear_timer = 0.0f;
    float close_timer = -1.0f;    // below 0 while open; counts from 0 once closing
    float closing_scale = 0.0f;   // the scale when closing began
    float age = 0.0f;
    float lifetime = 0.0f;        // above 0: closes on its own at that age; else stays until closed
};
// Held by the one entity whose position the sounds are heard from.
struct Component_Audio_Listener {
    uint32_t value = 0;
};
struct Component_Looping_Sound {
    int32_t asset = -1;  // Assets::Asset_Id
    float volume = 0.0f;  // 0: silent
    float pitch = 1.0f;
};
struct Component_Time_Delay {
    Time_Delay_Config_Id config = Time_Delay_Config_Id::NONE;
    float elapsed = 0.0f;  // real seconds since the effect began
};
struct Component_Camera_Shake {
    int32_t config = -1;
    float elapsed = 0.0f;
    bool counted = false;  // the camera has counted it as started
};
// The cell an entity blocks for paths and walking (walls, rocks of one tile).
struct Component_Tile_Collider {
    int8_t x = 0;
    int8_t y = 0;
};
struct Component_Ground_Snap {
    int32_t config = 0;
    float height_offset = 0.0f;
};
struct Component_Hit_Flag {
    uint8_t hit = 0;
};
struct Component_Entity_List {  // lists
    int32_t owner = 0;
    Inner_List<Entity_Handle, 128> entities;
};
struct Component_Entity_List_Link {
    Entity_Handle list = ENTITY_NONE;
};

// ---- Unit groups, armies, per-unit state (54 to 65)

// A squad: its members and where each stands in the formation. Members are not
// children of the group: the group code drops dead ones itself.
enum { UNIT_GROUP_MEMBER_CAPACITY = 32, GROUP_TRACKER_CAPACITY = 64, GROUP_SENSOR_CARRIER_CAPACITY = 2 };
struct Unit_Group {  // lists
    int32_t config = -1;  // Group_Spawn_Config_Id
    Inner_List<Entity_Handle, UNIT_GROUP_MEMBER_CAPACITY> members;
    Inner_List<glm::vec2, UNIT_GROUP_MEMBER_CAPACITY> formation_points;
    Inner_List<glm::vec2, UNIT_GROUP_MEMBER_CAPACITY> formation_offsets;  // one per member, unrotated
    float formation_extent[2] = {FLT_MAX, FLT_MAX};  // none measured yet
    Entity_Handle tracker = ENTITY_NONE;
    glm::vec2 centre{0.0f, 0.0f};  // mean member position, every step
};
struct Unit_Group_Target {
    glm::vec2 target{0.0f, 0.0f};
};
// How a group picks its targets: the entities carrying its detector sensors,
// the target it chose and how many of its members may engage one target, and
// the target of each member slot (kept as long as the member list).
struct Unit_Group_Targeting {  // lists
    Inner_List<Entity_Handle, GROUP_SENSOR_CARRIER_CAPACITY> sensor_carriers;
    Entity_Handle target = ENTITY_NONE;
    int32_t max_per_target = -1;
    float max_distance = -1.0f;
    int32_t engaged = 0;
    float target_timer = 0.0f;
    Entity_Handle tracked_attacker = ENTITY_NONE;  // the group itself when it tracks its attackers
    Inner_List<Entity_Handle, UNIT_GROUP_MEMBER_CAPACITY> targets;  // per member slot; ENTITY_NONE: none
};
struct Unit_Group_Member {
    Entity_Handle group = ENTITY_NONE;
    int32_t slot = 0;
    uint8_t leader = 0;
};
struct Attacker_Tracking_Entry {
    Entity_Handle attacker = ENTITY_NONE;
    float time = 0.0f;
};
struct Unit_Group_Attacker_Tracking {  // lists
    Inner_List<Attacker_Tracking_Entry, 3> entries;
};
struct Component_Status_Byte {
    uint8_t flags = 0;
};
struct Group_Tracker_Entry {
    Entity_Handle group = ENTITY_NONE;
    Entity_Handle target = ENTITY_NONE;  // the enemy group this one goes after
    float timer = 0.0f;                  // seconds until the army picks its target again
    uint8_t flag = 0;                    // 1: the group re-issues its move this step
};
struct Group_Tracker {  // lists
    Inner_List<Group_Tracker_Entry, 64> groups;
};
struct Component_Enemy_Army_Tag {
    uint8_t value = 0;
};
struct Component_Hero_Army_Anchor {
    glm::vec2 anchor{0.0f, 0.0f};
    glm::vec2 direction{0.0f, 0.0f};
};
// A weapon in use: by a unit's AI, the hero's secondary weapon, a tower or a
// boss's weapon slot. The id byte holds a Weapon_Config_Id; 254 is the reset's
// "none", and a unit whose configuration names no weapon keeps 255 (the low byte
// of -1). Read it through Unit_Weapon_Config (unit_weapon.h), which treats both,
// and anything past the weapon table, as no weapon.
enum : uint8_t { UNIT_WEAPON_NONE = 254, UNIT_WEAPON_UNSET = 255 };
constexpr float UNIT_WEAPON_NO_TARGET = 999999.0f;
struct Unit_Weapon {
    uint8_t weapon_id = UNIT_WEAPON_NONE;
    uint8_t state = 0;
    uint8_t fired = 0;
    uint8_t burst = 0;
    float timer = 0.0f;
    float reload_time = 0.0f;
    glm::vec3 target_point{UNIT_WEAPON_NO_TARGET, UNIT_WEAPON_NO_TARGET, UNIT_WEAPON_NO_TARGET};
    Entity_Handle target = ENTITY_NONE;  // the impact warning of the current shot
    uint16_t shot_seed = 0;              // drawn when the shot starts; its landing spread
    uint8_t reset_marker = 255;  // 255 until the weapon is first armed; melee areas take it as their parameter
    uint8_t spare = 0;

    // unit_weapon.cpp. Arms the weapon with `id`: the id byte, the state bytes,
    // the timer and the trailing bytes cleared, the target point at the origin;
    // reload time and target stay.
    static void Init(Unit_Weapon& weapon, Weapon_Config_Id id);
    // game/gameplay/unit_weapon.cpp: one step aiming at `target_entity`; true
    // when a shot started in this step.
    bool Update(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle shooter,
                glm::vec3 shooter_position, glm::vec2 shooter_velocity, Entity_Handle target_entity);
};
// What every unit's AI starts from; the unit processors own it afterwards. The
// state is the lifecycle: 0 spawning, 1 active, 2 incapacitated, 3 falling dead,
// 4 dead.
struct Unit_AI_State {
    int32_t unit_config = -1;  // Unit_Config_Id
    int32_t state = 0;
    float timer = 0.0f;  // seconds in the state
    Unit_Weapon weapon;
    glm::vec2 home{0.0f, 0.0f};  // the position of the last step; the spawn point at first
    float facing_timer = 0.0f;   // seconds since the facing last changed
    uint8_t attack_action = 0;   // animation action played when a shot starts
    uint8_t ai_flag = 0;  // from the spawn request: the unit fades in as it starts

    // unit_records.cpp. A fresh unit: spawning, no weapon, no target point.
    static void Init(Unit_AI_State& record, int32_t unit_config, glm::vec2 position, bool spawn_fade);
};
struct Component_Unit_Flags {
    uint8_t flags = 0;  // 4: the unit leaves no death drop
};
// The throw a lethal hit gives a unit: its height above the ground and the
// vertical speed.
struct Component_Unit_Timers {
    float height = 0.0f;
    float vertical_velocity = 0.0f;
};

// ---- One AI record per unit kind (66 to 89). Each starts with the kind's state
// and the time in it; "child" links are children of the unit made at its birth.

struct Component_Unit_AI_Basic_Melee {
    int32_t state = 0;  // 0 seek, 1 strike
    float timer = 0.0f;
    Entity_Handle target = ENTITY_NONE;
};
struct Component_Unit_AI_Basic_Archer {
    int32_t state = 0;  // 0 aim, 1 shooting
    float timer = 0.0f;
    float shot_delay = 0.0f;  // seconds before the next shot may leave
};
// Captains strike a marker entity (their child) put where the victim stood.
struct Component_Unit_AI_Captain_Melee {
    int32_t state = 0;  // 0 seek, 1 wind-up, 2 strike
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
    glm::vec2 direction{0.0f, 0.0f};
    uint8_t swipe_shown = 0;
};
struct Component_Unit_AI_Captain_Melee_Turbo {
    int32_t state = 0;  // 0 seek, 1 summoning, 2 summon end, 3 strike
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
    glm::vec2 direction{0.0f, 0.0f};
    uint8_t swipe_shown = 0;
    uint8_t spare[3] = {0, 0, 0};
    float time_since_summon = 0.0f;
    float summon_health_ratio = 1.0f;  // health / full health at the last summon
    int32_t summons = 0;
};
struct Component_Unit_AI_Captain_Shooter {
    int32_t state = 0;  // 0 approach, 1 raise, 2 fire, 3 recover
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
    int32_t shots = 0;  // in this fire phase
};
struct Component_Unit_AI_Captain_Bomber {
    int32_t state = 0;  // as the shooter's
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
    int32_t shots = 0;
};
struct Component_Unit_AI_Ninja {
    int32_t state = 0;  // 0 stalk, 1 vanish, 2 reappear, 3 dash wind-up, 4 dash, 5 dash end
    float timer = 0.0f;
    Entity_Handle target = ENTITY_NONE;
    glm::vec2 teleport_point{-1.0f, -1.0f};
    uint8_t point_chosen = 0;
    glm::vec2 dash_direction{-1.0f, -1.0f};
    Entity_Handle dash_area = ENTITY_NONE;
    Entity_Handle dash_ribbon = ENTITY_NONE;
};
struct Component_Unit_AI_Witch {
    int32_t state = 0;  // 0 decide, 1 shooting, 2 teleport delay, 3 vanishing, 4 hidden, 5 appearing
    float timer = 0.0f;
    glm::vec2 teleport_point{-1.0f, -1.0f};
    uint8_t point_chosen = 0;
    uint8_t spare[3] = {0, 0, 0};
    int32_t shots = 0;  // in this cycle
    float teleport_health_ratio = 1.0f;  // health / full health at the last teleport
};
struct Component_Unit_AI_Bombshroom {
    int32_t state = 0;  // 0 approach, 1 fuse
    float timer = 0.0f;
    int32_t pulses = 0;
};
struct Component_Unit_AI_Rollerball {
    int32_t state = 0;  // 0 approach, 1 prepare, 2 roll, 3 roll end
    float timer = 0.0f;
    glm::vec2 direction{0.0f, 0.0f};
    Entity_Handle damage_area = ENTITY_NONE;
};
struct Component_Unit_AI_Bulletorama {
    int32_t state = 0;  // 0 decide, 1 firing
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
    float angle = 0.0f;  // radians; where the next volley starts
};
struct Component_Unit_AI_Robo_Electro {
    int32_t state = 0;  // 0 start, 1 move, 2 search, 3 shield
    float timer = 0.0f;
    float move_time = 0.0f;
    Entity_Handle shield_target = ENTITY_NONE;
    float lightning_timer = 0.0f;
};
struct Component_Unit_AI_Robo_Bomber {
    int32_t state = 0;  // 0 approach, 1 bombing
    float timer = 0.0f;
    float targeting_delay = 0.0f;
    glm::vec2 retreat{-1.0f, 0.0f};
};
struct Component_Unit_AI_Robo_Chaser {
    int32_t state = 0;  // 0 approach, 1 fuse
    float timer = 0.0f;
    uint8_t walking = 0;
    float phase_left = 0.0f;  // seconds of this stop or walk
    int32_t pulses = 0;
};
struct Component_Unit_AI_Escaper {
    int32_t state = 0;  // 0 asleep, 1 startled, 2 fleeing, 3 escaping
    float timer = 0.0f;
    Entity_Handle detector = ENTITY_NONE;  // carrier of the sensor that notices enemies
    glm::vec2 flee_point{0.0f, 0.0f};
};
struct Component_Unit_AI_Skellington_Dog {
    int32_t state = 0;  // 0 wait, 1 delay, 2 howl, 3 howl end, 4 hunt, 5 bite wind-up, 6 biting
    float timer = 0.0f;
    Entity_Handle target = ENTITY_NONE;
    float howl_left = 0.0f;
    float howl_delay = 0.0f;
};
struct Component_Unit_AI_Skellington_King {
    int32_t state = 0;  // 0 choose, 1 prepare, 2 attack
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
};
struct Component_Unit_AI_Skellington_Emperor {
    int32_t state = 0;  // 0 choose, 1 prepare, 2 beam
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
};
struct Component_Unit_AI_Skellington_Mage {
    int32_t state = 0;  // 0 decide, 1 move away, 2 cast, 3 recover
    float timer = 0.0f;
    Entity_Handle list = ENTITY_NONE;  // its summons; not a child, it outlives the mage
    int32_t next_group = 0;            // 0 or 1: which of its two groups it raises next
    float time_since_raise = 0.0f;
    glm::vec2 move_away{0.0f, 0.0f};
};
struct Component_Unit_AI_Berserker {
    uint8_t state = 0;
};
struct Component_Unit_AI_Soldier_Melee_Rage {
    float rage_timer = 0.0f;  // seconds left to live
};
struct Component_Unit_AI_Golem {
    int32_t state = 0;  // 0 awakening, 1 hunting, 2 smashing
    float timer = 0.0f;
    Entity_Handle marker = ENTITY_NONE;
};
// The environment's bear and sheep wander round their home point.
struct Component_Unit_AI_Animal_Melee {
    int32_t attack_state = 0;  // 0 roam, 1 attacking
    float attack_timer = 0.0f;
    int32_t wander_state = 0;  // 0 idle, 1 walking
    float wander_timer = 0.0f;
    glm::vec2 home{0.0f, 0.0f};
    glm::vec2 walk_target{0.0f, 0.0f};
    float idle_timer = 0.0f;  // how long this idle lasts
};
struct Component_Unit_AI_Animal_Idler {
    int32_t state = 0;  // 0 idle, 1 walking
    float timer = 0.0f;
    glm::vec2 home{0.0f, 0.0f};
    glm::vec2 walk_target{0.0f, 0.0f};
    float idle_timer = 0.0f;  // how long this idle lasts
};
using Env_Bear_State = Component_Unit_AI_Animal_Melee;
using Env_Sheep_State = Component_Unit_AI_Animal_Idler;

// ---- Bosses (90 to 100). The boss processors read these in field order.

struct Boss_Header {
    int32_t state = 0;
    float timer = 0.0f;
    int32_t stage = 1;
};
// What a boss says over a stage: up to 16 balloon lines the boss processor fills.
enum { BOSS_SHOUT_LINE_CAPACITY = 16 };
struct Boss_Shout_Line {
    const char* text = nullptr;  // a localised string, owned by the localisation data
    glm::vec3 offset{0.0f, 0.0f, 0.0f};  // from the speaker
    float lifetime = 0.0f;               // seconds the line shows
};
struct Boss_Shout_Sequence {
    int32_t style = -1;  // Speech_Balloon_Style_Config_Id
    Boss_Shout_Line lines[BOSS_SHOUT_LINE_CAPACITY];
    uint32_t count = 0;    // lines in use
    uint32_t current = 0;  // the line showing; count or more: finished
    float timer = 0.0f;    // seconds the current line has shown
    int32_t sound = -1;    // Assets::Asset_Id played with each line
    uint8_t posted = 0;    // the current line's balloon is up (a step of no time posts it once)
};
// A boss weapon and the entity its shots leave from.
struct Boss_Weapon_Slot {
    Unit_Weapon weapon;
    Entity_Handle muzzle = ENTITY_NONE;
};
// An entity the boss spawned and how long it has been about.
struct Boss_Timed_Handle {
    Entity_Handle entity = ENTITY_NONE;
    float timer = 999.0f;
};

// A support building a boss keeps at a named spot: the building, and the time
// since it went (999 at first, so the first one comes at once).
using Boss_Respawn_Slot = Boss_Timed_Handle;

struct Component_Boss_1_Skull {
    Boss_Header header;
    Entity_Handle companion = ENTITY_NONE;
    int32_t sub_state = 0;  // step of an escalation
    float sub_timer = 0.0f;
    Boss_Respawn_Slot spawners[4];
    Boss_Respawn_Slot spirits[2];
    float facing_timer = 0.0f;
    float lightning_timer = 0.0f;
    int32_t ring_counter = 0;
};
struct Component_Boss_1_Meteorite {
    int32_t state = 0;  // 0 arm, 1 warn, 2 fall
    float timer = 0.0f;
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    float spin = 0.0f;                   // radians per second
    Entity_Handle ribbon = ENTITY_NONE;  // lives on its own; the meteorite releases it at impact
    float ribbon_distance = 0.0f;
};
// A value easing in a straight line from `from` to `to` over `duration`
// seconds; a duration of 0 or less is there at once.
struct Boss_Blend {
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
};
// One of boss 2's tentacles: 24 part entities (not children of the boss) the
// boss lays along a computed pose every step, swinging and wobbling on values
// of its own. The boss drives it only through the requests below.
enum { BOSS_2_TENTACLE_COUNT = 5, BOSS_2_TENTACLE_PARTS = 24 };
struct Boss_2_Tentacle_Part {
    Entity_Handle entity = ENTITY_NONE;
    uint8_t hit = 0;  // this part has already struck in the current slam
};
struct Boss_2_Tentacle {
    Boss_2_Tentacle_Part parts[BOSS_2_TENTACLE_PARTS];  // 0 at the root, 23 the tip
    int32_t state = 0;  // 0 buried .. 11 dead
    float timer = 0.0f;
    uint32_t seed = 0;  // picks the idle curve and seeds the death curve
    Boss_Blend activity{1.0f, 1.0f, 0.0f, 0.0f};   // speed factor of the swing
    Boss_Blend swing;                              // amplitude factor of the swing
    float swing_speed = 0.0f;  // swing cycles per second at full activity
    float swing_phase = 0.0f;  // [0, 1)
    float wobble_amount = 0.0f;
    float wobble_period = 0.0f;  // parts per wobble wave
    float wobble_speed = 0.0f;   // wobble cycles per second
    float wobble_phase = 0.0f;   // [0, 1)
    uint8_t grow_request = 0;
    float grow_time = 0.0f;
    float first_stomp_wait = 0.0f;
    glm::vec2 stomp_wait_range{0.0f, 0.5f};
    int32_t stomp_repeats = 0;
    uint8_t stomp_request = 0;
    int32_t stomp_count = 0;
    float stomp_wait = 0.0f;
    uint8_t twister_request = 0;
    uint8_t twister_exit_request = 0;
    uint8_t death_request = 0;
    glm::vec3 stored_pose[BOSS_2_TENTACLE_PARTS] = {};  // the pose when the death began
};
struct Component_Boss_2 {
    Boss_Header header;
    int32_t attack_index = -1;  // in the current attack table
    Entity_Handle companion = ENTITY_NONE;
    Entity_Handle bombard_group = ENTITY_NONE;  // lists the live groups the cannon's shots let out
    int32_t bombard_count = 0;                  // shots asked for in this bombard
    float bombard_angle = 0.0f;                 // radians; where this bombard's circle starts
    Boss_2_Tentacle tentacles[BOSS_2_TENTACLE_COUNT];
    Boss_Blend master_rotation;   // the body's turning speed, radians per second
    Boss_Blend twister_damage;    // 0 walking, 1 twister: blends the two damage areas' radii
    Entity_Handle twister_damage_entities[2] = {ENTITY_NONE, ENTITY_NONE};  // units, environment
    Boss_Weapon_Slot cannon;      // its muzzle is the aim marker the shots go to
    Boss_Respawn_Slot spirits[6];
    uint8_t shot_requested = 0;  // the cannon was aimed in this step
};
// A spot where boss 3 keeps a generator: the generator, where it stands, and
// the stage (1 to 4) from which it is there.
struct Boss_3_Generator_Slot {
    Entity_Handle entity = ENTITY_NONE;
    float x = 0.0f;
    float y = 0.0f;
    int32_t number = 0;
};
enum { BOSS_3_GENERATOR_SLOTS = 32 };
// A wait on a boss's animation action: the trigger must be taken before the
// action can count as finished, and a machine that never plays it times out.
struct Boss_Action_Wait {
    uint8_t taken = 0;
    uint8_t timed_out_logged = 0;
};
struct Component_Boss_3 {
    Boss_Header header;
    Boss_Shout_Sequence shout;
    Boss_3_Generator_Slot generators[BOSS_3_GENERATOR_SLOTS];
    int32_t generator_count = 0;
    int32_t chosen = -1;  // slot under attack
    glm::vec3 chosen_position{0.0f, 0.0f, 0.0f};
    float choose_timer = 0.0f;  // since the generators were last respawned
    Unit_Weapon beam;
    Entity_Handle beam_target = ENTITY_NONE;  // the point the beam aims at
    Boss_Respawn_Slot spawners_a[2];
    Boss_Respawn_Slot spawners_b[2];
    Boss_Respawn_Slot spawners_c[2];
    Boss_Respawn_Slot spirits_a[2];
    Boss_Respawn_Slot spirits_b[2];
    Boss_Respawn_Slot spirits_c[2];
    Entity_Handle companion = ENTITY_NONE;
    float death_effect_timer = 0.0f;
    uint8_t camera_held = 0;  // an intro holds the camera until it releases it
    Boss_Action_Wait action;
};
struct Component_Boss_4 {
    Boss_Header header;
    Boss_Shout_Sequence shout;
    Entity_Handle companion = ENTITY_NONE;
    uint8_t hittable = 0;       // it can die only while it can be hit
    uint8_t shield_active = 0;  // its shield generators respawn while set
    float shadow_lift = 10.0f;  // added to the height for the shadow: none before the drop
    int32_t boost_count = 0;    // boosts since the last beam attack
    float beam_sign = 1.0f;     // the beams' turning direction, flipped by every attack
    uint8_t death_line_shown = 0;
    glm::vec2 boost_direction{1.0f, 0.0f};
    Entity_Handle environment_clearer = ENTITY_NONE;  // always on
    Entity_Handle boost_damage = ENTITY_NONE;         // on only while boosting
    Boss_Weapon_Slot beams[2];                        // each beam aims at its emitter (the slot's muzzle)
    Boss_Respawn_Slot spirits[2];
    Boss_Respawn_Slot spawners[4];
    Boss_Respawn_Slot shields[2];
    uint8_t camera_held = 0;
    uint8_t shield_up = 0;  // the shield's state at the last step, for its break
    Boss_Action_Wait action;
};
// Boss 5 flies out of reach; generators the hero strikes near it zap it down.
// Its last form is an eye in the middle of the arena sweeping three beams.
struct Component_Boss_5 {
    Boss_Header header;
    Boss_Shout_Sequence shout;
    Entity_Handle companion = ENTITY_NONE;
    uint8_t spawners_active = 0;  // set by its first projectile attack; spawner slots refill only then
    uint8_t stun_request = 0;     // set by a generator; seen in the boss's next step, then cleared
    float missile_timer = 0.0f;   // since the last missile line
    int32_t missile_side = 0;     // 0 or 1: the axis the next line's missiles fan about
    Boss_Weapon_Slot beams[3];    // the eye's beams; each aims at its emitter (the muzzle)
    Entity_Handle collider = ENTITY_NONE;  // the eye's blocking body: group 12 until it lands, then 9
    float beam_angle = 0.0f;               // radians, the eye's beam turn
    Entity_Handle highlight = ENTITY_NONE;  // a light kept under the boss
    Boss_Respawn_Slot generators[4];
    Boss_Respawn_Slot spirits_s1[4];
    Boss_Respawn_Slot spawners_s1[2];
    Boss_Respawn_Slot spirits_s2[4];
    Boss_Respawn_Slot spawners_s2[4];
    Boss_Respawn_Slot spawners_s3[2];
    int32_t shape_steps = 0;  // steps spent levelling the arena in the current state
    Boss_Action_Wait action;
};
struct Component_Boss_5_Generator {
    int32_t state = 0;  // 0 idle, 1 stunning the boss, 2 exploding
    float timer = 0.0f;
    float pulse_timer = 0.0f;
    float lightning_timer = 0.0f;
};
struct Component_Boss_5_Shooter {
    int32_t state = 0;  // 0 falling, 1 waiting, 2 warning, 3 shooting, 4 dying
    float timer = 0.0f;
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    float beam_angle = 0.0f;
    Boss_Weapon_Slot weapon;  // the beam aims at the muzzle, one cell out along the beam angle
};
// Boss 6 hides behind a shell of 1024 pieces, each an entity of its own.
enum { BOSS_6_SHIELD_PIECES = 1024, BOSS_6_WEAPONS = 4 };
struct Boss_6_Shield_Piece {
    Entity_Handle entity = ENTITY_NONE;
    float angle = 0.0f;  // the piece's own turn in the shell, radians
};
// One of boss 6's four cross beams: the weapon aims at its emitter (the slot's
// muzzle), which stands one unit out along `direction`.
struct Boss_6_Weapon {
    Boss_Weapon_Slot slot;
    glm::vec2 direction{1.0f, 0.0f};
    uint8_t firing = 0;
};
struct Component_Boss_6 {
    Boss_Header header;
    Boss_Shout_Sequence shout;
    Entity_Handle companion = ENTITY_NONE;
    uint8_t death_line_shown = 0;
    uint8_t weapon_drop_active = 0;  // from the end of the intro until the death
    uint8_t camera_held = 0;         // an intro holds the camera until it releases it
    float ambient_pulse_timer = 0.0f;
    float splat_pulse_timer = 0.0f;
    float facing_timer = 0.0f;
    float hover_phase = 0.0f;   // 0 to 1
    float hover_base = 0.5f;    // the centre's height above the ground before the hover
    float hover_amount = 0.0f;  // the hover's height
    float weapon_drop_timer = 0.0f;
    float rotation_factor = 1.0f;  // +1 or -1, flipped each time the boss chooses an attack
    float shot_timer = 0.0f;
    float meteorite_timer = 0.0f;
    float beam_phase = 0.0f;
    float angles[3] = {0.0f, 0.0f, 0.0f};  // beam, bullets, third; radians in [0, 2 pi)
    int32_t shot_counter = 0;
    int32_t ring_counter = 0;
    Boss_Blend shield_blend;      // 0 the shield down, 1 up
    Boss_Blend escalation_blend;  // 0 to 1 while the boss escalates
    float shield_scale = 0.0f;    // the shell's drawn scale this step
    float shield_turn[3] = {0.0f, 0.0f, 0.0f};  // the shell's turn about x, y and z
    float sprite_turn = 0.0f;
    float pulse_timer = 0.0f;
    float damaged_timer = 999.0f;  // since the shield last took damage
    float shield_health_seen = -1.0f;
    Boss_6_Shield_Piece pieces[BOSS_6_SHIELD_PIECES];
    Entity_Handle shield_core = ENTITY_NONE;          // takes the hits; its health is the shield's
    Entity_Handle shield_damage_area = ENTITY_NONE;   // hurts on contact
    Boss_6_Weapon weapons[BOSS_6_WEAPONS];
};
struct Component_Boss_Sheep {
    Boss_Header header;
    Boss_Shout_Sequence shout;
    glm::vec3 jump_start{0.0f, 0.0f, 0.0f};
    glm::vec3 jump_target{0.0f, 0.0f, 0.0f};
    int32_t jumps_left = 0;
    float bullet_timer = 0.0f;
    float meteorite_timer = 0.0f;
    float music_pulse_timer = 999999.0f;  // held there while the pulse is off
    uint8_t death_line_shown = 0;
    uint8_t music_pulse_on = 0;
    uint8_t hittable = 0;
    uint8_t camera_held = 0;
    Boss_Action_Wait action;
    Boss_Respawn_Slot spirits[4];
    Entity_Handle companion = ENTITY_NONE;
};
struct Component_Boss_Director {
    int32_t state = 0;
    float timer = 0.0f;
    Boss_Shout_Sequence shout;
    float zap_timer = 0.0f;
    int32_t hit_line = 0;  // the next complaint, 0 to 4
    float death_effect_timer = 0.0f;
    uint8_t game_end_posted = 0;  // the game's end is asked for once
    uint8_t camera_held = 0;
};

// ---- Storytellers, meta-level objects, the hero (101 to 107)

// The running dialogue is held in the record itself: moving the record moves
// the conversation with it, and removing it ends the conversation.
struct Component_Storyteller {
    int32_t config = -1;  // Storyteller_Config_Id
    Entity_Handle light = ENTITY_NONE;  // the new-dialogue highlight; not a child
    float timer = 99.0f;  // seconds since the NPC last turned
    bool talking = false;  // `dialogue` is a conversation under way
    Dialogue dialogue;
    Entity_Handle balloon = ENTITY_NONE;
    int32_t balloon_style = -1;  // Speech_Balloon_Style_Config_Id
};
struct Star_System_Planet {
    Entity_Handle entity = ENTITY_NONE;
    float phase = 0.0f;
};
struct Component_Star_System {  // lists
    int32_t index = 0;
    Inner_List<Star_System_Planet, 8> planets;
};
struct Component_Cosmos_God {
    int32_t state = 0;
    float timer = 0.0f;
    int32_t entity_type = -1;
    Entity_Handle light = ENTITY_NONE;
    Entity_Handle handle = ENTITY_NONE;
    int32_t value = 11;
};
// The hero's state. Its children, by slot: 0 and 1 plain anchors, 2 and 3 the
// direction markers on the ground, 4 the overlay marker, 5 the splat circle,
// 6 the light; 7 the boost's damage area and 8 its ribbon while a boost runs;
// 9 and 10 are free.
enum { HERO_CHILD_SLOTS = 11, HERO_CHILDREN_AT_BIRTH = 7 };
enum {
    HERO_CHILD_ATTACK_POINT = 0,
    HERO_CHILD_MUZZLE_POINT = 1,
    HERO_CHILD_DIRECTION_1 = 2,
    HERO_CHILD_DIRECTION_2 = 3,
    HERO_CHILD_STATUS_RING = 5,
    HERO_CHILD_GLOW = 6,
    HERO_CHILD_BOOST_AREA = 7,
    HERO_CHILD_BOOST_RIBBON = 8,
};
// The last action the player pressed and the quick-attack hits of the combo
// running, so that presses in quick succession become the first, second and
// third hit and a late press starts over.
enum { COMBO_ENTRY_CAPACITY = 16 };
struct Combo_Buffer {
    int32_t entries[COMBO_ENTRY_CAPACITY] = {};  // the actions of the hits made
    int32_t count = 0;                           // hits of the current combo, 0 to 3
    int32_t pending = -1;                        // 0 quick attack, 1 weapon, 3 boost; -1 none
    float time_since_press = 1000.0f;            // seconds since the last recorded press
    uint8_t fire_held = 0;                       // the fire input is held this step
};
// The hero's rage: how long it still runs and its look while it runs.
struct Rage_State {
    uint8_t active = 0;
    uint8_t visible = 0;             // the rage look shows this step (off while the end blinks)
    float remaining = 0.0f;          // seconds; the bosses read it
    float fraction = 0.0f;           // remaining / rage time, for the HUD
    float previous_meter = 9999.0f;  // the rage meter at the previous step
    float light_time = 9999.0f;      // since the last rage light
    float lightning_time = 9999.0f;  // since the last rage lightning
};
struct Component_Hero {
    int32_t state = 0;  // Hero_State
    float state_time = 0.0f;
    Combo_Buffer combo;
    Rage_State rage;
    int32_t primary_weapon = -1;  // Hero_Primary_Weapon_Config_Id; set at level start
    glm::vec2 facing{1.0f, 0.0f};
    float boost_recharge_timer = 999.0f;  // seconds since the last boost began
    float footstep_time = 0.0f;
    float heartbeat_time = 0.0f;
    float control_amount = 0.0f;  // length of the last movement input
    float beam_time = 0.0f;       // since the last spirit-beam shot
    float portal_open_time = 0.0f;
    glm::vec3 portal_start{0.0f, 0.0f, 0.0f};
    Entity_Handle children[HERO_CHILD_SLOTS] = {ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE,
                                                ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE,
                                                ENTITY_NONE, ENTITY_NONE, ENTITY_NONE};
};
// The ball of death circling the hero: how long it has circled.
struct Component_Hero_Ball_Of_Death {
    Entity_Handle area = ENTITY_NONE;
    float orbit_time = 0.0f;  // seconds
};
// The hero's status light fades its colour and radius linearly from where they
// stood to a new target; with no duration left it is at its target.
struct Power_Up_Colour_Transition {
    glm::vec3 from{0.0f, 0.0f, 0.0f};
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    float duration = 0.0f;  // seconds
    float elapsed = 0.0f;
};
struct Power_Up_Radius_Transition {
    float from = 0.0f;
    float target = 0.0f;
    float duration = 0.0f;  // seconds
    float elapsed = 0.0f;
};
// The hero's timed power-up (one at a time), its status light and tint, and
// what it keeps alive at the hero's side.
struct Component_Hero_Power_Up {
    int32_t active = -1;  // Power_Up_Config_Id; -1 none
    float time = 0.0f;    // seconds since it became active
    glm::vec3 tint{1.0f, 1.0f, 1.0f};  // multiplied onto the hero's skeleton
    Power_Up_Colour_Transition light_colour;
    Power_Up_Radius_Transition light_radius_transition;
    float light_radius = 0.0f;
    uint8_t visible = 0;                    // the status light shows this step (off while it blinks)
    float light_angle = 0.0f;               // the light's rays turn
    float shield_swipe_time = 999999.0f;    // since the last shield swipe; 999999 without the shield
    Entity_Handle ball_of_death = ENTITY_NONE;
    Entity_Handle ghost_ally = ENTITY_NONE;  // the ghost berserker's group

    // No power-up, white tint, no transition under way.
    static void Init(Component_Hero_Power_Up& record) { record = Component_Hero_Power_Up(); }
};
// The picked-up gun: its weapon state, what is in the hand and what waits to be
// taken, and the gun pose the hero shows after a shot.
struct Component_Hero_Secondary_Weapon {
    Unit_Weapon weapon;
    int32_t bullets = 0;
    int32_t current = -1;  // Hero_Secondary_Weapon_Config_Id
    int32_t pending = -1;
    uint8_t weapon_out = 0;          // the gun pose is shown
    float time_since_shot = 1000.0f;  // 1000 once the pose is put away
};

// ---- Props, signs, meteorites, grass fire, prop lights, pick-ups (108 to 117)

struct Component_Prop {
    int32_t config = -1;  // Prop_Entity_Config_Id
};
struct Component_Sign {
    Entity_Handle balloon = ENTITY_NONE;
    int32_t style = -1;  // Speech_Balloon_Style_Config_Id
    int32_t text = -1;   // L10n::Id
};
// A unit group falling from the sky: it waits out its delay, warns where it
// will strike, flies in, lands, and walks its group to the hero. Its ribbon
// lives on an entity of its own, which is let go to fade when it lands.
struct Component_Meteorite {
    int32_t state = 0;  // Meteorite_State
    float timer = 0.0f;  // seconds in the state
    Group_Spawn_Config_Id group = Group_Spawn_Config_Id::NONE;
    glm::vec3 target{0.0f, 0.0f, 0.0f};  // the impact point
    float delay = 0.0f;  // seconds before the warning
    Entity_Handle warning = ENTITY_NONE;
    Entity_Handle spawned_group = ENTITY_NONE;
    float rotation_speed = 0.0f;  // radians per second of the sprite's spin
    float ribbon_distance = 0.0f;  // travelled up to the ribbon's last point
    Entity_Handle ribbon = ENTITY_NONE;
};
struct Component_Grass_Fire {
    int32_t generation = 0;  // 0 lit by an attack, one more for each spread
    float burn_time = 0.0f;
    float elapsed = 0.0f;
    float spread_delay = 0.0f;
    float spark_timer = 0.0f;
    float light_timer = 0.0f;
    float damage_timer = 0.0f;
};
// A value moving linearly from start to target over a duration; with no
// duration it is at its target.
struct Value_Transition {
    float start = 0.0f;
    float target = 0.0f;
    float duration = 0.0f;  // seconds
    float elapsed = 0.0f;

    float Value() const {
        return duration > 0.0f ? start + (elapsed / duration < 1.0f ? elapsed / duration : 1.0f) * (target - start)
                               : target;
    }
    // From where it is now towards `new_target`.
    void Retarget(float new_target, float new_duration) {
        start = Value();
        target = new_target;
        duration = new_duration;
        elapsed = 0.0f;
    }
};
// A prop light that turns, flickers, and blends its intensity and its whole
// configuration over time (prop_light.h).
struct Component_Prop_Light_Behaviour {
    Prop_Light_Config start;  // the configuration a blend starts from
    Prop_Light_Config_Id target = Prop_Light_Config_Id::NONE;
    float blend_duration = 0.0f;  // seconds; 0: the target configuration itself
    float blend_elapsed = 0.0f;
    Value_Transition intensity;
    float phase = 0.0f;  // of the flicker, radians
};
struct Component_Loot {
    int32_t state = 0;
    float timer = 0.0f;
    Loot_Config_Id config = Loot_Config_Id::NONE;
    float z_velocity = 0.0f;     // units per second
    float spawn_delay = 0.0f;    // seconds hidden before it shows
    float bounce_timer = 0.0f;   // seconds since its last idle hop
    uint8_t first_bounce = 1;    // it has not touched the ground yet
    uint8_t spawn_effects = 0;   // it plays its own spawn effects when it shows
    Entity_Handle light = ENTITY_NONE;
    // The light's configuration, for a light without a behaviour of its own to follow the piece.
    Prop_Light_Config_Id light_config = Prop_Light_Config_Id::NONE;
};
struct Component_Loot_Box {
    float timer = 0.0f;
    float start_height = 0.0f;  // where it began to fall
};
// A spirit's trail: its ribbon and three phases of the ribbon's wobble.
struct Spirit_Trail {
    Entity_Handle ribbon = ENTITY_NONE;
    float phases[3] = {0.0f, 0.0f, 0.0f};
};
struct Component_Spirit {  // lists
    int32_t state = 0;
    float timer = 0.0f;
    int32_t value = 0;
    float collect_speed = 0.0f;  // its speed when the hero began to draw it in
    float age = 0.0f;
    Inner_List<Spirit_Trail, 4> trails;
};
struct Component_Gift {
    int32_t state = 0;
    float timer = 0.0f;
    Power_Up_Config_Id config = Power_Up_Config_Id::NONE;
    float age = 0.0f;  // never reset
};
// A gun to take: `state` 0 just dropped, 1 ready; WEAPON_PICKUP_BOUGHT one
// bought in a shop, shown by the shop until its purchase animation has played
// and then handed to the hero.
enum : int32_t { WEAPON_PICKUP_BOUGHT = 2 };
struct Component_Weapon_Pickup {
    int32_t state = 0;
    float timer = 0.0f;
    Hero_Secondary_Weapon_Config_Id weapon = Hero_Secondary_Weapon_Config_Id::NONE;
};

// ---- Buildings and portals (118 to 136)

struct Component_Weapon_Tower {
    int32_t state = 0;
    float timer = 0.0f;
    int32_t config = -1;  // Weapon_Tower_Config_Id
    Entity_Handle muzzle = ENTITY_NONE;
    float deactivation_timer = 0.0f;  // seconds without a target while attacking
    float highlight_target = 0.0f;    // 0 or 1
    float highlight = 0.0f;           // follows the target at a limited speed
    Unit_Weapon weapon;
};
struct Component_Tower_Target {
    Entity_Handle target = ENTITY_NONE;
};
struct Component_Electricity_Tower {
    float pulse_timer = 0.0f;      // seconds into the magnetic pulse and the pause after it
    float ground_fx_timer = 0.0f;  // since the last ring on the ground
};
struct Component_Shop {  // owns the item behaviour
    int32_t config = -1;  // Shop_Config_Id
    Entity_Handle balloon = ENTITY_NONE;
    int32_t balloon_style = 0;  // Speech_Balloon_Style_Config_Id
    std::unique_ptr<Shop_Item_Behaviour> behaviour;
    // Bits 0-1 the item state of the last step + 1, the rest the milliseconds
    // since the last purchase (shop_processor.cpp).
    int32_t state_and_since_purchase = 0;
};
struct Component_Spawner {
    int32_t state = 0;
    float timer = 0.0f;
    int32_t config = -1;  // Spawner_Config_Id
    Entity_Handle detector = ENTITY_NONE;  // carrier of the trigger sensor (a child)
    Entity_Handle list = ENTITY_NONE;      // its spawned units; not a child
    float spawn_timer = 999.0f;
    int32_t spawned = 0;
};
struct Component_Destroy_At_Zero_Health {
    uint8_t value = 0;
};
struct Component_Prisoner {
    int32_t state = 0;
    float timer = 0.0f;
    int32_t kind = 0;  // Minion_Id of the caged minion
    Entity_Handle figure = ENTITY_NONE;  // the caged minion
    Entity_Handle front = ENTITY_NONE;   // the cage's glass front
    float phase_x = 0.0f;  // of the minion's floating, radians
    float phase_z = 0.0f;
    float warning_timer = 0.0f;  // since the warning lights last started
    float hit_charge = 0.0f;     // 0 to 1; full breaks the cage
};
struct Component_Portal_Button {
    int32_t config = -1;  // Portal_Button_Config_Id
    int32_t state = 0;
    float timer = 0.0f;
};
struct Component_Boss_Portal_Button {
    int32_t state = 0;
    float timer = 0.0f;
    float since_shout = 9999.0f;  // seconds since its last shout
};
// A hub stone leading into a quest. Everything it remembers between levels
// lives in the save; this is only what it shows now.
struct Component_Quest_Portal_Marker {
    int32_t state = 0;  // Quest_Portal_State
    float timer = 0.0f;  // seconds in the state
    Entity_Handle balloon = ENTITY_NONE;
    int32_t balloon_style = 0;  // Speech_Balloon_Style_Config_Id
    int32_t quest = -1;         // Level_Sequence_Config_Id
    Entity_Handle light = ENTITY_NONE;
    int32_t light_look = -2;          // Prop_Light_Config_Id shown; -2 none yet
    uint8_t world_column_shown = 0;   // the whole world's light column went up once
};
struct Component_Weaponsmith_Portal {
    Entity_Handle balloon = ENTITY_NONE;
    int32_t balloon_style = 0;  // Speech_Balloon_Style_Config_Id
    int32_t quest = -1;         // Level_Sequence_Config_Id
    Entity_Handle light = ENTITY_NONE;  // not a child
};
struct Component_Master_Quest_Portal {
    Entity_Handle balloon = ENTITY_NONE;
    int32_t balloon_style = 0;  // Speech_Balloon_Style_Config_Id
    int32_t quest = -1;         // Level_Sequence_Config_Id
    Entity_Handle light = ENTITY_NONE;  // not a child
};
struct Component_Final_Boss_Portal {
    Entity_Handle balloon = ENTITY_NONE;
    int32_t balloon_style = 11;  // Speech_Balloon_Style_Config_Id
    Entity_Handle light = ENTITY_NONE;  // not a child
};
// The level's way out; there is one at a time.
enum { PORTAL_MARKER_GROUP_SIZE = 7 };
struct Component_Portal_Level_Exit {
    Portal_Level_Exit_Config_Id config = Portal_Level_Exit_Config_Id::NONE;
    int32_t state = 0;
    float timer = 0.0f;             // seconds in the state
    float earthquake_timer = 0.0f;  // seconds the ground has shaken
    uint8_t complete = 0;           // the hero has gone through
    float age = 0.0f;               // seconds since it appeared
    Entity_Handle light_a = ENTITY_NONE;
    Entity_Handle light_b = ENTITY_NONE;
    // Two rings of stone chunks orbiting the opening; none until it opens.
    Entity_Handle markers[2][PORTAL_MARKER_GROUP_SIZE] = {
        {ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE},
        {ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE}};
    float chunk_angle = 0.0f;  // seconds of the chunks' turning
    float mound_timer = 0.0f;  // since the last mound rose
};
struct Component_Shield_Generator {
    int32_t state = 0;
    float timer = 0.0f;
    Entity_Handle target = ENTITY_NONE;  // the unit it shields
    float lightning_timer = -1.0f;       // seconds to the next charge lightning
};
struct Component_Spirit_Dispenser {
    uint8_t value = 0;
};
struct Component_Golem_Statue {
    Entity_Handle list = ENTITY_NONE;  // its golems; not a child
};
struct Component_Memory_Stone {
    int32_t config = -1;  // Memory_Stone_Config_Id
    Entity_Handle light = ENTITY_NONE;
};
struct Component_Memory_Trigger {
    int32_t config = -1;  // Memory_Stone_Config_Id
};

// ---- Projectiles and thrown weapons (137 to 147). The projectile processors
// read these in field order; 0xFFFF links are made later.

struct Component_Projectile_Air {
    int32_t config = -1;  // Projectile_Air_Config_Id
    int32_t action = -1;  // Damage_Action_Config_Id
    Entity_Handle shooter = ENTITY_NONE;
    int32_t owner = 0;  // Owner_Type
    glm::vec2 velocity{0.0f, 0.0f};
    float vertical_speed = 0.0f;
    float elapsed = 0.0f;  // seconds of flight; a shot that never comes down is ended
    int32_t landed = 0;    // 1 from the step it came down
};
struct Component_Projectile_Ground {
    int32_t config = -1;  // Projectile_Ground_Config_Id
    glm::vec2 velocity{0.0f, 0.0f};
    float elapsed = 0.0f;
    float travelled = 0.0f;
};
struct Component_Projectile_Beam {
    int32_t config = -1;  // Projectile_Beam_Config_Id
    glm::vec2 direction{0.0f, 0.0f};
    float elapsed = 0.0f;
    float rotation_speed = 0.0f;  // radians per second, either way round
    float value = 0.0f;
};
struct Component_Projectile_Orbital {
    int32_t config = -1;  // Projectile_Orbital_Config_Id
    int32_t state = 0;
    float timer = 0.0f;
    Entity_Handle detector = ENTITY_NONE;  // carrier of its target sensor (a child)
    Entity_Handle target = ENTITY_NONE;
    float value = 0.0f;
    float timers[3] = {999.0f, 999.0f, 999.0f};
};
struct Component_Projectile_Flame {
    float elapsed = 0.0f;
    glm::vec2 start{0.0f, 0.0f};
    glm::vec2 velocity{0.0f, 0.0f};
    float travelled = 0.0f;
    float timer = 999.0f;
};
struct Component_Projectile_Bullet {
    int32_t config = -1;  // Projectile_Bullet_Config_Id
    int32_t action = -1;  // Damage_Action_Config_Id
    Entity_Handle shooter = ENTITY_NONE;
    int32_t owner = 0;  // Owner_Type
    Entity_Handle light = ENTITY_NONE;  // a child
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    float elapsed = 0.0f;
};
struct Component_Boss_6_Marker {
    uint8_t value = 0;
};
struct Component_Missile_Barrage {
    int32_t config = -1;  // Missile_Barrage_Config_Id
    int32_t action = -1;  // Damage_Action_Config_Id
    Entity_Handle shooter = ENTITY_NONE;
    int32_t owner = 0;  // Owner_Type
    Entity_Handle attached = ENTITY_NONE;  // the impact warning, a child
    float speed_variance = 0.0f;
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    float elapsed = 0.0f;
};
struct Component_Mine {
    int32_t state = 0;
    float timer = 0.0f;
    Entity_Handle shooter = ENTITY_NONE;
    uint8_t mirrored = 0;
    float vertical_speed = 0.0f;
    Entity_Handle light = ENTITY_NONE;     // a child, dark until armed
    Entity_Handle detector = ENTITY_NONE;  // carrier of the trigger sensor (a child)
};
struct Component_Grenade {
    Entity_Handle shooter = ENTITY_NONE;
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    uint8_t mirrored = 0;  // spins the picture the other way
    float elapsed = 0.0f;  // the fuse, seconds
    int32_t bounces = 0;
    Entity_Handle sprite = ENTITY_NONE;  // the child that draws it
};
struct Component_Vortex {
    Entity_Handle shooter = ENTITY_NONE;
    glm::vec2 velocity{0.0f, 0.0f};
    float height = 0.0f;  // above the point it was thrown from
    float elapsed = 0.0f;
    float timer = 999.0f;
    uint8_t flag = 0;
    Entity_Handle light = ENTITY_NONE;  // a child
};

// ---- Health, damage and damage status (148 to 160)

struct Component_Health {
    float health = 0.0f;
    float max_health = 0.0f;
    float time_since_hit = 1000.0f;  // seconds
};
struct Component_Damage_Resistance {
    uint32_t flags = 0;
    float countdown = -1.0f;
};
struct Component_Boss_Damage_Factors {
    float factors[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};
struct Component_Stun {
    float time = 0.0f;
    uint8_t stunned = 0;
};
struct Component_Shock {
    float time = 0.0f;
    uint8_t shocked = 0;
};
struct Component_Rage_State {
    uint8_t rage = 255;
};
struct Component_Shield {
    float flash_countdown = 0.0f;
    float time_since_flash = 9999.0f;
};
struct Component_Shield_Links {  // lists
    Inner_List<Entity_Handle, 8> links;
    uint8_t shown = 0;  // the shield's look is on
};
struct Frame_Hit {  // PLACEHOLDER: damage
    Entity_Handle source = ENTITY_NONE;
    int32_t action = -1;
    float amount = 0.0f;
};
struct Component_Frame_Hits {  // lists
    Inner_List<Frame_Hit, 4> hits;
};
// Damage dealt by the sensors on the entity or on its children. The origin
// offset leads from the sensor back to where the area was made.
struct Component_Damage_Area {
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    int32_t value = -1;
    Entity_Handle source = ENTITY_NONE;
    glm::vec2 origin_offset{0.0f, 0.0f};
    glm::vec2 direction{0.0f, 0.0f};
    uint8_t flag = 0;
};
struct Component_Damage_Hit_List {  // lists
    Inner_List<Entity_Handle, 32> hit;
};
struct Component_Damage_Audiovisual {
    int32_t config = -1;  // Damage_Audiovisual_Config_Id
};
struct Component_Spread_Fire_Area {
    int32_t radius_bits = 0;  // the area's radius, a float's bits
    int32_t generation = 0;  // 0 for a new fire, one more for each spread
};
