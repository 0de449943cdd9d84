#pragma once
// The whole description of an entity to be made: its type, where it stands and
// up to 32 bytes of parameters whose layout depends on the type. A poster fills
// one on its stack and hands it to Spawn_Queue::Post_Spawn (or, while a level is
// set up, to Create_Entity_Immediately); the entity factory reads it back when it
// builds the entity.
//
// Each payload layout below is a record of its own, with one setter and one
// accessor on the request. A setter clears the whole payload first, so bytes a
// layout does not use are always zero and two requests for one entity compare
// alike. Records spell out their padding for the same reason.
//
// Types without a payload: the props 0..82, the story characters 121..126,
// 127..141, the towers 154..157, the bosses other than 170, 177, 179, 181,
// 187..192, 194, 228 and 232..234.
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_world.h"
#include "game/sim/entity_handle.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <cstring>
#include <type_traits>

class Game_Simulation;

enum { SPAWN_PAYLOAD_BYTES = 32 };

// Kinds without a place (time delays, camera shakes, lightning, ambient
// lighting, ribbons) carry this in x, y and z.
constexpr float SPAWN_NO_PLACE = 999999.0f;

// ---- Payload layouts, by entity type

// 83..120, the units. A drop flag of 0 makes a unit that leaves no death drop.
struct Unit_Spawn_Params {
    float facing_angle = 0.0f;  // radians; the unit faces (cos, sin)
    Owner_Type owner = Owner_Type::enemy;
    uint8_t ai_flag = 0;
    uint8_t drop_flag = 1;
    uint8_t pad[2] = {};
};
// 158: a follower joins the tracker of the group of `unit`.
struct Hero_Follower_Unit_Params {
    Entity_Handle unit = ENTITY_NONE;
    Group_Spawn_Config_Id group = Group_Spawn_Config_Id::NONE;
    float facing_angle = 0.0f;
};
// 159: the handle becomes the damage area's source.
struct Hero_Ball_Of_Death_Params {
    Entity_Handle source = ENTITY_NONE;
};
// 160.
struct Group_Spawn_Params {
    Group_Spawn_Config_Id group = Group_Spawn_Config_Id::NONE;
    float facing_angle = 0.0f;  // kept as the group entity's rotation
    uint8_t ai_flag = 0;        // for every member
    uint8_t fit_to_walkable = 0;
    uint8_t pad[2] = {};
    Owner_Type owner = Owner_Type::enemy;
};
// 142..153: the wall's shape, from which it picks its look.
struct Wall_Params {
    int32_t neighbour_count = -1;     // wall cells among the four neighbours; -1: not worked out (map walls)
    uint8_t vertical = 255;           // 255: no neighbours; 1: none to the left or right; else 0
    uint8_t corner = 0;               // two neighbours that are not opposite each other
    uint8_t partly_under_water = 0;   // fewer than four dry corners
    uint8_t spare = 0;
};
// 170.
struct Boss_5_Shooter_Params {
    glm::vec2 direction{1.0f, 0.0f};
};
// 174.
struct Portal_Button_Params {
    Portal_Button_Config_Id config = Portal_Button_Config_Id::NONE;
};
// 175, 176, 178.
struct Quest_Portal_Params {
    Level_Sequence_Config_Id sequence = Level_Sequence_Config_Id::NONE;
};
// 180.
struct Portal_Level_Exit_Params {
    Portal_Level_Exit_Config_Id config = Portal_Level_Exit_Config_Id::NONE;
};
// 182, 183.
struct Memory_Stone_Params {
    Memory_Stone_Config_Id config = Memory_Stone_Config_Id::NONE;
};
// 184: the number in the map object's name.
struct Completion_Marker_Params {
    int32_t number = 0;
};
// 185.
struct Shop_Params {
    Shop_Config_Id config = Shop_Config_Id::NONE;
};
// 186.
struct Sign_Params {
    L10n::Id text = L10n::Id(-1);
};
// 193. The flag is ignored for epic loot.
struct Loot_Params {
    Loot_Config_Id config = Loot_Config_Id::NONE;
    float upward_speed = 0.0f;
    float delay = 0.0f;  // seconds before the loot can be collected
    uint8_t flag = 0;
    uint8_t pad[3] = {};
};
// 195.
struct Prisoner_Params {
    int32_t value = 0;
};
// 196: posters pass Master_Game_Config::spirit_drop_value.
struct Spirit_Params {
    int32_t value = 0;
};
// 197.
struct Gift_Params {
    Power_Up_Config_Id config = Power_Up_Config_Id::NONE;
};
// 198, 199.
struct Weapon_Pickup_Params {
    Hero_Secondary_Weapon_Config_Id weapon = Hero_Secondary_Weapon_Config_Id::NONE;
};
// 200, 201. Neither vector is normalised; the shooter's velocity is scaled at
// launch by the bullet spawn configuration.
struct Thrown_Weapon_Params {
    Entity_Handle shooter = ENTITY_NONE;
    glm::vec2 direction{0.0f, 0.0f};
    glm::vec2 shooter_velocity{0.0f, 0.0f};
};
// 202.
struct Vortex_Params {
    Entity_Handle shooter = ENTITY_NONE;
    glm::vec2 direction{0.0f, 0.0f};
};
// 203. `attached` is made a child of the projectile, so it dies with it.
struct Projectile_Air_Params {
    Projectile_Air_Config_Id config = Projectile_Air_Config_Id::NONE;
    Entity_Handle shooter = ENTITY_NONE;
    Owner_Type owner = Owner_Type::enemy;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    glm::vec2 velocity{0.0f, 0.0f};
    float vertical_speed = 0.0f;
    Entity_Handle attached = ENTITY_NONE;
};
// 204.
struct Projectile_Ground_Params {
    Projectile_Ground_Config_Id config = Projectile_Ground_Config_Id::NONE;
    Entity_Handle shooter = ENTITY_NONE;
    Owner_Type owner = Owner_Type::enemy;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    glm::vec2 direction{0.0f, 0.0f};
};
// 205.
struct Projectile_Beam_Params {
    Projectile_Beam_Config_Id config = Projectile_Beam_Config_Id::NONE;
    Entity_Handle shooter = ENTITY_NONE;
    Owner_Type owner = Owner_Type::enemy;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    glm::vec2 direction{0.0f, 0.0f};
};
// 206. The set-up reads neither the configuration nor the owner.
struct Projectile_Orbital_Params {
    Projectile_Orbital_Config_Id config = Projectile_Orbital_Config_Id(0);
    Entity_Handle shooter = ENTITY_NONE;
    Owner_Type owner = Owner_Type::player;
    glm::vec2 direction{0.0f, 0.0f};
    glm::vec2 shooter_velocity{0.0f, 0.0f};
};
// 207.
struct Projectile_Flame_Params {
    Entity_Handle shooter = ENTITY_NONE;
    Owner_Type owner = Owner_Type::enemy;
    glm::vec2 direction{0.0f, 0.0f};
    glm::vec2 shooter_velocity{0.0f, 0.0f};
};
// 208.
struct Projectile_Bullet_Params {
    Projectile_Bullet_Config_Id config = Projectile_Bullet_Config_Id::NONE;
    Entity_Handle shooter = ENTITY_NONE;
    Owner_Type owner = Owner_Type::enemy;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    glm::vec2 direction{0.0f, 0.0f};
    glm::vec2 shooter_velocity{0.0f, 0.0f};
};
// 209. The impact warning posted with the missile becomes its child when valid.
struct Missile_Params {
    Missile_Barrage_Config_Id config = Missile_Barrage_Config_Id::NONE;
    Entity_Handle shooter = ENTITY_NONE;
    Owner_Type owner = Owner_Type::enemy;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    Entity_Handle warning = ENTITY_NONE;
};
// 210; also read by every set-up that makes a damage area of its own.
struct Damage_Area_Payload {
    Entity_Handle source = ENTITY_NONE;
    Owner_Type owner = Owner_Type::enemy;
    Damage_Action_Config_Id action = Damage_Action_Config_Id::NONE;
    int32_t value = -1;
    glm::vec2 direction{0.0f, 0.0f};
    uint8_t flag = 0;
    uint8_t keep_hit_list = 0;  // 1: the area remembers whom it hit
    uint8_t pad[2] = {};

    // projectile_archetypes.cpp. What every poster starts from: no source,
    // owner 4, action -2, value -1, no direction, both bytes 0.
    static void Init(Damage_Area_Payload& payload);
};
// 211. Posters draw both times from Fire_Config.
struct Grass_Fire_Params {
    int32_t generation = 0;  // of the spread that lit it
    float burn_time = 0.0f;
    float spread_delay = 0.0f;
};
// 212. A new fire is generation 0; each spread adds one.
struct Spread_Fire_Area_Params {
    int32_t generation = 0;
    int32_t radius_bits = 0;  // the area's radius, a float's bits
};
// 213.
struct Particle_Emitter_Params {
    Particle_Emission_Config_Id config = Particle_Emission_Config_Id::NONE;
    int32_t value = -1;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};
// 214: -1 marks an empty slot.
struct Particle_Emitter_Multi_Params {
    Particle_Emission_Config_Id configs[4] = {Particle_Emission_Config_Id::NONE, Particle_Emission_Config_Id::NONE,
                                              Particle_Emission_Config_Id::NONE, Particle_Emission_Config_Id::NONE};
};
// 215.
struct Shockwave_Params {
    Particle_Shockwave_Config_Id config = Particle_Shockwave_Config_Id::NONE;
};
// 216. `value`: the handle of the entity the light rides with, 0xFFFF for none
// (as the explosion bundles pass).
struct Light_Effect_Params {
    Light_Effect_Config_Id config = Light_Effect_Config_Id::NONE;
    int32_t value = 0xFFFF;
};
// 217.
struct Prop_Light_Params {
    Prop_Light_Config_Id config = Prop_Light_Config_Id::NONE;
};
// 218.
struct Lightning_Effect_Params {
    Lightning_Effect_Config_Id config = Lightning_Effect_Config_Id::NONE;
    glm::vec3 start{0.0f, 0.0f, 0.0f};
    glm::vec3 end{0.0f, 0.0f, 0.0f};
};
// 219.
struct Ambient_Lighting_Effect_Params {
    Ambient_Lighting_Effect_Config_Id config = Ambient_Lighting_Effect_Config_Id::NONE;
};
// 220. The standard warning's radius is half its damage sensor's size plus 0.25.
struct Impact_Warning_Params {
    Impact_Warning_Effect_Config_Id config = Impact_Warning_Effect_Config_Id::NONE;
    float value = 0.0f;
    float radius = 0.0f;
};
// 221. The direction is not normalised.
struct Direction_Warning_Params {
    Direction_Warning_Effect_Config_Id config = Direction_Warning_Effect_Config_Id::NONE;
    glm::vec2 direction{1.0f, 0.0f};
    float delay = 0.0f;  // seconds before the warning shows
};
// 222.
struct Ground_Splat_Circle_Params {
    Ground_Splat_Circle_Effect_Config_Id config = Ground_Splat_Circle_Effect_Config_Id::NONE;
    float radius_parameter = 0.0f;
    Entity_Handle follow = ENTITY_NONE;
};
// 223.
struct Time_Delay_Params {
    Time_Delay_Config_Id config = Time_Delay_Config_Id::NONE;
};
// 224.
struct Camera_Shake_Params {
    Camera_Shake_Config_Id config = Camera_Shake_Config_Id::NONE;
};
// 225.
struct Swipe_Animation_Params {
    Swipe_Animation_Config_Id config = Swipe_Animation_Config_Id::NONE;
    float rotation = 0.0f;
    uint8_t mirror = 0;
    uint8_t pad[3] = {};
    Entity_Handle follow = ENTITY_NONE;  // whose place the swipe keeps
};
// 226.
struct Light_Column_Params {
    Light_Column_Config_Id config = Light_Column_Config_Id::NONE;
};
// 227.
struct Ribbon_Params {
    Ribbon_Config_Id config = Ribbon_Config_Id::NONE;
};
// 229.
struct Corpse_Params {
    int32_t sprite = 0xFFFF;  // Sprite_Assets::Sprite_Id; the low 16 bits are used
    Ambient_Shadow_Config_Id shadow = Ambient_Shadow_Config_Id::NONE;
    float point_light_shadow_size = 0.0f;
    uint8_t mirror = 0;
    uint8_t pad[3] = {};
};
// 230. A wave of 0 or more gives the meteorite a wave tally for the script runner;
// the delay holds its warning back (seconds), so a volley falls one by one.
struct Meteorite_Params {
    Group_Spawn_Config_Id group = Group_Spawn_Config_Id::NONE;
    int32_t wave = -1;
    float delay = 0.0f;
};
// 231. The text is an offset into the spawn queue's text store (Store_Text,
// Text_Offset), valid until the flush that creates the balloon; -1: no text.
struct Speech_Balloon_Params {
    Speech_Balloon_Style_Config_Id style = Speech_Balloon_Style_Config_Id::NONE;
    int32_t text = -1;
    float lifetime = 0.0f;  // seconds; 0 or less: open until closed
};

// name (setter Set_<name>_Params, accessor Get_<name>_Params), layout.
#define HM_SPAWN_PAYLOAD_VARIANTS(X)                            \
    X(Unit, Unit_Spawn_Params)                                  \
    X(Hero_Follower_Unit, Hero_Follower_Unit_Params)            \
    X(Hero_Ball_Of_Death, Hero_Ball_Of_Death_Params)            \
    X(Group_Spawn, Group_Spawn_Params)                          \
    X(Wall, Wall_Params)                                        \
    X(Boss_5_Shooter, Boss_5_Shooter_Params)                    \
    X(Portal_Button, Portal_Button_Params)                      \
    X(Portal_Quest_Marker, Quest_Portal_Params)                 \
    X(Portal_Master_Quest, Quest_Portal_Params)                 \
    X(Portal_Quest_Weaponsmith, Quest_Portal_Params)            \
    X(Portal_Level_Exit, Portal_Level_Exit_Params)              \
    X(Memory_Stone, Memory_Stone_Params)                        \
    X(Memory_Trigger, Memory_Stone_Params)                      \
    X(Completion_Marker, Completion_Marker_Params)              \
    X(Shop, Shop_Params)                                        \
    X(Sign, Sign_Params)                                        \
    X(Loot, Loot_Params)                                        \
    X(Prisoner, Prisoner_Params)                                \
    X(Spirit, Spirit_Params)                                    \
    X(Gift, Gift_Params)                                        \
    X(Weapon_Pickup, Weapon_Pickup_Params)                      \
    X(Weapon_Pickup_Purchase_Anim, Weapon_Pickup_Params)        \
    X(Mine, Thrown_Weapon_Params)                               \
    X(Grenade, Thrown_Weapon_Params)                            \
    X(Vortex, Vortex_Params)                                    \
    X(Projectile_Air, Projectile_Air_Params)                    \
    X(Projectile_Ground, Projectile_Ground_Params)              \
    X(Projectile_Beam, Projectile_Beam_Params)                  \
    X(Projectile_Orbital, Projectile_Orbital_Params)            \
    X(Projectile_Flame, Projectile_Flame_Params)                \
    X(Projectile_Bullet, Projectile_Bullet_Params)              \
    X(Missile, Missile_Params)                                  \
    X(Damage_Area, Damage_Area_Payload)                         \
    X(Grass_Fire, Grass_Fire_Params)                            \
    X(Spread_Fire_Area, Spread_Fire_Area_Params)                \
    X(Particle_Emitter, Particle_Emitter_Params)                \
    X(Particle_Emitter_Multi, Particle_Emitter_Multi_Params)    \
    X(Shockwave, Shockwave_Params)                              \
    X(Light_Effect, Light_Effect_Params)                        \
    X(Prop_Light, Prop_Light_Params)                            \
    X(Lightning_Effect, Lightning_Effect_Params)                \
    X(Ambient_Lighting_Effect, Ambient_Lighting_Effect_Params)  \
    X(Impact_Warning, Impact_Warning_Params)                    \
    X(Direction_Warning, Direction_Warning_Params)              \
    X(Ground_Splat_Circle, Ground_Splat_Circle_Params)          \
    X(Time_Delay, Time_Delay_Params)                            \
    X(Camera_Shake, Camera_Shake_Params)                        \
    X(Swipe_Animation, Swipe_Animation_Params)                  \
    X(Light_Column, Light_Column_Params)                        \
    X(Ribbon, Ribbon_Params)                                    \
    X(Corpse, Corpse_Params)                                    \
    X(Meteorite, Meteorite_Params)                              \
    X(Speech_Balloon, Speech_Balloon_Params)

// What is wrong with where a request would stand. A place that is not made of
// finite numbers, or that lies farther outside the level than the widest level
// (64 cells) or the level itself is large, comes from a fault (a value never set, a division gone wrong); an
// entity made there would spread it to everything it touches.
enum class Spawn_Place_Fault : uint8_t { none, not_finite, off_level };
// The no-place mark is sound. A level size of (0, 0) (no level) checks only
// that the numbers are finite.
Spawn_Place_Fault Check_Spawn_Place(glm::vec3 position, glm::vec2 level_size);

struct Spawn_Request {
    int32_t type = -1;  // Entity_Type::Id
    glm::vec3 position{SPAWN_NO_PLACE, SPAWN_NO_PLACE, SPAWN_NO_PLACE};
    uint8_t payload[SPAWN_PAYLOAD_BYTES] = {};

#define HM_SPAWN_PAYLOAD_ACCESS(name, layout)                                     \
    void Set_##name##_Params(const layout& params) { Set_Payload(&params, sizeof(layout)); } \
    layout Get_##name##_Params() const { return Read_Payload<layout>(); }
    HM_SPAWN_PAYLOAD_VARIANTS(HM_SPAWN_PAYLOAD_ACCESS)
#undef HM_SPAWN_PAYLOAD_ACCESS

    // x and y of the point, z the ground height there (0 where that is under water).
    void Place_On_Terrain(const Terrain_Cell_Grid& terrain, glm::vec2 point);
    // The same on the ground of the level the simulation plays.
    void Place_On_Ground(const Game_Simulation& simulation, glm::vec2 point);

    void Set_Payload(const void* bytes, size_t size) {
        std::memset(payload, 0, sizeof(payload));
        std::memcpy(payload, bytes, size < sizeof(payload) ? size : sizeof(payload));
    }
    template <typename Layout>
    Layout Read_Payload() const {
        static_assert(std::is_trivially_copyable_v<Layout> && sizeof(Layout) <= SPAWN_PAYLOAD_BYTES);
        Layout layout;
        std::memcpy(static_cast<void*>(&layout), payload, sizeof(Layout));
        return layout;
    }
};
