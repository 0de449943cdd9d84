// Units: the common records every unit is born with, the record that ties it to
// its kind's behaviour, and the hero's own records and children.
#include "engine/core/log.h"
#include "game/assets/sprite_tables.h"
#include "engine/core/random.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/prop_light.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/unit_archetypes.h"
#include "game/sim/unit_weapon.h"

#include <iterator>

namespace {

// The build fails if the sprite table is renumbered, because the hero's direction markers and
// ground glow are written with these two ids.
static_assert(int(Sprite_Assets::id_player_direction_1) == 775 &&
                  int(Sprite_Assets::id_point_light_ground_with_rays_small) == 782,
              "the hero's markers and light keep their sprites");

using U = Unit_Config_Id;
// This is the full circle in radians, used to draw a random starting angle.
constexpr float TWO_PI = 6.2831855f;
// A new shield reads as having flashed long ago.
constexpr float SHIELD_NO_FLASH = 9999.0f;
constexpr Ambient_Shadow_Config_Id UNIT_SHADOW = Ambient_Shadow_Config_Id::basic_dude;
constexpr float UNIT_POINT_LIGHT_SHADOW = 0.1f;
constexpr float BERSERKER_GLOW_SECONDS = 0.5f;
constexpr Prop_Light_Config_Id BERSERKER_HIGHLIGHT = Prop_Light_Config_Id::hero_berserker_highlight;
// Captains get a marker only when the level's goal equals this value.
constexpr int32_t LEVEL_GOAL_KILL_CAPTAINS = 0;

// This returns whatever the record storage's Add_Component returns; every caller checks it for
// null before writing.
template <typename Record>
Record* Add(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Add_Component(entity);
}

Entity_Handle Child_At(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 position) {
    return Create_Child_Entity_At(simulation, unit, position);
}

void Add_Status_Byte(Game_Simulation& simulation, Entity_Handle entity, uint8_t value) {
    if (Component_Status_Byte* record = Add<Component_Status_Byte>(simulation, entity)) record->flags = value;
}

void Add_Damage_Resistance(Game_Simulation& simulation, Entity_Handle entity, uint32_t flags) {
    if (Component_Damage_Resistance* record = Add<Component_Damage_Resistance>(simulation, entity)) {
        record->flags = flags;
        record->countdown = -1.0f;
    }
}

// ---- Unit kinds

template <typename Record>
bool Room_For(Game_Simulation& simulation, const char** full) {
    return Factory_Room<Record>(simulation, full);
}

// This covers every storage Setup_Hero fills unconditionally. Ground sprites need two slots
// because the two marker children each take one. The audio listener is left out because Setup_Hero
// adds it only when there is room.
bool Hero_Room(Game_Simulation& simulation, const char** full) {
    return Factory_Room<Component_Hero>(simulation, full) && Factory_Room<Component_Hero_Power_Up>(simulation, full) &&
           Factory_Room<Component_Hero_Secondary_Weapon>(simulation, full) &&
           Factory_Room<Component_Ground_Sprite>(simulation, full, 2) &&
           Factory_Room<Component_Overlay_Sprite>(simulation, full) &&
           Factory_Room<Component_Splat_Circle>(simulation, full) &&
           Factory_Room<Component_Looping_Sound>(simulation, full);
}

// The position is ignored; only the AI record is added.
template <typename Record>
void Add_Plain(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) {
    Add<Record>(simulation, unit);
}

// A kind whose unit is marked (status byte 1) from birth.
template <typename Record>
void Add_Marked(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) {
    Add<Record>(simulation, unit);
    Add_Status_Byte(simulation, unit, 1);
}

// A kind that carries one child entity at its own place.
template <typename Record>
void Add_With_Child(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 position) {
    // The child is created only if the record was added, because the record is where its handle is
    // stored.
    if (auto* record = Add<Record>(simulation, unit)) record->child = Child_At(simulation, unit, position);
}

void Add_Basic_Melee(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) { Add_Basic_Melee_AI(simulation, unit); }

void Add_Soldier_Melee_Rage(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) {
    if (auto* record = Add<Component_Unit_AI_Soldier_Melee_Rage>(simulation, unit)) {
        // Without a master config, the default Master_Game_Config's rage time is used. Each unit
        // adds a random 0 to 1.5, so a rage time of 10 gives a timer between 10.0 and 11.5.
        const float rage_time = simulation.master_configuration ? simulation.master_configuration->rage_time
                                                                : Master_Game_Config().rage_time;
        record->rage_timer = rage_time + simulation.random->Range(0.0f, 1.5f);
    }
}

void Add_Skellington_Mage(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) {
    // The list entity is created before the record, so it exists even if adding the record fails.
    // The unit's handle is passed as an integer.
    const Entity_Handle list = Create_List_Entity(simulation, int32_t(unit));
    if (auto* record = Add<Component_Unit_AI_Skellington_Mage>(simulation, unit)) record->list = list;
}

// The king and the emperor: a child, a shield with its links, status 0.
template <typename Record>
void Add_Shielded_Ruler(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 position) {
    // The child is made before the record, so a failed record add still leaves the child in place.
    const Entity_Handle child = Child_At(simulation, unit, position);
    if (auto* record = Add<Record>(simulation, unit)) record->child = child;
    Add_Shield(simulation, unit);
    Add_Shield_Links(simulation, unit);
    Add_Status_Byte(simulation, unit, 0);
}

void Add_Bulletorama(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 position) {
    const Entity_Handle child = Child_At(simulation, unit, position);
    // The angle is drawn before the record is added, so the random stream advances whether or not
    // the record exists.
    const float angle = simulation.random->Range(0.0f, TWO_PI);
    if (auto* record = Add<Component_Unit_AI_Bulletorama>(simulation, unit)) {
        record->child = child;
        record->angle = angle;
    }
}

void Add_Robo_Bomber(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) {
    Add<Component_Unit_AI_Robo_Bomber>(simulation, unit);
    // The list entity is created only when the link record was added, and its handle is stored in
    // that link.
    if (auto* link = Add<Component_Entity_List_Link>(simulation, unit))
        link->list = Create_List_Entity(simulation, int32_t(unit));
}

void Add_Escaper(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) {
    // Its body sensor is already on it, so the detector always gets a child.
    const Entity_Handle detector =
        Add_Sensor(simulation, unit, int32_t(Sensor_Type::st_detector_ENEMY_UNITS_OF_ENEMY_NO_ENV), 0, 0.01f);
    // Flags 0 give the escaper a resistance record that resists nothing.
    Add_Damage_Resistance(simulation, unit, 0);
    if (auto* record = Add<Component_Unit_AI_Escaper>(simulation, unit)) record->detector = detector;
}

// The animals idle around where they were born.
template <typename Record>
void Add_Animal(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 position) {
    // The idle time is drawn before the record is added, so the draw happens even if the add
    // fails. Home is the birth point's x and y.
    const float idle = simulation.random->Range(3.0f, 20.0f);
    if (auto* record = Add<Record>(simulation, unit)) {
        record->home = glm::vec2(position.x, position.y);
        record->idle_timer = idle;
    }
}

void Add_Ghost_Berserker(Game_Simulation& simulation, Entity_Handle unit, glm::vec3) {
    // The ghost's glow starts dark and rises to full over half a second.
    if (Add_Light(simulation, unit)) Component_Light::Clear(simulation, unit);
    // Prop_Light::Init sets the behaviour up from the berserker highlight config, and Retarget
    // then moves its intensity toward 1.0 over BERSERKER_GLOW_SECONDS.
    if (auto* behaviour = Add<Component_Prop_Light_Behaviour>(simulation, unit)) {
        Prop_Light::Init(*behaviour, *simulation.configuration, BERSERKER_HIGHLIGHT, *simulation.random);
        behaviour->intensity.Retarget(1.0f, BERSERKER_GLOW_SECONDS);
    }
    Add<Component_Unit_AI_Berserker>(simulation, unit);
}

// Storages a kind fills besides its AI record, checked in this order.
enum : uint8_t {
    // These are bit flags, combined with |. Each one maps to exactly one extra Factory_Room check
    // in Kind_Has_Room.
    NEEDS_SHIELD_LINKS = 1,
    NEEDS_STATUS_BYTE = 2,
    NEEDS_LIST_LINK = 4,
    NEEDS_LIST = 8,
    NEEDS_PROP_LIGHT = 16,
};

// What ties a unit kind to its behaviour: the room its records need, the
// entities it makes besides itself (children, lists, carriers) and how the
// records are added. The check before anything is built and the build read the
// same row, so they cannot disagree.
struct Unit_Kind_Row {
    Unit_Config_Id id;
    // This checks room for the kind's own records and may set *full when a check fails.
    bool (*room)(Game_Simulation&, const char**);
    // This is null only on the hero row, which sends Setup_Unit to Setup_Hero.
    void (*add)(Game_Simulation&, Entity_Handle, glm::vec3);  // the hero is built by Setup_Hero
    // This is a mask of NEEDS_* bits.
    uint8_t needs;
    // This counts the entities the kind creates besides the unit itself. Setup_Unit adds this
    // count to the number of touch sensors before asking for room.
    int8_t entities;
};

// Rows are looked up by id, so a new unit id needs a row at exactly its index. The static_assert
// below rejects any other order.
constexpr Unit_Kind_Row UNIT_KINDS[] = {
    {U::hero_bear, Hero_Room, nullptr, 0, HERO_CHILDREN_AT_BIRTH},
    {U::unit_peasant_melee, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_soldier_melee, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_soldier_melee_rage, Room_For<Component_Unit_AI_Soldier_Melee_Rage>, Add_Soldier_Melee_Rage, 0, 0},
    {U::unit_soldier_archer, Room_For<Component_Unit_AI_Basic_Archer>, Add_Plain<Component_Unit_AI_Basic_Archer>, 0, 0},
    {U::unit_soldier_rogue, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_skellington_melee, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_skellington_melee_robo, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_skellington_archer, Room_For<Component_Unit_AI_Basic_Archer>, Add_Plain<Component_Unit_AI_Basic_Archer>, 0, 0},
    {U::unit_skellington_dog, Room_For<Component_Unit_AI_Skellington_Dog>, Add_Plain<Component_Unit_AI_Skellington_Dog>, 0, 0},
    {U::unit_skellington_knight, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_skellington_mage, Room_For<Component_Unit_AI_Skellington_Mage>, Add_Skellington_Mage, NEEDS_LIST, 1},
    {U::unit_skellington_fire_bomber, Room_For<Component_Unit_AI_Basic_Archer>, Add_Plain<Component_Unit_AI_Basic_Archer>, 0, 0},
    {U::unit_skellington_king, Room_For<Component_Unit_AI_Skellington_King>,
     Add_Shielded_Ruler<Component_Unit_AI_Skellington_King>, NEEDS_SHIELD_LINKS | NEEDS_STATUS_BYTE, 1},
    {U::unit_skellington_emperor, Room_For<Component_Unit_AI_Skellington_Emperor>,
     Add_Shielded_Ruler<Component_Unit_AI_Skellington_Emperor>, NEEDS_SHIELD_LINKS | NEEDS_STATUS_BYTE, 1},
    {U::unit_skellington_captain_melee, Room_For<Component_Unit_AI_Captain_Melee>, Add_With_Child<Component_Unit_AI_Captain_Melee>, 0, 1},
    {U::unit_skellington_captain_melee_turbo, Room_For<Component_Unit_AI_Captain_Melee_Turbo>,
     Add_With_Child<Component_Unit_AI_Captain_Melee_Turbo>, 0, 1},
    {U::unit_skellington_captain_shooter, Room_For<Component_Unit_AI_Captain_Shooter>,
     Add_With_Child<Component_Unit_AI_Captain_Shooter>, 0, 1},
    {U::unit_skellington_captain_bomber, Room_For<Component_Unit_AI_Captain_Bomber>,
     Add_With_Child<Component_Unit_AI_Captain_Bomber>, 0, 1},
    {U::unit_skellington_captain_monster, Room_For<Component_Unit_AI_Captain_Melee>,
     Add_With_Child<Component_Unit_AI_Captain_Melee>, 0, 1},
    {U::unit_ninja, Room_For<Component_Unit_AI_Ninja>, Add_Marked<Component_Unit_AI_Ninja>, NEEDS_STATUS_BYTE, 0},
    {U::unit_witch, Room_For<Component_Unit_AI_Witch>, Add_Marked<Component_Unit_AI_Witch>, NEEDS_STATUS_BYTE, 0},
    {U::unit_golem, Room_For<Component_Unit_AI_Golem>, Add_With_Child<Component_Unit_AI_Golem>, 0, 1},
    {U::unit_bombshroom, Room_For<Component_Unit_AI_Bombshroom>, Add_Marked<Component_Unit_AI_Bombshroom>, NEEDS_STATUS_BYTE, 0},
    {U::unit_shockblob, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_rollerball, Room_For<Component_Unit_AI_Rollerball>, Add_Plain<Component_Unit_AI_Rollerball>, 0, 0},
    {U::unit_bulletorama, Room_For<Component_Unit_AI_Bulletorama>, Add_Bulletorama, 0, 1},
    {U::unit_robo_electro, Room_For<Component_Unit_AI_Robo_Electro>, Add_Plain<Component_Unit_AI_Robo_Electro>, 0, 0},
    {U::unit_robo_bomber, Room_For<Component_Unit_AI_Robo_Bomber>, Add_Robo_Bomber, NEEDS_LIST_LINK | NEEDS_LIST, 1},
    {U::unit_robo_chaser, Room_For<Component_Unit_AI_Robo_Chaser>, Add_Plain<Component_Unit_AI_Robo_Chaser>, 0, 0},
    {U::unit_spider, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_spider_fire, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_glowy, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_sheep_angry, Room_For<Component_Unit_AI_Basic_Melee>, Add_Basic_Melee, 0, 0},
    {U::unit_escaper, Room_For<Component_Unit_AI_Escaper>, Add_Escaper, 0, 1},
    {U::unit_env_bear, Room_For<Component_Unit_AI_Animal_Melee>, Add_Animal<Component_Unit_AI_Animal_Melee>, 0, 0},
    {U::unit_env_sheep, Room_For<Component_Unit_AI_Animal_Idler>, Add_Animal<Component_Unit_AI_Animal_Idler>, 0, 0},
    {U::unit_ghost_berserker, Room_For<Component_Unit_AI_Berserker>, Add_Ghost_Berserker, NEEDS_PROP_LIGHT, 0},
};

// This runs at compile time and checks that the row at position i carries id i, which is what lets
// Kind_Row index the table directly.
constexpr bool Rows_In_Id_Order() {
    for (size_t i = 0; i < std::size(UNIT_KINDS); ++i)
        if (int32_t(UNIT_KINDS[i].id) != int32_t(i)) return false;
    return true;
}
static_assert(Rows_In_Id_Order(), "one kind row per unit id, in id order");

// The row of a checked id.
const Unit_Kind_Row& Kind_Row(Unit_Config_Id id) { return UNIT_KINDS[size_t(id)]; }

// Room for everything the kind adds, asked before anything is added.
bool Kind_Has_Room(Game_Simulation& simulation, const Unit_Kind_Row& kind, const char** full) {
    // The chain stops at the first storage without room, so *full reflects that one failing check.
    // Each unset NEEDS bit makes its clause true without calling Factory_Room.
    return kind.room(simulation, full) &&
           (!(kind.needs & NEEDS_SHIELD_LINKS) || Factory_Room<Component_Shield_Links>(simulation, full)) &&
           (!(kind.needs & NEEDS_STATUS_BYTE) || Factory_Room<Component_Status_Byte>(simulation, full)) &&
           (!(kind.needs & NEEDS_LIST_LINK) || Factory_Room<Component_Entity_List_Link>(simulation, full)) &&
           (!(kind.needs & NEEDS_LIST) || Factory_Room<Component_Entity_List>(simulation, full)) &&
           (!(kind.needs & NEEDS_PROP_LIGHT) || Factory_Room<Component_Prop_Light_Behaviour>(simulation, full));
}

void Setup_Hero(Game_Simulation& simulation, Entity_Handle hero, glm::vec3 position, glm::vec2 direction) {
    // If the hero record cannot be added, nothing else is built. The children need this record to
    // hold their handles.
    Component_Hero* record = Add<Component_Hero>(simulation, hero);
    if (!record) return;
    // Slots 0 and 1 are plain children, 2 and 3 carry ground-sprite markers, 4 carries the
    // direction overlay, 5 carries the splat circle and 6 carries the glow light.
    Add_Hero_Child(simulation, hero, *record, 0, position);
    Add_Hero_Child(simulation, hero, *record, 1, position);
    Add_Hero_Marker_Child(simulation, hero, *record, 2, position);
    Add_Hero_Marker_Child(simulation, hero, *record, 3, position);
    const Entity_Handle overlay = Add_Hero_Child(simulation, hero, *record, 4, position);
    if (Component_Overlay_Sprite* sprite = Add<Component_Overlay_Sprite>(simulation, overlay))
        sprite->sprite_id = uint16_t(Sprite_Assets::id_player_direction_1);
    const Entity_Handle splat = Add_Hero_Child(simulation, hero, *record, 5, position);
    // The splat circle starts with every colour channel at zero, alpha included.
    if (Component_Splat_Circle* circle = Add<Component_Splat_Circle>(simulation, splat))
        circle->colour = glm::vec4(0.0f);

    Add_Damage_Resistance(simulation, hero, 0);
    // Init runs only on a record that was actually added.
    if (Component_Hero_Power_Up* power_up = Add<Component_Hero_Power_Up>(simulation, hero))
        Component_Hero_Power_Up::Init(*power_up);
    Add<Component_Hero_Secondary_Weapon>(simulation, hero);
    // Sounds are heard from one hero: a second one (there is room for two)
    // hears nothing.
    const char* full = nullptr;
    if (Factory_Room<Component_Audio_Listener>(simulation, &full)) Add<Component_Audio_Listener>(simulation, hero);
    if (Component_Looping_Sound* sound = Add<Component_Looping_Sound>(simulation, hero)) {
        sound->asset = int32_t(Assets::Asset_Id::audio_rage_loop_sfx);
        // The rage loop is added silent (volume 0) at normal pitch.
        sound->volume = 0.0f;
        sound->pitch = 1.0f;
    }
    if (Component_Light* light = Add_Light(simulation, hero)) {
        // The hero's own light casts no shadows and has no flare. The glow child below gets a
        // ground sprite with rays and no flare.
        light->cast_shadows = 0;
        light->flare_sprite_id = -1;
    }
    const Entity_Handle glow = Add_Hero_Child(simulation, hero, *record, 6, position);
    if (Component_Light* light = Add_Light(simulation, glow)) {
        light->light_sprite_id = uint16_t(Sprite_Assets::id_point_light_ground_with_rays_small);
        light->flare_sprite_id = -1;
    }
    if (Component_Animation_State_Machine* machine =
            simulation.components.Get<Component_Animation_State_Machine>().Find_Component(hero))
        Update_Facing_With_Hysteresis(*machine, direction, true);
    record->facing = direction;
}

}  // namespace

bool Setup_Unit(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position, glm::vec2 direction,
                Owner_Type owner, Unit_Config_Id unit_config, uint8_t ai_flag, uint8_t drop_flag) {
    // An invalid id fails here, before any room check or any record is added.
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Unit_Config_Id(unit_config), "Unit_Config",
                              int32_t(unit_config)))
        return false;
    const Unit_Config& config = *simulation.configuration->Get_Unit_Config(unit_config);
    // The marker needs the captain flag, the presence of level parameters and the kill-captains
    // goal; missing parameters mean no marker.
    const bool captain_marker = config.is_captain && simulation.parameters &&
                                simulation.parameters->level_goal == LEVEL_GOAL_KILL_CAPTAINS;
    const char* full = nullptr;
    const Unit_Kind_Row& kind = Kind_Row(unit_config);
    // Every storage the unit will touch is checked before anything is added, so a shortage leaves
    // the entity without any new records.
    const bool room = Kind_Has_Room(simulation, kind, &full) &&
                      Factory_Room<Unit_AI_State>(simulation, &full) &&
                      (!captain_marker || Factory_Room<Component_Captain_Marker>(simulation, &full));
    // A captain shooter with 2 touch sensors needs 1 + 2 = 3 extra entities.
    const int32_t entities = kind.entities + config.touch_detect_sensors.count;
    // When room or entities are short, the unit is not built and false is returned.
    if (!Factory_Check_Room(simulation, entity, room, &full, entities)) return false;

    // 1..2: drawing first; the facing rule needs only the direction.
    Add_Animated_Visual(simulation, entity, config.animation_state_machine_id, true, UNIT_SHADOW,
                        UNIT_POINT_LIGHT_SHADOW);
    if (Component_Animation_State_Machine* machine =
            simulation.components.Get<Component_Animation_State_Machine>().Find_Component(entity))
        Update_Facing_From_Direction(*machine, direction);
    Add_Position(simulation, entity, position);
    // 3..12: body, health, status.
    Add_Physics_Body(simulation, entity, uint8_t(uint32_t(config.collider_type) & 15u), config.move_collider_size * 0.5f);
    // Health and the frame-hit record come together, and only for units with positive health.
    if (config.full_health > 0.0f) {
        Add_Health(simulation, entity, config.full_health);
        Add<Component_Frame_Hits>(simulation, entity);
    }
    if (config.health_bar_cfg_id != Health_Bar_Config_Id::NONE)
        if (Component_Health_Bar* bar = Add<Component_Health_Bar>(simulation, entity)) {
            bar->config = int32_t(config.health_bar_cfg_id);
            bar->visible = 1;
        }
    if (config.damage_av_cfg != Damage_Audiovisual_Config_Id::NONE)
        if (Component_Damage_Audiovisual* av = Add<Component_Damage_Audiovisual>(simulation, entity))
            av->config = int32_t(config.damage_av_cfg);
    if (config.allow_stun) Add<Component_Stun>(simulation, entity);
    if (config.allow_shock) Add<Component_Shock>(simulation, entity);
    if (config.allow_shield) Add_Shield(simulation, entity);
    Add<Component_Rage_State>(simulation, entity);
    if (captain_marker) Add<Component_Captain_Marker>(simulation, entity);
    // 13..14: sensors; the touch sensors after the body's go on children.
    const float radius = config.move_collider_size * 0.5f;
    // The body sensor goes on first, so the touch sensors after it land on children. With
    // move_collider_size 1.0 and touch_distance 0.25, the body sensor has radius 0.5 and the touch
    // sensors 0.75.
    Add_Sensor(simulation, entity, Sensor_Kind_Table_Get(owner), 0, radius);
    for (int32_t i = 0; i < config.touch_detect_sensors.count; ++i)
        Add_Sensor(simulation, entity,
                   Sensor_Resolve_Category(owner, config.touch_detect_sensors[i].sensor_type_detect), 0,
                   radius + config.touch_distance);
    // 15..18: timers, flags, owner, AI.
    Add<Component_Unit_Timers>(simulation, entity);
    if (Component_Unit_Flags* flags = Add<Component_Unit_Flags>(simulation, entity))
        flags->flags = drop_flag == 0 ? UNIT_FLAG_NO_DEATH_DROP : 0;
    if (Component_Owner* record = Add<Component_Owner>(simulation, entity)) record->owner = int32_t(owner);
    if (Unit_AI_State* ai = Add<Unit_AI_State>(simulation, entity)) {
        ai->unit_config = int32_t(unit_config);
        // Home is the birth point's x and y, and the weapon comes from the config's default
        // weapon.
        ai->weapon = Unit_Weapon_For_Unit(config.default_weapon);
        ai->home = glm::vec2(position.x, position.y);
        ai->ai_flag = ai_flag;
    }

    // The kind-specific records go on last, after the shared unit records; the hero row has no add
    // function and goes to Setup_Hero.
    if (kind.add)
        kind.add(simulation, entity, position);
    else
        Setup_Hero(simulation, entity, position, direction);
    return true;
}

void Add_Basic_Melee_AI(Game_Simulation& simulation, Entity_Handle entity) {
    // This adds only the basic melee AI record.
    Add<Component_Unit_AI_Basic_Melee>(simulation, entity);
}

void Add_Shield(Game_Simulation& simulation, Entity_Handle entity) {
    if (Component_Shield* shield = Add<Component_Shield>(simulation, entity)) {
        // A new shield starts with no flash running and reads as long past its last flash.
        shield->flash_countdown = 0.0f;
        shield->time_since_flash = SHIELD_NO_FLASH;
    }
}

// The links record is added empty.
void Add_Shield_Links(Game_Simulation& simulation, Entity_Handle entity) { Add<Component_Shield_Links>(simulation, entity); }

Entity_Handle Add_Hero_Child(Game_Simulation& simulation, Entity_Handle hero, Component_Hero& record, int32_t slot,
                             glm::vec3 position) {
    // The child is always created. A slot outside 0..HERO_CHILD_SLOTS-1 is not recorded in the
    // hero record, but the child is still returned.
    const Entity_Handle child = Create_Child_Entity_At(simulation, hero, position);
    if (slot >= 0 && slot < HERO_CHILD_SLOTS) record.children[slot] = child;
    return child;
}

Entity_Handle Add_Hero_Marker_Child(Game_Simulation& simulation, Entity_Handle hero, Component_Hero& record,
                                    int32_t slot, glm::vec3 position) {
    const Entity_Handle child = Add_Hero_Child(simulation, hero, record, slot, position);
    // The ground sprite uses the same direction sprite as the overlay; if the record cannot be
    // added, the child has no sprite.
    if (Component_Ground_Sprite* sprite = Add<Component_Ground_Sprite>(simulation, child))
        sprite->sprite_id = uint16_t(Sprite_Assets::id_player_direction_1);
    return child;
}
