// The static things of a level: walls, buildings, spawners, towers, the shop,
// portals, memory stones and triggers, completion markers, the prisoner, star
// systems and god holograms.
#include "game/sim/structure_archetypes.h"

#include "engine/core/log.h"
#include "game/assets/sprite_tables.h"
#include "engine/core/random.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/schema/value_enums.h"
#include "game/sim/army_hooks.h"
#include "game/sim/cell_mask.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/progress_queries.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/spine_skeleton_set.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/unit_archetypes.h"

#include <cmath>

namespace {

// Pins sprite ids that the numeric wall tables in Pick_Wall_Sprite and the named unique sprites
// rely on: if the sprite enum were renumbered, literals such as 39 and 72 below would pick other
// pictures, so the build fails instead.
static_assert(int(Sprite_Assets::id_buildings_wall_castle_1) == 39 &&
                  int(Sprite_Assets::id_buildings_wall_rock_water_1) == 72 &&
                  int(Sprite_Assets::id_buildings_wall_wood_spike_2) == 78 &&
                  int(Sprite_Assets::id_game_uniques_portal_button_disabled) == 577 &&
                  int(Sprite_Assets::id_game_uniques_memory_stone) == 574 &&
                  int(Sprite_Assets::id_objects_prisoner_container_base) == 422,
              "walls and uniques keep their sprites");

// Entity type numbers: buildings 127 to 129, spawners 130 to 141, walls 142 to 153, towers 154 to
// 157, portals 174 to 179, memory stone and trigger 182 and 183, completion marker 184, shop 185,
// star systems 187 and 188, god holograms 189 to 192, prisoner 195. Setup_Structure subtracts a
// range's first type to get the config index, so type 145 becomes Wall_Config_Id 3.
enum : int32_t {
    FIRST_BUILDING = 127,
    FIRST_SPAWNER = 130,
    FIRST_WALL = 142,
    FIRST_TOWER = 154,
    TOWER_ELECTRICITY = 156,
    PORTAL_BUTTON = 174,
    PORTAL_QUEST_MARKER,
    PORTAL_MASTER_QUEST,
    PORTAL_FINAL_BOSS,
    PORTAL_WEAPONSMITH,
    PORTAL_BOSS_BUTTON,
    MEMORY_STONE = 182,
    MEMORY_TRIGGER,
    COMPLETION_MARKER,
    SHOP,
    FIRST_STAR_SYSTEM = 187,
    FIRST_GOD_HOLOGRAM = 189,
    PRISONER = 195,
    // A level goal value rather than an entity type; Setup_Spawner compares it against
    // parameters->level_goal.
    LEVEL_GOAL_KILL_CAPTAINS = 0,
};
// The blocking collider goes on every structure built through Setup_Static_Structure; the plain
// static one is used by the memory trigger.
enum : uint8_t { COLLIDER_STATIC_BLOCKING = 26, COLLIDER_STATIC = 10 };
enum : int32_t {
    SENSOR_BASE_ENEMY_BUILDING = 2,
    SENSOR_BASE_PROP = 6,
    SENSOR_TARGET = 7,
    SENSOR_DETECT_ENEMY_UNITS = 13,
    SENSOR_DAMAGE_EVERYTHING = 24,
};
constexpr float STRUCTURE_RADIUS = 0.5f;
// The structure sensor is 0.01 larger than the body radius of 0.5.
constexpr float STRUCTURE_SENSOR = 0.51f;
constexpr float POINT_LIGHT_SHADOW = 0.5f;
constexpr Ambient_Shadow_Config_Id BUILDING_SHADOW = Ambient_Shadow_Config_Id::basic_building;
constexpr Damage_Audiovisual_Config_Id AV_WALL_ROCK = Damage_Audiovisual_Config_Id(10);
constexpr Damage_Audiovisual_Config_Id AV_WALL_WOODEN = Damage_Audiovisual_Config_Id(9);
constexpr Damage_Audiovisual_Config_Id AV_MEMORY_TRIGGER = Damage_Audiovisual_Config_Id(3);
constexpr Ground_Snap_Config_Id SNAP_NONE = Ground_Snap_Config_Id(0);
// 0x3F holds the same bits that Wall_Resistance returns for level 3 and above: 9 | 0x12 | 0x24.
constexpr uint32_t RESIST_ALL = 0x3F;
constexpr int32_t SHOP_BALLOON_STYLE = 12;
constexpr int32_t CHARGE_BAR_PRISONER = 3;  // prisoner_charger
// Offset per prisoner part index, applied along both x and y.
constexpr float PRISONER_PART_STEP = 0.005f;

template <typename Record>
Record* Add(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Add_Component(entity);
}

const Game_Results_Persistent_Status& Status(const Game_Simulation& simulation) {
    // Without simulation parameters the queries below read a status built once by Init on first
    // call, so they always get a valid object.
    static const Game_Results_Persistent_Status empty = [] {
        Game_Results_Persistent_Status status{};
        Game_Results_Persistent_Status::Init(status);
        return status;
    }();
    return simulation.parameters ? simulation.parameters->game_status : empty;
}

void Add_Emitter_Record(Game_Simulation& simulation, Entity_Handle entity, Particle_Emission_Config_Id id) {
    // NONE adds no component, so structures without an idle effect carry no particle emitter.
    if (id == Particle_Emission_Config_Id::NONE) return;
    if (Component_Particle_Emitter* emitter = Add<Component_Particle_Emitter>(simulation, entity))
        emitter->config = int32_t(id);
}

void Add_Light_Child(Game_Simulation& simulation, Entity_Handle entity, Prop_Light_Config_Id id, glm::vec3 position) {
    if (id != Prop_Light_Config_Id::NONE) Create_Prop_Light_Child(simulation, id, position, entity);
}

// A light entity standing apart from the structure (its processor switches it).
Entity_Handle Free_Light(Game_Simulation& simulation, Prop_Light_Config_Id id, glm::vec3 position, bool dark) {
    // The light is created even when dark is set; its light component is then cleared at once, and
    // the handle is returned so the owning record can switch it later.
    const Entity_Handle light = Create_Prop_Light_Entity(simulation, id, position);
    if (dark && !Entity_Is_None(light)) Component_Light::Clear(simulation, light);
    return light;
}

// The same, hung under the structure so it dies with it.
Entity_Handle Owned_Light(Game_Simulation& simulation, Entity_Handle owner, Prop_Light_Config_Id id, glm::vec3 position) {
    const Entity_Handle light = Create_Prop_Light_Entity(simulation, id, position);
    // If parenting fails, the new light is torn down, components first and then the entity, and
    // ENTITY_NONE is returned, so no caller holds a light that would outlive its structure; a
    // light that could not be created is returned as it came.
    if (Entity_Is_None(light) || simulation.entities->Set_Parent(owner, light)) return light;
    simulation.components.Remove_Entity(light);
    simulation.entities->Destroy(light);
    return ENTITY_NONE;
}

void Add_Resistance(Game_Simulation& simulation, Entity_Handle entity, uint32_t flags) {
    if (Component_Damage_Resistance* resist = Add<Component_Damage_Resistance>(simulation, entity)) {
        resist->flags = flags;
        resist->countdown = -1.0f;
    }
}

// Bits grow with the level: 1 gives 9, 2 gives 9 | 0x12 = 0x1B, 3 or more gives 0x3F, and 0 or
// less gives none; Setup_Wall only calls this for levels above 0.
uint32_t Wall_Resistance(int32_t level) {
    if (level <= 0) return 0;
    if (level == 1) return 9;
    if (level == 2) return 9 | 0x12;
    return 9 | 0x12 | 0x24;
}

// ---- Walls

void Setup_Wall(Game_Simulation& simulation, Entity_Handle wall, const Spawn_Request& request, Wall_Config_Id id) {
    const Wall_Config& config = *simulation.configuration->Get_Wall_Config(id);
    const Wall_Params p = request.Get_Wall_Params();
    // A negative neighbour count is clamped to 0 before picking; the vertical, corner and
    // under-water flags become the three byte arguments of Pick_Wall_Sprite.
    const int32_t sprite = Pick_Wall_Sprite(*simulation.random, id, p.neighbour_count < 0 ? 0 : p.neighbour_count, p.vertical,
                                            p.corner, p.partly_under_water);
    // Walls use the static-wall snap config and no sprite shadow, where the other structures snap
    // with SNAP_NONE.
    Setup_Static_Structure(simulation, wall, request.position, Ground_Snap_Config_Id::snap_static_wall, config.damage_av_cfg);
    Add_Sprite(simulation, wall, sprite, config.highlight_sprite, Ambient_Shadow_Config_Id::NONE, POINT_LIGHT_SHADOW);
    // target is true, so a wall gets a sensor even with zero health; no health bar is shown.
    Add_Structure_Target(simulation, wall, SENSOR_BASE_PROP, config.full_health, true, Health_Bar_Config_Id::NONE);
    if (config.damage_resist_level > 0) Add_Resistance(simulation, wall, Wall_Resistance(config.damage_resist_level));
    // Of all the structures in this file, only walls get this component.
    Add<Component_Destroy_At_Zero_Health>(simulation, wall);
}

// ---- Buildings, spawners, towers, shop

void Setup_Building(Game_Simulation& simulation, Entity_Handle building, glm::vec3 position, int32_t k) {
    const Generic_Building_Config& config = *simulation.configuration->Get_Generic_Building_Config(Generic_Building_Config_Id(k));
    const char* full = nullptr;
    // k is 0, 1 or 2 from Setup_Structure (types 127 to 129) and picks both the config and the
    // pool checked for room: 0 spirit dispenser, 1 shield generator, any other value golem statue.
    const bool room = k == 0   ? Factory_Room<Component_Spirit_Dispenser>(simulation, &full)
                      : k == 1 ? Factory_Room<Component_Shield_Generator>(simulation, &full)
                               : Factory_Room<Component_Golem_Statue>(simulation, &full);
    // When the check fails nothing has been added yet, and every later step is skipped.
    if (!Factory_Check_Room(simulation, building, room, &full, 2)) return;
    Setup_Static_Sprite_Structure(simulation, building, position, config.sprite_id, config.sprite_highlight,
                                  BUILDING_SHADOW, SNAP_NONE, config.damage_av_cfg);
    Add_Structure_Target(simulation, building, int32_t(config.sensor_type_base), config.full_health, false,
                         config.health_bar_config);
    Add_Light_Child(simulation, building, config.idle_light, position);
    if (k == 0) {
        Add<Component_Spirit_Dispenser>(simulation, building);
    } else if (k == 1) {
        // Among buildings only the shield generator gets an owner; spawners and towers get the
        // same owner 1.
        if (Component_Owner* owner = Add<Component_Owner>(simulation, building)) owner->owner = 1;
        Add<Component_Shield_Generator>(simulation, building);
    } else {
        // The list entity is created before the statue record so its handle can be stored there;
        // it is created even if the record cannot be added.
        const Entity_Handle list = Create_List_Entity(simulation, int32_t(building));
        if (Component_Golem_Statue* statue = Add<Component_Golem_Statue>(simulation, building)) statue->list = list;
    }
}

void Setup_Spawner(Game_Simulation& simulation, Entity_Handle spawner, glm::vec3 position, Spawner_Config_Id k) {
    const Tweak_DB& db = *simulation.configuration;
    const Spawner_Config& config = *db.Get_Spawner_Config(k);
    const char* full = nullptr;
    if (!Factory_Check_Room(simulation, spawner, Factory_Room<Component_Spawner>(simulation, &full), &full, 3)) return;
    Setup_Static_Sprite_Structure(simulation, spawner, position, config.sprite, config.highlight_sprite, config.shadow_id,
                                  SNAP_NONE, config.damage_av_cfg);
    Add_Structure_Target(simulation, spawner, SENSOR_BASE_ENEMY_BUILDING, config.full_health, false,
                         config.health_bar_config);
    if (Component_Owner* owner = Add<Component_Owner>(simulation, spawner)) owner->owner = 1;
    // The target sensor is on the spawner already, so the trigger gets a child.
    const Entity_Handle detector = Add_Sensor(simulation, spawner, SENSOR_DETECT_ENEMY_UNITS, 0, config.trigger_radius);
    // The list entity is made before the record so that the detector and list handles are stored
    // together.
    const Entity_Handle list = Create_List_Entity(simulation, int32_t(spawner));
    if (Component_Spawner* record = Add<Component_Spawner>(simulation, spawner)) {
        record->config = int32_t(k);
        record->detector = detector;
        record->list = list;
    }
    Add_Emitter_Record(simulation, spawner, config.idle_particle_emitter);
    Add_Light_Child(simulation, spawner, config.idle_light, position);
    // The captain mark is only considered in levels whose goal is killing captains, and never
    // without parameters.
    if (!simulation.parameters || simulation.parameters->level_goal != LEVEL_GOAL_KILL_CAPTAINS) return;
    // A spawner of captains is itself a captain to kill; one whose group or
    // unit kind names nothing has no mark.
    const Group_Spawn_Config_Id group = config.spawn_group;
    // The group and then its unit kind are validated before the config tables are indexed, since
    // both come from data; either failure logs and leaves the spawner built but unmarked.
    if (!Is_Valid_Group_Spawn_Config_Id(group)) {
        Log_Message("Setup_Spawner: spawner %d names group %d, which does not exist; no captain mark", int(k), int(group));
        return;
    }
    const Unit_Config_Id unit = db.Get_Group_Spawn_Config(group)->unit_type;
    if (!Is_Valid_Unit_Config_Id(unit)) {
        Log_Message("Setup_Spawner: group %d names unit kind %d, which does not exist; no captain mark", int(group),
                    int(unit));
        return;
    }
    // The spawner itself carries the captain marker when its group's unit kind is a captain.
    if (db.Get_Unit_Config(unit)->is_captain) Add<Component_Captain_Marker>(simulation, spawner);
}

void Setup_Tower(Game_Simulation& simulation, Entity_Handle tower, glm::vec3 position, int32_t type) {
    // Tower config ids are the type minus 154, so the electricity tower, type 156, is config 2.
    const Weapon_Tower_Config_Id k = Weapon_Tower_Config_Id(type - FIRST_TOWER);
    const Weapon_Tower_Config& config = *simulation.configuration->Get_Weapon_Tower_Config(k);
    const char* full = nullptr;
    // Room is needed in the tower pool and in exactly one of the electricity or target pools,
    // matching the component added at the end.
    const bool room = Factory_Room<Component_Weapon_Tower>(simulation, &full) &&
                      (type == TOWER_ELECTRICITY ? Factory_Room<Component_Electricity_Tower>(simulation, &full)
                                                 : Factory_Room<Component_Tower_Target>(simulation, &full));
    if (!Factory_Check_Room(simulation, tower, room, &full, 4)) return;
    Setup_Static_Sprite_Structure(simulation, tower, position, config.sprite, true, BUILDING_SHADOW, SNAP_NONE,
                                  config.damage_av_cfg);
    Add_Structure_Target(simulation, tower, SENSOR_BASE_ENEMY_BUILDING, config.full_health, false,
                         config.health_bar_config);
    // The detection size is halved into a radius: a size of 6 gives a reach of 3, used by the
    // detect sensor and, on the electricity tower, by the damage sensor.
    const float reach = config.enemy_detect_sensor_size * 0.5f;
    Add_Sensor(simulation, tower, SENSOR_DETECT_ENEMY_UNITS, 0, reach);
    if (Component_Owner* owner = Add<Component_Owner>(simulation, tower)) owner->owner = 1;
    // The muzzle is a child entity at the tower's own position.
    const Entity_Handle muzzle = Create_Child_Entity_At(simulation, tower, position);
    if (Component_Weapon_Tower* record = Add<Component_Weapon_Tower>(simulation, tower)) {
        record->config = int32_t(k);
        record->muzzle = muzzle;
        // Only the low byte of the config's weapon id is kept: weapon 0x105 would be stored as 5.
        record->weapon.weapon_id = uint8_t(uint32_t(config.weapon) & 0xFFu);
        record->weapon.target_point = glm::vec3(0.0f);
    }
    // The activation light is added with no flare sprite and zero radius.
    if (config.show_activation_light)
        if (Component_Light* light = Add_Light(simulation, tower)) {
            light->flare_sprite_id = -1;
            light->radius = 0.0f;
        }
    if (type == TOWER_ELECTRICITY) {
        // The electricity tower gets two more sensors: damage over the full reach and a detect
        // sensor of size 0.
        Add_Sensor(simulation, tower, SENSOR_DAMAGE_EVERYTHING, 0, reach);
        Add_Sensor(simulation, tower, SENSOR_DETECT_ENEMY_UNITS, 0, 0.0f);
        Add<Component_Electricity_Tower>(simulation, tower);
    } else {
        Add<Component_Tower_Target>(simulation, tower);
    }
}

void Setup_Shop(Game_Simulation& simulation, Entity_Handle shop, const Spawn_Request& request) {
    const Shop_Config_Id id = request.Get_Shop_Params().config;
    // The id is validated before the room check and before the config is read, so a bad id never
    // indexes the config table.
    if (!Factory_Check_Entity(simulation, shop, Is_Valid_Shop_Config_Id(id), "Shop_Config", int32_t(id))) return;
    const char* full = nullptr;
    if (!Factory_Check_Room(simulation, shop, Factory_Room<Component_Shop>(simulation, &full), &full, 0)) return;
    const Shop_Config& config = *simulation.configuration->Get_Shop_Config(id);
    Setup_Static_Sprite_Structure(simulation, shop, request.position, config.sprite_id, true, BUILDING_SHADOW, SNAP_NONE,
                                  config.damage_av_cfg);
    Add_Structure_Target(simulation, shop, SENSOR_TARGET, config.full_health, false, Health_Bar_Config_Id::NONE);
    // The shop gets every bit that RESIST_ALL holds, plus a hit flag.
    Add_Resistance(simulation, shop, RESIST_ALL);
    Add<Component_Hit_Flag>(simulation, shop);
    if (Component_Shop* record = Add<Component_Shop>(simulation, shop)) {
        record->config = int32_t(id);
        // The speech balloon style is the fixed SHOP_BALLOON_STYLE, not a config value.
        record->balloon_style = SHOP_BALLOON_STYLE;
    }
    Add_Emitter_Record(simulation, shop, config.idle_particle_emitter);
}

// ---- Portals

void Setup_Portal(Game_Simulation& simulation, Entity_Handle portal, const Spawn_Request& request) {
    const int32_t type = request.type;
    const glm::vec3 position = request.position;
    const char* full = nullptr;
    bool room = true;
    // The room check is chosen per type here but only acted on after the config checks below, so a
    // bad config id is reported before a full pool; every type outside 174 to 178 is treated as
    // the boss portal button.
    switch (type) {
        case PORTAL_BUTTON: room = Factory_Room<Component_Portal_Button>(simulation, &full); break;
        case PORTAL_QUEST_MARKER: room = Factory_Room<Component_Quest_Portal_Marker>(simulation, &full); break;
        case PORTAL_MASTER_QUEST: room = Factory_Room<Component_Master_Quest_Portal>(simulation, &full); break;
        case PORTAL_FINAL_BOSS: room = Factory_Room<Component_Final_Boss_Portal>(simulation, &full); break;
        case PORTAL_WEAPONSMITH: room = Factory_Room<Component_Weaponsmith_Portal>(simulation, &full); break;
        default: room = Factory_Room<Component_Boss_Portal_Button>(simulation, &full); break;
    }
    if (type == PORTAL_BUTTON) {
        const Portal_Button_Config_Id id = request.Get_Portal_Button_Params().config;
        if (!Factory_Check_Entity(simulation, portal, Is_Valid_Portal_Button_Config_Id(id), "Portal_Button_Config",
                                  int32_t(id)))
            return;
    } else if (type == PORTAL_QUEST_MARKER || type == PORTAL_MASTER_QUEST || type == PORTAL_WEAPONSMITH) {
        // Quest marker, master quest and weaponsmith portals validate a level sequence id; the
        // final boss portal and the boss button have no config to check.
        const Level_Sequence_Config_Id id = request.Get_Portal_Quest_Marker_Params().sequence;
        if (!Factory_Check_Entity(simulation, portal, Is_Valid_Level_Sequence_Config_Id(id), "Level_Sequence_Config",
                                  int32_t(id)))
            return;
    }
    if (!Factory_Check_Room(simulation, portal, room, &full, 1)) return;
    // Portals pass zero health with target true, so Add_Structure_Target gives them a sensor only.
    Add_Structure_Target(simulation, portal, SENSOR_TARGET, 0.0f, true, Health_Bar_Config_Id::NONE);
    Add<Component_Hit_Flag>(simulation, portal);
    // Sprite portals share this base: a static body with SNAP_NONE and the rock damage effect, and
    // a sprite without highlight.
    const auto base = [&](int32_t sprite) {
        Setup_Static_Sprite_Structure(simulation, portal, position, sprite, false, BUILDING_SHADOW, SNAP_NONE, AV_WALL_ROCK);
    };
    switch (type) {
        case PORTAL_BUTTON:
            base(Sprite_Assets::id_game_uniques_portal_button_disabled);
            if (Component_Portal_Button* record = Add<Component_Portal_Button>(simulation, portal))
                record->config = int32_t(request.Get_Portal_Button_Params().config);
            break;
        case PORTAL_QUEST_MARKER: {
            Setup_Static_Structure(simulation, portal, position, SNAP_NONE, AV_WALL_ROCK);
            // Row 26 of the skeleton table is the quest portal stone, whose animations are
            // idle_active and idle_silent.
            Add_Spine_Visual(simulation, portal, 26, false, Ambient_Shadow_Config_Id::basic_junk_big, POINT_LIGHT_SHADOW);
            Add<Component_Spine_Free_Animation>(simulation, portal);
            // The quest marker and final boss lights start lit; the master quest and weaponsmith
            // lights start dark.
            const Entity_Handle light = Free_Light(simulation, Prop_Light_Config_Id::quest_portal_accessible, position, false);
            if (Component_Quest_Portal_Marker* record = Add<Component_Quest_Portal_Marker>(simulation, portal)) {
                record->quest = int32_t(request.Get_Portal_Quest_Marker_Params().sequence);
                record->light = light;
            }
            break;
        }
        case PORTAL_MASTER_QUEST: {
            base(Sprite_Assets::id_game_uniques_master_quest_portal_base);
            const Entity_Handle light = Free_Light(simulation, Prop_Light_Config_Id::quest_master_available, position, true);
            if (Component_Master_Quest_Portal* record = Add<Component_Master_Quest_Portal>(simulation, portal)) {
                record->quest = int32_t(request.Get_Portal_Master_Quest_Params().sequence);
                record->light = light;
            }
            break;
        }
        case PORTAL_FINAL_BOSS: {
            base(Sprite_Assets::id_buildings_boss_final_portal);
            const Entity_Handle light = Free_Light(simulation, Prop_Light_Config_Id::quest_final_available, position, false);
            if (Component_Final_Boss_Portal* record = Add<Component_Final_Boss_Portal>(simulation, portal))
                record->light = light;
            break;
        }
        case PORTAL_WEAPONSMITH: {
            base(Sprite_Assets::id_game_uniques_portal_quest_weaponsmith_available);
            const Entity_Handle light =
                Free_Light(simulation, Prop_Light_Config_Id::quest_weaponsmith_available, position, true);
            if (Component_Weaponsmith_Portal* record = Add<Component_Weaponsmith_Portal>(simulation, portal)) {
                record->quest = int32_t(request.Get_Portal_Quest_Weaponsmith_Params().sequence);
                record->light = light;
            }
            break;
        }
        default: {  // the boss button
            Setup_Static_Structure(simulation, portal, position, SNAP_NONE, AV_WALL_WOODEN);
            // Row 27 is the boss portal skeleton: animation 0 is idle_noegg and 1 is idle_egg.
            Component_Spine_Instance* spine =
                Add_Spine_Visual(simulation, portal, 27, false, Ambient_Shadow_Config_Id::basic_junk_huge, POINT_LIGHT_SHADOW);
            Add<Component_Spine_Free_Animation>(simulation, portal);
            Component_Boss_Portal_Button* record = Add<Component_Boss_Portal_Button>(simulation, portal);
            // The instance is null when the skeleton set made none, and every use below is
            // guarded.
            Spine_Skeleton_Instance* instance = spine ? spine->instance.get() : nullptr;
            // Unlocked: state 1, with the timer reset only when the state changes to 1, the egg
            // skin, idle_egg looping, a further animation on another track, and the available
            // light and particles. Locked: state 0 and idle_noegg looping, with no light or
            // particles.
            if (Has_Unlocked_Boss_Sequence(Status(simulation))) {
                if (record) {
                    if (record->state != 1) record->timer = 0.0f;
                    record->state = 1;
                }
                if (instance) {
                    instance->Set_Skin(int32_t(Spine_Assets::skin_id_boss_portal_egg));
                    instance->Set_Animation(1, true);
                    instance->Set_Animation_On_Track(2, true, 1, nullptr);
                }
                Add_Light_Child(simulation, portal, Prop_Light_Config_Id::portal_boss_button_available, position);
                Add_Emitter_Record(simulation, portal, Particle_Emission_Config_Id::portal_boss_button_available);
            } else {
                if (record) record->state = 0;
                if (instance) instance->Set_Animation(0, true);
            }
            break;
        }
    }
}

// ---- Memory stones, triggers, completion markers, the prisoner

void Setup_Memory(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Memory_Stone_Config_Id id = request.Get_Memory_Stone_Params().config;
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Memory_Stone_Config_Id(id), "Memory_Stone_Config", int32_t(id)))
        return;
    const glm::vec3 position = request.position;
    const char* full = nullptr;
    // The stone and the trigger share one config id; the request type picks which is built.
    if (request.type == MEMORY_STONE) {
        if (!Factory_Check_Room(simulation, entity, Factory_Room<Component_Memory_Stone>(simulation, &full), &full, 1)) return;
        Setup_Static_Sprite_Structure(simulation, entity, position, Sprite_Assets::id_game_uniques_memory_stone, true,
                                      BUILDING_SHADOW, SNAP_NONE, AV_WALL_ROCK);
        Add_Structure_Target(simulation, entity, SENSOR_TARGET, 0.0f, true, Health_Bar_Config_Id::NONE);
        Add<Component_Hit_Flag>(simulation, entity);
        Component_Memory_Stone* record = Add<Component_Memory_Stone>(simulation, entity);
        // The light is made after the record is added, and the record stores ENTITY_NONE if
        // parenting the light failed.
        const Entity_Handle light = Owned_Light(simulation, entity, Prop_Light_Config_Id::memory_stone_idle, position);
        if (record) {
            record->config = int32_t(id);
            record->light = light;
        }
        return;
    }
    // A trigger whose stone is not yet to be found stays an empty marker.
    if (!Is_Memory_Trigger_Available(Status(simulation), int32_t(id))) return;
    // The availability check comes before the room check, so an unavailable trigger never logs a
    // full pool.
    if (!Factory_Check_Room(simulation, entity, Factory_Room<Component_Memory_Trigger>(simulation, &full), &full, 0)) return;
    Add_Position(simulation, entity, position);
    Add_Sprite(simulation, entity, Sprite_Assets::id_game_uniques_memory_trigger_1, false,
               Ambient_Shadow_Config_Id::tree_small, 0.0f);
    // The trigger is small and fragile: body and sensor radius 0.15 and health 1.
    Add_Physics_Body(simulation, entity, COLLIDER_STATIC, 0.15f);
    Add_Sensor(simulation, entity, SENSOR_BASE_PROP, 0, 0.15f);
    Add_Health(simulation, entity, 1.0f);
    if (Component_Damage_Audiovisual* av = Add<Component_Damage_Audiovisual>(simulation, entity))
        av->config = int32_t(AV_MEMORY_TRIGGER);
    if (Component_Memory_Trigger* record = Add<Component_Memory_Trigger>(simulation, entity)) record->config = int32_t(id);
}

void Setup_Completion_Marker(Game_Simulation& simulation, Entity_Handle marker, const Spawn_Request& request) {
    const int32_t criterion = request.Get_Completion_Marker_Params().number;
    // A criterion outside 0 to 3 is rejected and the marker is queued for destruction instead of
    // left half-built.
    if (criterion < 0 || criterion > 3) {
        Log_Message("Setup_Completion_Marker: criterion %d is none of 0 to 3; the marker is not built", int(criterion));
        simulation.spawn_queue->Post_Destroy(marker);
        return;
    }
    Setup_Static_Sprite_Structure(simulation, marker, request.position, Sprite_Assets::id_game_uniques_completion_marker,
                                  false, BUILDING_SHADOW, SNAP_NONE, AV_WALL_ROCK);
    Add_Structure_Target(simulation, marker, SENSOR_TARGET, 0.0f, true, Health_Bar_Config_Id::NONE);
    // The lit light is added only when the saved status already meets the criterion at spawn time.
    if (Check_Completion_Criterion(*simulation.configuration, Status(simulation), criterion))
        Add_Light_Child(simulation, marker, Prop_Light_Config_Id::completion_marker_lit, request.position);
}

Entity_Handle Add_Prisoner_Part(Game_Simulation& simulation, Entity_Handle prisoner, glm::vec3 position, int32_t sprite,
                                int32_t index) {
    // Each part stands 0.005 times its index off the prisoner along x and y: the figure (index 1)
    // at 0.005, the front (index 2) at 0.01.
    const float step = PRISONER_PART_STEP * float(index);
    const Entity_Handle part = Create_Child_Entity_At(simulation, prisoner, position + glm::vec3(step, step, 0.0f));
    // A part that could not be created is returned as is, with no components added.
    if (Entity_Is_None(part)) return part;
    Add<Component_Ground_Snap>(simulation, part);
    Add_Sprite(simulation, part, sprite, true, Ambient_Shadow_Config_Id::NONE, 0.0f);
    return part;
}

void Setup_Prisoner(Game_Simulation& simulation, Entity_Handle prisoner, const Spawn_Request& request) {
    const int32_t minion = request.Get_Prisoner_Params().value;
    // A minion kind outside 0 to 3 is rejected and the prisoner is queued for destruction.
    if (minion < 0 || minion > 3) {
        Log_Message("Setup_Prisoner: minion kind %d is none of 0 to 3; the prisoner is not built", int(minion));
        simulation.spawn_queue->Post_Destroy(prisoner);
        return;
    }
    const char* full = nullptr;
    if (!Factory_Check_Room(simulation, prisoner, Factory_Room<Component_Prisoner>(simulation, &full), &full, 2)) return;
    const glm::vec3 position = request.position;
    Component_Prisoner* record = Add<Component_Prisoner>(simulation, prisoner);
    record->kind = minion;
    Setup_Static_Sprite_Structure(simulation, prisoner, position, Sprite_Assets::id_objects_prisoner_container_base, true,
                                  BUILDING_SHADOW, SNAP_NONE, Damage_Audiovisual_Config_Id::NONE);
    // Without army hooks the figure's sprite is -1.
    const int32_t picture = simulation.army ? simulation.army->minion_kind_lookup(simulation, minion) : -1;
    record->figure = Add_Prisoner_Part(simulation, prisoner, position, picture, 1);
    record->front =
        Add_Prisoner_Part(simulation, prisoner, position, Sprite_Assets::id_objects_prisoner_container_front, 2);
    // The charge bar starts empty with the prisoner_charger bar config.
    if (Component_Value_Bar* bar = Add<Component_Value_Bar>(simulation, prisoner)) {
        bar->config = CHARGE_BAR_PRISONER;
        bar->fill = 0.0f;
    }
    Add_Emitter_Record(simulation, prisoner, Particle_Emission_Config_Id::prisoner_bubble_idle);
    Add_Structure_Target(simulation, prisoner, SENSOR_TARGET, 0.0f, true, Health_Bar_Config_Id::NONE);
    Add<Component_Hit_Flag>(simulation, prisoner);
}

// ---- Meta level: star systems and god holograms

void Setup_Star_System(Game_Simulation& simulation, Entity_Handle system, glm::vec3 position, int32_t index) {
    const Meta_Star_System_Config& config =
        *simulation.configuration->Get_Meta_Star_System_Config(Meta_Star_System_Config_Id(index));
    const char* full = nullptr;
    // At most 8 planets are built: a config with 11 planets gives 8 planets and a room count of 9.
    const int32_t planets = config.planets.count < 8 ? config.planets.count : 8;
    if (!Factory_Check_Room(simulation, system, Factory_Room<Component_Star_System>(simulation, &full), &full, planets + 1))
        return;
    Setup_Static_Sprite_Structure(simulation, system, position, config.star_sprite, false, BUILDING_SHADOW, SNAP_NONE,
                                  AV_WALL_ROCK);
    Add_Structure_Target(simulation, system, SENSOR_TARGET, 0.0f, true, Health_Bar_Config_Id::NONE);
    Component_Star_System* record = Add<Component_Star_System>(simulation, system);
    if (record) record->index = index;
    // The pedestal light is raised by the config's z offset.
    Add_Light_Child(simulation, system, config.pedestal_light, position + glm::vec3(0.0f, 0.0f, config.z_offset));
    for (int32_t i = 0; i < planets; ++i) {
        const Meta_Star_System_Config_Planet_Params& planet = config.planets[uint32_t(i)];
        const Entity_Handle body = Create_Child_Entity_At(simulation, system, position);
        // The loop stops at the first child that cannot be created, so later planets are skipped
        // and the record lists only those built.
        if (Entity_Is_None(body)) break;
        Add_Sprite(simulation, body, planet.sprite, false, Ambient_Shadow_Config_Id::NONE, planet.shadow_caster_size);
        if (Component_Light* light = Add_Light(simulation, body)) {
            light->light_sprite_id = uint16_t(Sprite_Assets::id_point_light_ground_with_rays_small);
            light->cast_shadows = 0;
            light->illuminate_sprites = 0;
            light->colour = planet.light_color;
            light->radius = planet.light_radius;
            light->flare_scale = planet.light_flare_scale;
        }
        Star_System_Planet entry;
        entry.entity = body;
        // Each planet starts at a random phase within its rotation time, drawn from the
        // simulation's generator.
        entry.phase = simulation.random->Range(0.0f, planet.rotation_time);
        if (record) record->planets.Push(entry);
    }
}

// One row of the hologram table: which god, its light and skeleton, its name,
// and whether the save has unlocked it (the god's boss has fallen).
struct God_Hologram_Row {
    int32_t type;
    Prop_Light_Config_Id light;
    uint8_t unlocked;
    int32_t skeleton;
    int32_t value_a;
    int32_t value_b;
    int32_t name;  // L10n::Id
};

God_Hologram_Row Get_God_Hologram_Record(const Game_Results_Persistent_Status& status, int32_t k) {
    static const Level_Sequence_Config_Id BOSSES[4] = {
        Level_Sequence_Config_Id::boss_1, Level_Sequence_Config_Id::boss_2, Level_Sequence_Config_Id::boss_3,
        Level_Sequence_Config_Id::boss_4};
    God_Hologram_Row row;
    // k must be 0 to 3, as it indexes BOSSES; the type, light, skeleton and name each sit k steps
    // from their first value, so k 2 gives type 191, skeleton 30 and name 305.
    row.type = FIRST_GOD_HOLOGRAM + k;
    row.light = Prop_Light_Config_Id(int32_t(Prop_Light_Config_Id::meta_cosmos_god_hologram_1) + k);
    // Unlocked means the matching boss sequence is completed in the saved status.
    row.unlocked = Is_Sequence_Completed(status, BOSSES[k]) ? 1 : 0;
    row.skeleton = 28 + k;
    row.value_a = 1;
    row.value_b = 0;
    row.name = 303 + k;
    return row;
}

void Setup_God_Hologram(Game_Simulation& simulation, Entity_Handle god, glm::vec3 position, int32_t k) {
    const char* full = nullptr;
    if (!Factory_Check_Room(simulation, god, Factory_Room<Component_Cosmos_God>(simulation, &full), &full, 1)) return;
    const God_Hologram_Row row = Get_God_Hologram_Record(Status(simulation), k);
    // The hologram is nudged 0.01 along x and y from the request position; its light stays at the
    // request position.
    Add_Position(simulation, god, position + glm::vec3(0.01f, 0.01f, 0.0f));
    Component_Spine_Instance* spine = simulation.components.Get<Component_Spine_Instance>().Add_Component(god);
    // Without a skeleton set the spine component exists but holds no instance.
    if (spine && simulation.skeletons) spine->instance = simulation.skeletons->Create_Instance(row.skeleton);
    Add<Component_Spine_Free_Animation>(simulation, god);
    const Entity_Handle light = Owned_Light(simulation, god, row.light, position);
    Component_Prop_Light_Behaviour* blend =
        Entity_Is_None(light) ? nullptr : simulation.components.Get<Component_Prop_Light_Behaviour>().Find_Component(light);
    // The light's intensity is retargeted to 1 for an unlocked god and to 0 otherwise.
    if (blend) blend->intensity.Retarget(row.unlocked ? 1.0f : 0.0f, 0.0f);
    Component_Cosmos_God* record = Add<Component_Cosmos_God>(simulation, god);
    if (record) {
        record->entity_type = row.type;
        record->light = light;
    }
    // Unlocked: COSMOS_GOD animation 1, idle, loops and state becomes 1, with the timer reset only
    // on a change; locked: the skeleton is hidden and state is 0.
    if (row.unlocked) {
        if (spine && spine->instance) spine->instance->Set_Animation(1, true);
        if (record) {
            if (record->state != 1) record->timer = 0.0f;
            record->state = 1;
        }
    } else {
        if (spine) spine->visible = false;
        if (record) record->state = 0;
    }
}

}  // namespace

// ---- Building blocks

void Setup_Static_Structure(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                            Ground_Snap_Config_Id snap, Damage_Audiovisual_Config_Id damage_av) {
    Add_Position(simulation, entity, position);
    Add_Physics_Body(simulation, entity, COLLIDER_STATIC_BLOCKING, STRUCTURE_RADIUS);
    // Paths go round the cell it stands on; a structure off the grid blocks no cell.
    const float x = std::floor(position.x), y = std::floor(position.y);
    // The cell is the floored position, and anything below 0 or at or past CELL_MASK_SIDE on
    // either axis is off the grid: (3.7, 2.2) blocks cell (3, 2), while (-0.5, 2) floors to -1 and
    // is logged.
    if (x >= 0.0f && y >= 0.0f && x < float(CELL_MASK_SIDE) && y < float(CELL_MASK_SIDE)) {
        if (Component_Tile_Collider* cell = Add<Component_Tile_Collider>(simulation, entity)) {
            // On the grid, truncation equals the floor taken above.
            cell->x = int8_t(int32_t(position.x));
            cell->y = int8_t(int32_t(position.y));
        }
    } else {
        Log_Message("Setup_Static_Structure: entity %08x at (%g, %g) stands off the grid; it blocks no cell", entity,
                    double(position.x), double(position.y));
    }
    // The snap config is stored even for SNAP_NONE; the damage effect component is added only for
    // a real id.
    if (Component_Ground_Snap* record = Add<Component_Ground_Snap>(simulation, entity)) record->config = int32_t(snap);
    if (damage_av != Damage_Audiovisual_Config_Id::NONE)
        if (Component_Damage_Audiovisual* av = Add<Component_Damage_Audiovisual>(simulation, entity))
            av->config = int32_t(damage_av);
}

void Setup_Static_Sprite_Structure(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                                   int32_t sprite, bool highlight, Ambient_Shadow_Config_Id shadow,
                                   Ground_Snap_Config_Id snap, Damage_Audiovisual_Config_Id damage_av) {
    // Same as Setup_Static_Structure plus a sprite whose shadow size is POINT_LIGHT_SHADOW.
    Setup_Static_Structure(simulation, entity, position, snap, damage_av);
    Add_Sprite(simulation, entity, sprite, highlight, shadow, POINT_LIGHT_SHADOW);
}

void Add_Structure_Target(Game_Simulation& simulation, Entity_Handle entity, int32_t category, float health,
                          bool target, Health_Bar_Config_Id bar) {
    // Nothing is added when the structure is neither a target nor has positive health; the negated
    // comparison also treats a NaN health as none.
    if (!target && !(health > 0.0f)) return;
    if (Component_Sensor* sensor = Add<Component_Sensor>(simulation, entity)) {
        sensor->shape = 1;
        sensor->category = uint8_t(category);
        sensor->enabled = 1;
        sensor->size = STRUCTURE_SENSOR;
    }
    // Health and the optional bar follow only for positive health, so zero-health targets such as
    // portals get the sensor alone.
    if (!(health > 0.0f)) return;
    Add_Health(simulation, entity, health);
    if (bar != Health_Bar_Config_Id::NONE)
        if (Component_Health_Bar* record = Add<Component_Health_Bar>(simulation, entity)) {
            record->config = int32_t(bar);
            record->visible = 1;
        }
}

int32_t Pick_Random_Entry(Random_Generator& generator, const int32_t* entries, int32_t n) {
    // n must be at least 1; the index is the generator's next value modulo n, so a value of 10
    // with n 4 picks entries[2].
    return entries[generator.Next() % uint32_t(n)];
}

int32_t Pick_Wall_Sprite(Random_Generator& generator, Wall_Config_Id wall, int32_t piece, uint8_t first_byte,
                         uint8_t second_byte, uint8_t third_byte) {
    // Literal sprite ids; the static_assert at the top pins 39, 72 and 78 so these lists keep
    // their pictures.
    static const int32_t ROCKS[] = {61, 62, 63, 64, 66, 65, 67, 68, 69, 70, 71};
    static const int32_t SPIRES[] = {65, 67, 68, 69, 70};
    static const int32_t SOLID[] = {66};
    static const int32_t BASIC[] = {61, 62, 63, 64};
    static const int32_t WOODEN[] = {77, 78, 75, 76};
    static const int32_t CASTLE_CORNER[] = {42};
    static const int32_t CASTLE[] = {39, 40, 41};
    static const int32_t GOLDEN[] = {45};
    static const int32_t MONSTERY[] = {58, 59, 60};
    static const int32_t METAL[] = {53, 54, 55, 56, 57};
    static const int32_t HEDGE[] = {46, 47, 48, 49};
    switch (wall) {
        case Wall_Config_Id::wall_hard_rock: {
            // third_byte is partly_under_water from Setup_Wall; 72 is the sprite the static_assert
            // names id_buildings_wall_rock_water_1.
            if (third_byte) {
                generator.Next();  // kept so that one seed gives one level
                return 72;
            }
            // In 5% of draws any of the eleven rock pieces is used; otherwise the piece count
            // picks the list, and counts above 4 fall back to 61 without a second draw.
            if (generator.Next_Float() < 0.05f) return ROCKS[generator.Next_Below(11)];
            if (piece == 0) return SPIRES[generator.Next_Below(5)];
            if (piece == 1) return SOLID[generator.Next_Below(1)];
            if (piece == 2) return BASIC[generator.Next_Below(4)];
            if (piece == 3 || piece == 4) return SPIRES[generator.Next_Below(5)];
            return 61;
        }
        case Wall_Config_Id::wall_wooden: return Pick_Random_Entry(generator, WOODEN, 4);
        // Gates depend only on first_byte, the vertical flag, and draw no random number.
        case Wall_Config_Id::wall_gate: return first_byte == 0 ? 74 : 73;
        case Wall_Config_Id::wall_castle:
            // The corner piece is used for piece 1, for the corner flag, and for piece 3 or more;
            // pieces 0 and 2 without the flag draw from the three plain castle sprites.
            if (piece == 1 || second_byte || piece >= 3) return Pick_Random_Entry(generator, CASTLE_CORNER, 1);
            return Pick_Random_Entry(generator, CASTLE, 3);
        case Wall_Config_Id::wall_castle_golden: return Pick_Random_Entry(generator, GOLDEN, 1);
        case Wall_Config_Id::wall_castle_gate: return int8_t(first_byte) == 0 ? 44 : 43;
        case Wall_Config_Id::wall_monstery: return Pick_Random_Entry(generator, MONSTERY, 3);
        case Wall_Config_Id::wall_metal: return Pick_Random_Entry(generator, METAL, 5);
        case Wall_Config_Id::wall_hedge: return Pick_Random_Entry(generator, HEDGE, 4);
        case Wall_Config_Id::wall_hedge_ball: return 50;
        case Wall_Config_Id::wall_hedge_triangle: return 52;
        case Wall_Config_Id::wall_hedge_bolt: return 51;
        // Unknown wall kinds fall back to sprite 61 without a draw.
        default: return 61;
    }
}

bool Is_Structure_Type(int32_t type) {
    // These ranges match the ones Setup_Structure handles, so types 158 to 173, 180, 181, 186, 193
    // and 194 are not structures.
    return (type >= FIRST_BUILDING && type <= 157) || (type >= PORTAL_BUTTON && type <= PORTAL_BOSS_BUTTON) ||
           (type >= MEMORY_STONE && type <= SHOP) || (type >= FIRST_STAR_SYSTEM && type <= 192) || type == PRISONER;
}

void Setup_Structure(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    // Dispatches by type range, subtracting the range's first type to get the config index; a type
    // outside every range falls through and nothing is built.
    const int32_t type = request.type;
    if (type >= FIRST_BUILDING && type < FIRST_SPAWNER)
        Setup_Building(simulation, entity, request.position, type - FIRST_BUILDING);
    else if (type >= FIRST_SPAWNER && type < FIRST_WALL)
        Setup_Spawner(simulation, entity, request.position, Spawner_Config_Id(type - FIRST_SPAWNER));
    else if (type >= FIRST_WALL && type < FIRST_TOWER)
        Setup_Wall(simulation, entity, request, Wall_Config_Id(type - FIRST_WALL));
    else if (type >= FIRST_TOWER && type <= 157)
        Setup_Tower(simulation, entity, request.position, type);
    else if (type >= PORTAL_BUTTON && type <= PORTAL_BOSS_BUTTON)
        Setup_Portal(simulation, entity, request);
    else if (type == MEMORY_STONE || type == MEMORY_TRIGGER)
        Setup_Memory(simulation, entity, request);
    else if (type == COMPLETION_MARKER)
        Setup_Completion_Marker(simulation, entity, request);
    else if (type == SHOP)
        Setup_Shop(simulation, entity, request);
    else if (type >= FIRST_STAR_SYSTEM && type < FIRST_GOD_HOLOGRAM)
        Setup_Star_System(simulation, entity, request.position, type - FIRST_STAR_SYSTEM);
    else if (type >= FIRST_GOD_HOLOGRAM && type <= 192)
        Setup_God_Hologram(simulation, entity, request.position, type - FIRST_GOD_HOLOGRAM);
    else if (type == PRISONER)
        Setup_Prisoner(simulation, entity, request);
}
