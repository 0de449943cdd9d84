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
#include "game/sim/animation_state_machine.h"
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
struct Prop_Light_Config;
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
    uint32_t extra = 0;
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

struct Component_Particle_Emitter {
    int32_t config = -1;  // Particle_Emission_Config_Id
    int32_t value = -1;
    float values[2] = {0.0f, 0.0f};
    float rate = 1.0f;
    int32_t extra = 0;
};
struct Component_Particle_Emitter_Set {  // lists
    Inner_List<Component_Particle_Emitter, 4> emitters;
};
struct Component_Light_Effect {
    int32_t config = -1;
    float elapsed = 0.0f;
    int32_t value = 0;
};
struct Component_Light_Column {
    int32_t config = -1;
    float elapsed = 0.0f;
};
// One bolt between two points; the lightning processor moves the current ends.
struct Component_Lightning_Effect {
    Lightning_Effect_Config_Id config = Lightning_Effect_Config_Id::NONE;
    float lifetime = 0.0f;  // seconds, drawn from the configuration's range
    float elapsed = 0.0f;
    uint8_t flag = 0;
    glm::vec3 start{0.0f, 0.0f, 0.0f};
    glm::vec3 start_offset{0.0f, 0.0f, 0.0f};
    glm::vec3 end{0.0f, 0.0f, 0.0f};
    glm::vec3 current_start{0.0f, 0.0f, 0.0f};
    glm::vec3 current_offset{0.0f, 0.0f, 0.0f};
    glm::vec3 current_end{0.0f, 0.0f, 0.0f};
    int32_t value = 0;
};
struct Component_Ambient_Lighting_Effect {
    int32_t config = -1;
    float elapsed = 0.0f;
};
struct Component_Impact_Warning {
    Impact_Warning_Effect_Config_Id config = Impact_Warning_Effect_Config_Id::NONE;
    float value = 0.0f;
    float radius = 0.0f;
    float elapsed = 0.0f;
};
struct Component_Area_Warning { HM_PLACEHOLDER_WORDS(2); };          // PLACEHOLDER: indicators
struct Component_Direction_Warning {
    Direction_Warning_Effect_Config_Id config = Direction_Warning_Effect_Config_Id::NONE;
    float delay = 0.0f;  // seconds before it shows
    float elapsed = 0.0f;
};
struct Component_Shockwave {
    Particle_Shockwave_Config_Id config = Particle_Shockwave_Config_Id::NONE;
    float elapsed = 0.0f;
    float emitted = 0.0f;
};
struct Component_Ground_Splat_Circle_Effect {
    Ground_Splat_Circle_Effect_Config_Id config = Ground_Splat_Circle_Effect_Config_Id::NONE;
    float a = 0.0f;
    float b = 0.0f;
    float elapsed = 0.0f;
    int32_t repeats = 0;
    uint8_t flag = 0;
};
// A sword swipe's arc; the seed keeps one swipe's jitter the same every step.
struct Component_Swipe_Animation {
    Swipe_Animation_Config_Id config = Swipe_Animation_Config_Id::NONE;
    uint8_t mirror = 0;
    uint32_t value = 0xFFFF;  // 0xFFFF: none
    float time = 0.0f;
    uint32_t seed = 0;
    int32_t state = 0;

    // effect_spawns.cpp. {id, mirror, value, 0.0, seed, 0}; the seed is one step
    // of the generator.
    void Init(Random_Generator& generator, Swipe_Animation_Config_Id id, uint8_t mirror_flag, uint32_t value_bits);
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
struct Component_Tiny_Trail {
    int32_t config = -1;
    glm::vec3 previous{FLT_MAX, FLT_MAX, FLT_MAX};
};
struct Component_Beam_Trail {  // lists; PLACEHOLDER: effects
    int32_t config = -1;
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
struct Component_Corpse {
    float fade = 1.0f;
    int32_t values[2] = {0, 0};
    float time = -999.0f;
    float point_light_shadow_size = 0.0f;
};

// ---- Bars, balloons, sounds, time and camera effects, terrain links, entity lists (41 to 53)

struct Component_Health_Bar {
    int32_t config = -1;
    uint8_t visible = 0;
};
struct Component_Charge_Bar {
    int32_t config = -1;
    int32_t charge = 0;
};
struct Component_Boss_Bar {
    int32_t name = -1;  // L10n::Id
    uint8_t visible = 0;
};
struct Component_Speech_Balloon {  // owns the balloon's node subtree
    Speech_Balloon_Style_Config_Id style = Speech_Balloon_Style_Config_Id::NONE;
    Node_2D_Ref node;
    int32_t state = 0;
    float timer = -1.0f;
    int32_t values[2] = {0, 0};
    float value = 0.0f;  // the poster's; the plain show passes 0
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

// A unit group: its members in slot order, each slot's formation point in
// world space (rebuilt every step) and relative to the group, unrotated.
struct Unit_Group {  // lists
    int32_t config = -1;  // Group_Spawn_Config_Id
    Inner_List<Entity_Handle, 32> members;
    Inner_List<glm::vec2, 32> formation_points;
    Inner_List<glm::vec2, 32> formation_offsets;
    Entity_Handle tracker = ENTITY_NONE;
    glm::vec2 centre{0.0f, 0.0f};  // mean member position, every step
};
struct Unit_Group_Target {
    glm::vec2 target{0.0f, 0.0f};
};
// Whom each member slot of a group attacks, and where the candidates come from.
struct Unit_Group_Targeting {  // lists
    Inner_List<Entity_Handle, 2> sensor_carriers;  // entities whose sensors look for enemies
    Entity_Handle attackers = ENTITY_NONE;         // the group's attacker record; none without tracking
    int32_t max_per_target = 0;
    float max_distance = 0.0f;
    Inner_List<Entity_Handle, 32> targets;  // one per member slot; ENTITY_NONE: none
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
// A unit's one weapon: it aims at what the behaviour names, winds up, launches
// and reloads, in bursts.
enum : int8_t { UNIT_WEAPON_NONE = -2 };  // id byte 254: the unit carries nothing
struct Unit_Weapon {
    int8_t weapon = UNIT_WEAPON_NONE;  // Weapon_Config_Id
    int8_t state = 0;                  // 0 aiming, 1 winding up, 2 reloading
    uint8_t fired = 0;                 // 1 in the step the weapon launched
    int8_t burst = 0;                  // shots started in this burst
    float timer = 0.0f;                // seconds since the shot started
    float reload_time = 0.0f;          // after the shot's start, when the next may start
    glm::vec3 target_point{999999.0f, 999999.0f, 999999.0f};
    Entity_Handle warning = ENTITY_NONE;
    uint16_t shot_seed = 0;
    int8_t damage_parameter = -1;
    uint8_t boost = 255;  // Damage_Boost_Config_Id of the shots; 255 none

    // game/gameplay/unit_weapon.cpp: one step aiming at `target`; true when a
    // shot started in this step.
    bool Update(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle shooter,
                glm::vec3 shooter_position, glm::vec2 shooter_velocity, Entity_Handle target);
};
// The lifecycle of one unit: 0 spawning, 1 active, 2 incapacitated, 3 falling
// dead, 4 dead.
struct Unit_AI_State {
    int32_t config = -1;  // Unit_Config_Id
    int32_t state = 0;
    float state_timer = 0.0f;
    Unit_Weapon weapon;
    glm::vec2 last_position{0.0f, 0.0f};
    float facing_timer = 0.0f;
    int8_t attack_action = 0;  // animation action played when a shot starts
    uint8_t spawn_fade = 0;
    uint8_t ai_flag = 0;  // from the spawn request, for the kind's behaviour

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

// ---- One AI record per unit kind (66 to 89); PLACEHOLDER: unit behaviour

struct Component_Unit_AI_Basic_Melee { HM_PLACEHOLDER_WORDS(3); };
struct Component_Unit_AI_Basic_Archer { HM_PLACEHOLDER_WORDS(3); };
struct Component_Unit_AI_Captain_Melee { HM_PLACEHOLDER_WORDS(6); };
struct Component_Unit_AI_Captain_Melee_Turbo { HM_PLACEHOLDER_WORDS(9); };
struct Component_Unit_AI_Captain_Shooter { HM_PLACEHOLDER_WORDS(4); };
struct Component_Unit_AI_Captain_Bomber { HM_PLACEHOLDER_WORDS(4); };
struct Component_Unit_AI_Ninja { HM_PLACEHOLDER_WORDS(10); };
struct Component_Unit_AI_Witch { HM_PLACEHOLDER_WORDS(7); };
struct Component_Unit_AI_Bombshroom { HM_PLACEHOLDER_WORDS(3); };
struct Component_Unit_AI_Rollerball { HM_PLACEHOLDER_WORDS(5); };
struct Component_Unit_AI_Bulletorama { HM_PLACEHOLDER_WORDS(4); };
struct Component_Unit_AI_Robo_Electro { HM_PLACEHOLDER_WORDS(5); };
struct Component_Unit_AI_Robo_Bomber { HM_PLACEHOLDER_WORDS(5); };
struct Component_Unit_AI_Robo_Chaser { HM_PLACEHOLDER_WORDS(5); };
struct Component_Unit_AI_Escaper { HM_PLACEHOLDER_WORDS(5); };
struct Component_Unit_AI_Skellington_Dog { HM_PLACEHOLDER_WORDS(5); };
struct Component_Unit_AI_Skellington_King { HM_PLACEHOLDER_WORDS(3); };
struct Component_Unit_AI_Skellington_Emperor { HM_PLACEHOLDER_WORDS(3); };
struct Component_Unit_AI_Skellington_Mage { HM_PLACEHOLDER_WORDS(7); };
struct Component_Unit_AI_Berserker { HM_PLACEHOLDER_WORDS(3); };
struct Component_Unit_AI_Soldier_Melee_Rage { HM_PLACEHOLDER_WORDS(1); };
struct Component_Unit_AI_Golem { HM_PLACEHOLDER_WORDS(3); };
struct Component_Unit_AI_Animal_Melee { HM_PLACEHOLDER_WORDS(9); };
struct Component_Unit_AI_Animal_Idler { HM_PLACEHOLDER_WORDS(7); };

// ---- Bosses (90 to 100); PLACEHOLDER: bosses. A boss record's inner lists hold
// the boss's parts and spawned helpers.

enum { BOSS_RECORD_PLACEHOLDER_WORDS = 64 };

struct Component_Boss_1_Skull { HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS); };
struct Component_Boss_1_Meteorite { HM_PLACEHOLDER_WORDS(8); };
struct Component_Boss_2 { HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS); };
struct Component_Boss_3 {  // lists
    HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS);
    Inner_List<Entity_Handle, 16> parts;
    Inner_List<Entity_Handle, 16> helpers;
};
struct Component_Boss_4 {  // lists
    HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS);
    Inner_List<Entity_Handle, 16> parts;
};
struct Component_Boss_5 {  // lists
    HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS);
    Inner_List<Entity_Handle, 16> parts;
};
struct Component_Boss_5_Generator { HM_PLACEHOLDER_WORDS(4); };
struct Component_Boss_5_Shooter { HM_PLACEHOLDER_WORDS(15); };
struct Component_Boss_6 {  // lists
    HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS);
    Inner_List<Entity_Handle, 16> parts;
};
struct Component_Boss_Sheep {  // lists
    HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS);
    Inner_List<Entity_Handle, 16> parts;
};
struct Component_Boss_Director {  // lists
    HM_PLACEHOLDER_WORDS(BOSS_RECORD_PLACEHOLDER_WORDS);
    Inner_List<Entity_Handle, 16> parts;
};

// ---- Storytellers, meta-level objects, the hero (101 to 107)

struct Component_Storyteller {  // owns the dialogue
    int32_t config = -1;  // Storyteller_Config_Id
    Entity_Handle balloon = ENTITY_NONE;
    int32_t value = 0;
    std::unique_ptr<Dialogue> dialogue;
    int32_t values[2] = {0, 0};
};
struct Star_System_Planet {
    Entity_Handle entity = ENTITY_NONE;
    float phase = 0.0f;
};
struct Component_Star_System {  // lists
    int32_t index = 0;
    Inner_List<Star_System_Planet, 8> planets;
};
struct Component_Cosmos_God {  // PLACEHOLDER: meta-level objects
    int32_t state = 0;
    float timer = 0.0f;
    int32_t entity_type = -1;
    Entity_Handle light = ENTITY_NONE;
    Entity_Handle handle = ENTITY_NONE;
    int32_t value = 11;
};
struct Component_Hero {  // lists; PLACEHOLDER: hero
    HM_PLACEHOLDER_WORDS(32);
    Entity_Handle children[11] = {ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE,
                                  ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE};
    Inner_List<int32_t, 16> combo_buffer;
};
struct Component_Hero_Ball_Of_Death { HM_PLACEHOLDER_WORDS(1); };       // PLACEHOLDER: hero
struct Component_Hero_Power_Up { HM_PLACEHOLDER_WORDS(10); };           // PLACEHOLDER: power-ups
struct Component_Hero_Secondary_Weapon { HM_PLACEHOLDER_WORDS(13); };   // PLACEHOLDER: weapons

// ---- Props, signs, meteorites, grass fire, prop lights, pick-ups (108 to 117)

struct Component_Prop {
    int32_t config = -1;  // Prop_Entity_Config_Id
};
struct Component_Sign {
    Entity_Handle balloon = ENTITY_NONE;
    int32_t style = -1;  // Speech_Balloon_Style_Config_Id
    int32_t text = -1;   // L10n::Id
};
// A unit group falling from the sky. Its ribbon lives on an entity of its own,
// which the meteorite code destroys, not the entity tree.
struct Component_Meteorite {
    int32_t state = 0;
    float timer = 0.0f;
    Group_Spawn_Config_Id group = Group_Spawn_Config_Id::NONE;
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    int32_t value = 0;
    Entity_Handle handles[2] = {ENTITY_NONE, ENTITY_NONE};
    float ribbon_mark = 0.0f;  // distance travelled up to the ribbon's last point
    int32_t extra = 0;
    Entity_Handle ribbon = ENTITY_NONE;
};
struct Component_Grass_Fire {
    int32_t value = 0;
    float burn_time = 0.0f;
    float elapsed = 0.0f;
    float spread_delay = 0.0f;
    float spark_timer = 0.0f;
    float light_timer = 0.0f;
    float damage_timer = 0.0f;
};
// A prop light that flickers or turns: the configuration's light and behaviour
// values, a phase, and a blend of the light's intensity from start to target.
struct Component_Prop_Light_Behaviour {
    Prop_Light_Config_Id config = Prop_Light_Config_Id::NONE;
    glm::vec3 colour{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    float rot_speed = 0.0f;
    float radius_speed = 0.0f;
    float radius_range = 0.0f;
    float phase = 0.0f;  // radians
    float blend_start = 0.0f;
    float blend_target = 0.0f;
    float blend_duration = 0.0f;  // seconds; 0: at the target
    float blend_elapsed = 0.0f;
};
struct Component_Loot {
    int32_t state = 0;
    float timer = 0.0f;
    Loot_Config_Id config = Loot_Config_Id::NONE;
    float upward_speed = 0.0f;
    float delay = 0.0f;
    float height = 0.0f;
    uint8_t falling = 1;
    uint8_t flag = 0;
    Entity_Handle light = ENTITY_NONE;
};
struct Component_Loot_Box {
    int32_t state = 0;
    float timer = 0.0f;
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
    float speed = 0.0f;
    float height = 0.0f;
    Inner_List<Spirit_Trail, 4> trails;
};
struct Component_Gift {
    int32_t state = 0;
    float timer = 0.0f;
    Power_Up_Config_Id config = Power_Up_Config_Id::NONE;
    int32_t value = 0;
};
struct Component_Weapon_Pickup {
    int32_t state = 0;
    float timer = 0.0f;
    Hero_Secondary_Weapon_Config_Id weapon = Hero_Secondary_Weapon_Config_Id::NONE;
};

// ---- Buildings and portals (118 to 136); PLACEHOLDER: buildings and portals

struct Component_Weapon_Tower { HM_PLACEHOLDER_WORDS(15); };
struct Component_Tower_Target {
    Entity_Handle target = ENTITY_NONE;
};
struct Component_Electricity_Tower { HM_PLACEHOLDER_WORDS(2); };
struct Component_Shop {  // owns the item behaviour
    int32_t config = -1;  // Shop_Config_Id
    Entity_Handle balloon = ENTITY_NONE;
    int32_t value = 0;
    std::unique_ptr<Shop_Item_Behaviour> behaviour;
    int32_t extra = 0;
};
struct Component_Spawner { HM_PLACEHOLDER_WORDS(7); };
struct Component_Destroy_At_Zero_Health {
    uint8_t value = 0;
};
struct Component_Prisoner { HM_PLACEHOLDER_WORDS(9); };
struct Component_Portal_Button { HM_PLACEHOLDER_WORDS(3); };
struct Component_Boss_Portal_Button {
    int32_t state = 0;
    float timer = 0.0f;
    float value = 9999.0f;
};
struct Component_Quest_Portal_Marker {
    int32_t state = 0;
    float timer = 0.0f;
    Entity_Handle handle = ENTITY_NONE;
    int32_t sequence = -1;  // Level_Sequence_Config_Id
    Entity_Handle light = ENTITY_NONE;
    int32_t value = -2;
    uint8_t flag = 0;
};
struct Component_Weaponsmith_Portal { HM_PLACEHOLDER_WORDS(4); };
struct Component_Master_Quest_Portal { HM_PLACEHOLDER_WORDS(4); };
struct Component_Final_Boss_Portal { HM_PLACEHOLDER_WORDS(3); };
// The level's way out; there is one at a time.
enum { PORTAL_MARKER_GROUP_SIZE = 7 };
struct Component_Portal_Level_Exit {
    Portal_Level_Exit_Config_Id config = Portal_Level_Exit_Config_Id::NONE;
    int32_t state = 0;
    float timer = 0.0f;
    float strength = 0.0f;
    uint8_t flag = 0;
    int32_t value = 0;
    Entity_Handle light_a = ENTITY_NONE;
    Entity_Handle light_b = ENTITY_NONE;
    Entity_Handle markers[2][PORTAL_MARKER_GROUP_SIZE] = {
        {ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE},
        {ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE, ENTITY_NONE}};
    int32_t extra = 0;
};
struct Component_Shield_Generator { HM_PLACEHOLDER_WORDS(4); };
struct Component_Spirit_Dispenser {
    uint8_t value = 0;
};
struct Component_Golem_Statue { HM_PLACEHOLDER_WORDS(1); };
struct Component_Memory_Stone { HM_PLACEHOLDER_WORDS(2); };
struct Component_Memory_Trigger { HM_PLACEHOLDER_WORDS(1); };

// ---- Projectiles and thrown weapons (137 to 147); PLACEHOLDER: projectiles

struct Component_Projectile_Air {
    Projectile_Air_Config_Id config = Projectile_Air_Config_Id::NONE;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    Entity_Handle source = ENTITY_NONE;
    int32_t owner = 1;  // Owner_Type
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    int32_t landed = 0;
    float age = 0.0f;  // seconds of flight; a shot that never comes down is ended
};
struct Component_Projectile_Ground {
    Projectile_Ground_Config_Id config = Projectile_Ground_Config_Id::NONE;
    glm::vec2 velocity{0.0f, 0.0f};
    float age = 0.0f;
};
struct Component_Projectile_Beam {
    Projectile_Beam_Config_Id config = Projectile_Beam_Config_Id::NONE;
    glm::vec2 direction{1.0f, 0.0f};
    float age = 0.0f;
    float spin_speed = 0.0f;  // radians per second
    float trail_timer = 0.0f;
};
struct Component_Projectile_Orbital {
    Projectile_Orbital_Config_Id config = Projectile_Orbital_Config_Id(0);
    int32_t state = 0;  // 0 charging, 1 attacking
    float state_timer = 0.0f;
    Entity_Handle scan_sensor = ENTITY_NONE;
    Entity_Handle light_column = ENTITY_NONE;
    float age = 0.0f;
    float charge_fx_timer = 0.0f;
    float attack_timer = 0.0f;
    float splat_timer = 0.0f;
};
struct Component_Projectile_Flame {
    Projectile_Flame_Config_Id config = Projectile_Flame_Config_Id(0);
    glm::vec2 origin{0.0f, 0.0f};
    glm::vec2 velocity{0.0f, 0.0f};
    float age = 0.0f;
    float fire_timer = 0.0f;
};
struct Component_Projectile_Bullet {
    Projectile_Bullet_Config_Id config = Projectile_Bullet_Config_Id::NONE;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    Entity_Handle source = ENTITY_NONE;
    int32_t owner = 1;  // Owner_Type
    uint16_t move_light = 0xFFFF;  // entity index of its light; 0xFFFF none
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    float age = 0.0f;
};
struct Component_Boss_6_Marker {
    uint8_t value = 0;
};
struct Component_Missile_Barrage {
    Missile_Barrage_Config_Id config = Missile_Barrage_Config_Id::NONE;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    Entity_Handle source = ENTITY_NONE;
    int32_t owner = 1;  // Owner_Type
    Entity_Handle target = ENTITY_NONE;  // the impact warning it homes on
    float speed_variance = 0.0f;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    float age = 0.0f;
};
struct Component_Mine { HM_PLACEHOLDER_WORDS(7); };
struct Component_Grenade { HM_PLACEHOLDER_WORDS(8); };
struct Component_Vortex { HM_PLACEHOLDER_WORDS(8); };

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
    int32_t value = 0;
    int32_t generation = 0;  // 0 for a new fire, one more for each spread
};
