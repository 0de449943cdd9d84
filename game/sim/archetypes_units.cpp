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

namespace {

static_assert(int(Sprite_Assets::id_player_direction_1) == 775 &&
                  int(Sprite_Assets::id_point_light_ground_with_rays_small) == 782,
              "the hero's markers and light keep their sprites");

using U = Unit_Config_Id;
constexpr float TWO_PI = 6.2831855f;
constexpr float SHIELD_NO_FLASH = 9999.0f;
constexpr Ambient_Shadow_Config_Id UNIT_SHADOW = Ambient_Shadow_Config_Id::basic_dude;
constexpr float UNIT_POINT_LIGHT_SHADOW = 0.1f;
constexpr float BERSERKER_GLOW_SECONDS = 0.5f;
constexpr Prop_Light_Config_Id BERSERKER_HIGHLIGHT = Prop_Light_Config_Id::hero_berserker_highlight;
constexpr int32_t LEVEL_GOAL_KILL_CAPTAINS = 0;

// What a unit's kind needs beyond the common records, asked before anything is
// added: its storages' room and the entities for its children and lists.
bool Kind_Has_Room(Game_Simulation& simulation, Unit_Config_Id id, const char** full) {
    switch (id) {
        case U::hero_bear:
            return Factory_Room<Component_Hero>(simulation, full) &&
                   Factory_Room<Component_Hero_Power_Up>(simulation, full) &&
                   Factory_Room<Component_Hero_Secondary_Weapon>(simulation, full) &&
                   Factory_Room<Component_Ground_Sprite>(simulation, full, 2) &&
                   Factory_Room<Component_Overlay_Sprite>(simulation, full) &&
                   Factory_Room<Component_Splat_Circle>(simulation, full) &&
                   Factory_Room<Component_Looping_Sound>(simulation, full);
        case U::unit_peasant_melee:
        case U::unit_soldier_melee:
        case U::unit_soldier_rogue:
        case U::unit_skellington_melee:
        case U::unit_skellington_melee_robo:
        case U::unit_skellington_knight:
        case U::unit_shockblob:
        case U::unit_spider:
        case U::unit_spider_fire:
        case U::unit_glowy:
        case U::unit_sheep_angry: return Factory_Room<Component_Unit_AI_Basic_Melee>(simulation, full);
        case U::unit_soldier_melee_rage: return Factory_Room<Component_Unit_AI_Soldier_Melee_Rage>(simulation, full);
        case U::unit_soldier_archer:
        case U::unit_skellington_archer:
        case U::unit_skellington_fire_bomber: return Factory_Room<Component_Unit_AI_Basic_Archer>(simulation, full);
        case U::unit_skellington_dog: return Factory_Room<Component_Unit_AI_Skellington_Dog>(simulation, full);
        case U::unit_skellington_mage:
            return Factory_Room<Component_Unit_AI_Skellington_Mage>(simulation, full) &&
                   Factory_Room<Component_Entity_List>(simulation, full);
        case U::unit_skellington_king:
        case U::unit_skellington_emperor:
            return (id == U::unit_skellington_king ? Factory_Room<Component_Unit_AI_Skellington_King>(simulation, full)
                                                   : Factory_Room<Component_Unit_AI_Skellington_Emperor>(simulation, full)) &&
                   Factory_Room<Component_Shield_Links>(simulation, full) &&
                   Factory_Room<Component_Status_Byte>(simulation, full);
        case U::unit_skellington_captain_melee:
        case U::unit_skellington_captain_monster: return Factory_Room<Component_Unit_AI_Captain_Melee>(simulation, full);
        case U::unit_skellington_captain_melee_turbo:
            return Factory_Room<Component_Unit_AI_Captain_Melee_Turbo>(simulation, full);
        case U::unit_skellington_captain_shooter: return Factory_Room<Component_Unit_AI_Captain_Shooter>(simulation, full);
        case U::unit_skellington_captain_bomber: return Factory_Room<Component_Unit_AI_Captain_Bomber>(simulation, full);
        case U::unit_ninja:
            return Factory_Room<Component_Unit_AI_Ninja>(simulation, full) &&
                   Factory_Room<Component_Status_Byte>(simulation, full);
        case U::unit_witch:
            return Factory_Room<Component_Unit_AI_Witch>(simulation, full) &&
                   Factory_Room<Component_Status_Byte>(simulation, full);
        case U::unit_golem: return Factory_Room<Component_Unit_AI_Golem>(simulation, full);
        case U::unit_bombshroom:
            return Factory_Room<Component_Unit_AI_Bombshroom>(simulation, full) &&
                   Factory_Room<Component_Status_Byte>(simulation, full);
        case U::unit_rollerball: return Factory_Room<Component_Unit_AI_Rollerball>(simulation, full);
        case U::unit_bulletorama: return Factory_Room<Component_Unit_AI_Bulletorama>(simulation, full);
        case U::unit_robo_electro: return Factory_Room<Component_Unit_AI_Robo_Electro>(simulation, full);
        case U::unit_robo_bomber:
            return Factory_Room<Component_Unit_AI_Robo_Bomber>(simulation, full) &&
                   Factory_Room<Component_Entity_List_Link>(simulation, full) &&
                   Factory_Room<Component_Entity_List>(simulation, full);
        case U::unit_robo_chaser: return Factory_Room<Component_Unit_AI_Robo_Chaser>(simulation, full);
        case U::unit_escaper: return Factory_Room<Component_Unit_AI_Escaper>(simulation, full);
        case U::unit_env_bear: return Factory_Room<Component_Unit_AI_Animal_Melee>(simulation, full);
        case U::unit_env_sheep: return Factory_Room<Component_Unit_AI_Animal_Idler>(simulation, full);
        case U::unit_ghost_berserker:
            return Factory_Room<Component_Unit_AI_Berserker>(simulation, full) &&
                   Factory_Room<Component_Prop_Light_Behaviour>(simulation, full);
        default: return true;
    }
}

// Entities a unit of the kind makes besides itself (children, lists, carriers).
int32_t Kind_Entities(Unit_Config_Id id) {
    switch (id) {
        case U::hero_bear: return HERO_CHILDREN_AT_BIRTH;
        case U::unit_skellington_mage:
        case U::unit_skellington_king:
        case U::unit_skellington_emperor:
        case U::unit_skellington_captain_melee:
        case U::unit_skellington_captain_monster:
        case U::unit_skellington_captain_melee_turbo:
        case U::unit_skellington_captain_shooter:
        case U::unit_skellington_captain_bomber:
        case U::unit_golem:
        case U::unit_bulletorama:
        case U::unit_robo_bomber:
        case U::unit_escaper: return 1;
        default: return 0;
    }
}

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

// The record that ties the unit to its kind's behaviour.
void Add_Kind(Game_Simulation& simulation, Entity_Handle unit, Unit_Config_Id id, glm::vec3 position) {
    Random_Generator& random = *simulation.random;
    switch (id) {
        case U::unit_peasant_melee:
        case U::unit_soldier_melee:
        case U::unit_soldier_rogue:
        case U::unit_skellington_melee:
        case U::unit_skellington_melee_robo:
        case U::unit_skellington_knight:
        case U::unit_shockblob:
        case U::unit_spider:
        case U::unit_spider_fire:
        case U::unit_glowy:
        case U::unit_sheep_angry: Add_Basic_Melee_AI(simulation, unit); break;
        case U::unit_soldier_melee_rage:
            if (auto* record = Add<Component_Unit_AI_Soldier_Melee_Rage>(simulation, unit)) {
                const float rage_time = simulation.master_configuration ? simulation.master_configuration->rage_time
                                                                        : Master_Game_Config().rage_time;
                record->rage_timer = rage_time + random.Range(0.0f, 1.5f);
            }
            break;
        case U::unit_soldier_archer:
        case U::unit_skellington_archer:
        case U::unit_skellington_fire_bomber: Add<Component_Unit_AI_Basic_Archer>(simulation, unit); break;
        case U::unit_skellington_dog: Add<Component_Unit_AI_Skellington_Dog>(simulation, unit); break;
        case U::unit_skellington_mage: {
            const Entity_Handle list = Create_List_Entity(simulation, int32_t(unit));
            if (auto* record = Add<Component_Unit_AI_Skellington_Mage>(simulation, unit)) record->list = list;
            break;
        }
        case U::unit_skellington_king:
        case U::unit_skellington_emperor: {
            const Entity_Handle child = Child_At(simulation, unit, position);
            if (id == U::unit_skellington_king) {
                if (auto* record = Add<Component_Unit_AI_Skellington_King>(simulation, unit)) record->marker = child;
            } else if (auto* record = Add<Component_Unit_AI_Skellington_Emperor>(simulation, unit)) {
                record->marker = child;
            }
            Add_Shield(simulation, unit);
            Add_Shield_Links(simulation, unit);
            Add_Status_Byte(simulation, unit, 0);
            break;
        }
        case U::unit_skellington_captain_melee:
        case U::unit_skellington_captain_monster:
            if (auto* record = Add<Component_Unit_AI_Captain_Melee>(simulation, unit))
                record->marker = Child_At(simulation, unit, position);
            break;
        case U::unit_skellington_captain_melee_turbo:
            if (auto* record = Add<Component_Unit_AI_Captain_Melee_Turbo>(simulation, unit))
                record->marker = Child_At(simulation, unit, position);
            break;
        case U::unit_skellington_captain_shooter:
            if (auto* record = Add<Component_Unit_AI_Captain_Shooter>(simulation, unit))
                record->marker = Child_At(simulation, unit, position);
            break;
        case U::unit_skellington_captain_bomber:
            if (auto* record = Add<Component_Unit_AI_Captain_Bomber>(simulation, unit))
                record->marker = Child_At(simulation, unit, position);
            break;
        case U::unit_ninja:
            Add<Component_Unit_AI_Ninja>(simulation, unit);
            Add_Status_Byte(simulation, unit, 1);
            break;
        case U::unit_witch:
            Add<Component_Unit_AI_Witch>(simulation, unit);
            Add_Status_Byte(simulation, unit, 1);
            break;
        case U::unit_golem:
            if (auto* record = Add<Component_Unit_AI_Golem>(simulation, unit))
                record->marker = Child_At(simulation, unit, position);
            break;
        case U::unit_bombshroom:
            Add<Component_Unit_AI_Bombshroom>(simulation, unit);
            Add_Status_Byte(simulation, unit, 1);
            break;
        case U::unit_rollerball: Add<Component_Unit_AI_Rollerball>(simulation, unit); break;
        case U::unit_bulletorama: {
            const Entity_Handle child = Child_At(simulation, unit, position);
            const float angle = random.Range(0.0f, TWO_PI);
            if (auto* record = Add<Component_Unit_AI_Bulletorama>(simulation, unit)) {
                record->marker = child;
                record->angle = angle;
            }
            break;
        }
        case U::unit_robo_electro: Add<Component_Unit_AI_Robo_Electro>(simulation, unit); break;
        case U::unit_robo_bomber:
            Add<Component_Unit_AI_Robo_Bomber>(simulation, unit);
            if (auto* link = Add<Component_Entity_List_Link>(simulation, unit))
                link->list = Create_List_Entity(simulation, int32_t(unit));
            break;
        case U::unit_robo_chaser: Add<Component_Unit_AI_Robo_Chaser>(simulation, unit); break;
        case U::unit_escaper: {
            // Its body sensor is already on it, so the detector always gets a child.
            const Entity_Handle detector = Add_Sensor(simulation, unit, int32_t(Sensor_Type::st_detector_ENEMY_UNITS_OF_ENEMY_NO_ENV), 0, 0.01f);
            Add_Damage_Resistance(simulation, unit, 0);
            if (auto* record = Add<Component_Unit_AI_Escaper>(simulation, unit)) record->detector = detector;
            break;
        }
        case U::unit_env_bear: {
            const float idle = random.Range(3.0f, 20.0f);
            if (auto* record = Add<Component_Unit_AI_Animal_Melee>(simulation, unit)) {
                record->home = glm::vec2(position.x, position.y);
                record->idle_timer = idle;
            }
            break;
        }
        case U::unit_env_sheep: {
            const float idle = random.Range(3.0f, 20.0f);
            if (auto* record = Add<Component_Unit_AI_Animal_Idler>(simulation, unit)) {
                record->home = glm::vec2(position.x, position.y);
                record->idle_timer = idle;
            }
            break;
        }
        case U::unit_ghost_berserker:
            // The ghost's glow starts dark and rises to full over half a second.
            if (Add_Light(simulation, unit)) Component_Light::Clear(simulation, unit);
            if (auto* behaviour = Add<Component_Prop_Light_Behaviour>(simulation, unit)) {
                Prop_Light::Init(*behaviour, *simulation.configuration, BERSERKER_HIGHLIGHT, random);
                behaviour->intensity.Retarget(1.0f, BERSERKER_GLOW_SECONDS);
            }
            Add<Component_Unit_AI_Berserker>(simulation, unit);
            break;
        default: break;
    }
}

void Setup_Hero(Game_Simulation& simulation, Entity_Handle hero, glm::vec3 position, glm::vec2 direction) {
    Component_Hero* record = Add<Component_Hero>(simulation, hero);
    if (!record) return;
    Add_Hero_Child(simulation, hero, *record, 0, position);
    Add_Hero_Child(simulation, hero, *record, 1, position);
    Add_Hero_Marker_Child(simulation, hero, *record, 2, position);
    Add_Hero_Marker_Child(simulation, hero, *record, 3, position);
    const Entity_Handle overlay = Add_Hero_Child(simulation, hero, *record, 4, position);
    if (Component_Overlay_Sprite* sprite = Add<Component_Overlay_Sprite>(simulation, overlay))
        sprite->sprite_id = uint16_t(Sprite_Assets::id_player_direction_1);
    const Entity_Handle splat = Add_Hero_Child(simulation, hero, *record, 5, position);
    if (Component_Splat_Circle* circle = Add<Component_Splat_Circle>(simulation, splat))
        circle->colour = glm::vec4(0.0f);

    Add_Damage_Resistance(simulation, hero, 0);
    if (Component_Hero_Power_Up* power_up = Add<Component_Hero_Power_Up>(simulation, hero))
        Component_Hero_Power_Up::Init(*power_up);
    Add<Component_Hero_Secondary_Weapon>(simulation, hero);
    // Sounds are heard from one hero: a second one (there is room for two)
    // hears nothing.
    const char* full = nullptr;
    if (Factory_Room<Component_Audio_Listener>(simulation, &full)) Add<Component_Audio_Listener>(simulation, hero);
    if (Component_Looping_Sound* sound = Add<Component_Looping_Sound>(simulation, hero)) {
        sound->asset = int32_t(Assets::Asset_Id::audio_rage_loop_sfx);
        sound->volume = 0.0f;
        sound->pitch = 1.0f;
    }
    if (Component_Light* light = Add_Light(simulation, hero)) {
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
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Unit_Config_Id(unit_config), "Unit_Config",
                              int32_t(unit_config)))
        return false;
    const Unit_Config& config = *simulation.configuration->Get_Unit_Config(unit_config);
    const bool captain_marker = config.is_captain && simulation.parameters &&
                                simulation.parameters->level_goal == LEVEL_GOAL_KILL_CAPTAINS;
    const char* full = nullptr;
    const bool room = Kind_Has_Room(simulation, unit_config, &full) &&
                      Factory_Room<Unit_AI_State>(simulation, &full) &&
                      (!captain_marker || Factory_Room<Component_Captain_Marker>(simulation, &full));
    const int32_t entities = Kind_Entities(unit_config) + config.touch_detect_sensors.count;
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
        ai->weapon = Unit_Weapon_For_Unit(config.default_weapon);
        ai->home = glm::vec2(position.x, position.y);
        ai->ai_flag = ai_flag;
    }

    if (unit_config == U::hero_bear)
        Setup_Hero(simulation, entity, position, direction);
    else
        Add_Kind(simulation, entity, unit_config, position);
    return true;
}

void Add_Basic_Melee_AI(Game_Simulation& simulation, Entity_Handle entity) {
    Add<Component_Unit_AI_Basic_Melee>(simulation, entity);
}

void Add_Shield(Game_Simulation& simulation, Entity_Handle entity) {
    if (Component_Shield* shield = Add<Component_Shield>(simulation, entity)) {
        shield->flash_countdown = 0.0f;
        shield->time_since_flash = SHIELD_NO_FLASH;
    }
}

void Add_Shield_Links(Game_Simulation& simulation, Entity_Handle entity) { Add<Component_Shield_Links>(simulation, entity); }

Entity_Handle Add_Hero_Child(Game_Simulation& simulation, Entity_Handle hero, Component_Hero& record, int32_t slot,
                             glm::vec3 position) {
    const Entity_Handle child = Create_Child_Entity_At(simulation, hero, position);
    if (slot >= 0 && slot < HERO_CHILD_SLOTS) record.children[slot] = child;
    return child;
}

Entity_Handle Add_Hero_Marker_Child(Game_Simulation& simulation, Entity_Handle hero, Component_Hero& record,
                                    int32_t slot, glm::vec3 position) {
    const Entity_Handle child = Add_Hero_Child(simulation, hero, record, slot, position);
    if (Component_Ground_Sprite* sprite = Add<Component_Ground_Sprite>(simulation, child))
        sprite->sprite_id = uint16_t(Sprite_Assets::id_player_direction_1);
    return child;
}
