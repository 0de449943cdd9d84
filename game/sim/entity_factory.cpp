/*
 * Builds entities from spawn requests. Create_Entity_From_Request gives the handle its type
 * record, checks that the records the kind depends on have room, and then hands the request to the
 * set-up for the type's range. Create_Entity_Immediately and the child, list, prop-light and
 * ribbon creators build outside the queue's flush. Each shared Add_ helper adds and fills one kind
 * of component record, returning null or ENTITY_NONE when storage or entities run out. Failures go
 * through Factory_Check_Entity and Factory_Check_Room, which log and post the entity's
 * destruction, and Report_Refusals later logs the refusal counts they and the stores kept.
 */
#include "game/sim/entity_factory.h"

#include "engine/core/log.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/projectile_archetypes.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_skeleton_set.h"
#include "game/sim/structure_archetypes.h"
#include "game/sim/unit_archetypes.h"

#include <array>
#include <cmath>

namespace {

// Each FIRST/LAST pair is an inclusive range of request types. The single ET_ values are tested
// one by one in Create_Entity_From_Request.
enum : uint32_t {
    FIRST_PROP = 0,
    LAST_PROP = 82,
    FIRST_UNIT = 83,  // the hero bear
    LAST_UNIT = 120,  // the ghost berserker
    FIRST_STORY = 121,  // the meta god .. the weaponsmith
    LAST_STORY = 126,
    ET_HERO_FOLLOWER = 158,
    ET_HERO_BALL_OF_DEATH = 159,
    ET_GROUP_SPAWN = 160,
    FIRST_BOSS = 162,  // boss 1's skull .. the Director
    LAST_BOSS = 173,
    FIRST_PROJECTILE = 200,  // mine .. missile
    LAST_PROJECTILE = 209,
    ET_PORTAL_LEVEL_EXIT = 180,
    ET_PORTAL_CHUNK = 181,
    ET_SIGN = 186,
    ET_LOOT = 193,
    ET_LOOT_BOX = 194,
    FIRST_PICKUP = 196,  // spirit, gift, weapon pickup and its purchase animation
    LAST_PICKUP = 199,
    FIRST_HAZARD = 210,  // damage area, grass fire, spread fire area
    LAST_HAZARD = 212,
    FIRST_EFFECT = 213,
    ET_PROP_LIGHT = 217,
    LAST_EFFECT = 234,  // through the butterflies, corpses, meteorites, balloons and test objects
    DEFAULT_LIGHT_SPRITE = 780,  // id_point_light_ground_small
    DEFAULT_FLARE_SPRITE = 776,  // id_flare_1
};

// True for the ball of death, both portals, the sign, loot, loot box, the pickup range 196 to 199
// and the hazard range 210 to 212. All of these go to Setup_Pickup_Or_Hazard.
bool Is_Pickup_Or_Hazard(uint32_t type) {
    return type == ET_HERO_BALL_OF_DEATH || type == ET_PORTAL_LEVEL_EXIT || type == ET_PORTAL_CHUNK ||
           type == ET_SIGN || type == ET_LOOT || type == ET_LOOT_BOX || (type >= FIRST_PICKUP && type <= LAST_PICKUP) ||
           (type >= FIRST_HAZARD && type <= LAST_HAZARD);
}

// The kinds that go only when a record of their own says so: an effect is over,
// a pickup collected or timed out, a fire burnt out, a sign or box broken, an
// area done. Built without that record one would stay for good and hold its
// entity, so it is refused whole when the record's storage is full. (Units,
// bosses, structures and projectiles ask for their records in their own
// set-ups; props and walls are the level's furniture and stay either way.)
template <typename Record>
constexpr int32_t Own = Component_Type_Info<Record>::INDEX;
// Fills the second slot of a row that needs only one record.
constexpr int32_t NO_RECORD = -1;
// A type and the record kinds it cannot live without. Only the hero ball of death row names two.
struct Own_Records {
    int32_t type;
    int32_t records[2];
};
constexpr Own_Records OWN_RECORDS[] = {
    {Entity_Type::et_particle_emitter, {Own<Component_Particle_Emitter>, NO_RECORD}},
    {Entity_Type::et_particle_emitter_multi, {Own<Component_Particle_Emitter_Set>, NO_RECORD}},
    {Entity_Type::et_shockwave_effect, {Own<Component_Shockwave>, NO_RECORD}},
    {Entity_Type::et_light_effect, {Own<Component_Light_Effect>, NO_RECORD}},
    {Entity_Type::et_lightning_effect, {Own<Component_Lightning_Effect>, NO_RECORD}},
    {Entity_Type::et_ambient_lighting_effect, {Own<Component_Ambient_Lighting_Effect>, NO_RECORD}},
    {Entity_Type::et_impact_warning_effect, {Own<Component_Impact_Warning>, NO_RECORD}},
    {Entity_Type::et_direction_warning_effect, {Own<Component_Direction_Warning>, NO_RECORD}},
    {Entity_Type::et_ground_splat_circle_effect, {Own<Component_Ground_Splat_Circle_Effect>, NO_RECORD}},
    {Entity_Type::et_time_delay_effect, {Own<Component_Time_Delay>, NO_RECORD}},
    {Entity_Type::et_camera_shake_effect, {Own<Component_Camera_Shake>, NO_RECORD}},
    {Entity_Type::et_swipe_animation, {Own<Component_Swipe_Animation>, NO_RECORD}},
    {Entity_Type::et_light_column, {Own<Component_Light_Column>, NO_RECORD}},
    {Entity_Type::et_ribbon, {Own<Component_Ribbon>, NO_RECORD}},
    {Entity_Type::et_corpse, {Own<Component_Corpse>, NO_RECORD}},
    // Its trail is optional: a rock falls without one when every ribbon is in use.
    {Entity_Type::et_meteorite, {Own<Component_Meteorite>, NO_RECORD}},
    {Entity_Type::et_speech_balloon, {Own<Component_Speech_Balloon>, NO_RECORD}},
    {Entity_Type::et_hero_ball_of_death, {Own<Component_Hero_Ball_Of_Death>, Own<Component_Damage_Area>}},
    {Entity_Type::et_sign, {Own<Component_Sign>, NO_RECORD}},
    {Entity_Type::et_loot, {Own<Component_Loot>, NO_RECORD}},
    {Entity_Type::et_loot_box, {Own<Component_Loot_Box>, NO_RECORD}},
    {Entity_Type::et_spirit, {Own<Component_Spirit>, NO_RECORD}},
    {Entity_Type::et_gift, {Own<Component_Gift>, NO_RECORD}},
    {Entity_Type::et_weapon_pickup, {Own<Component_Weapon_Pickup>, NO_RECORD}},
    {Entity_Type::et_damage_area, {Own<Component_Damage_Area>, NO_RECORD}},
    {Entity_Type::et_grass_fire, {Own<Component_Grass_Fire>, NO_RECORD}},
    {Entity_Type::et_spread_fire_area, {Own<Component_Spread_Fire_Area>, NO_RECORD}},
};

// Each type's row of OWN_RECORDS (or -1), so that a request finds it in one look.
constexpr uint32_t OWN_RECORD_TYPES = 256;
// Builds a type-to-row table at compile time. Every entry starts at -1, and each of the 27 rows
// then writes its index at its type. An int8_t holds these row numbers with room to spare.
constexpr std::array<int8_t, OWN_RECORD_TYPES> Own_Record_Rows() {
    std::array<int8_t, OWN_RECORD_TYPES> rows{};
    for (int8_t& row : rows) row = -1;
    // Backwards, so a type named twice keeps its first row.
    for (int32_t i = int32_t(std::size(OWN_RECORDS)) - 1; i >= 0; --i) rows[size_t(OWN_RECORDS[i].type)] = int8_t(i);
    return rows;
}
constexpr std::array<int8_t, OWN_RECORD_TYPES> OWN_RECORD_ROWS = Own_Record_Rows();

// A type past the table, or one with no row, passes unchecked. Otherwise each named record kind is
// asked for one free slot, and checking stops at the first full one, whose name goes to
// Factory_Check_Room. That call asks for no extra entities, so the storage check decides. On
// refusal it logs and posts the entity's destruction.
bool Has_Room_For_Own_Records(Game_Simulation& simulation, Entity_Handle entity, int32_t type) {
    if (uint32_t(type) >= OWN_RECORD_TYPES || OWN_RECORD_ROWS[size_t(type)] < 0) return true;
    const Own_Records& row = OWN_RECORDS[OWN_RECORD_ROWS[size_t(type)]];
    const char* full = nullptr;
    bool room = true;
    for (const int32_t record : row.records)
        if (record != NO_RECORD && room) room = Factory_Storage_Room(simulation, record, 1, &full);
    return Factory_Check_Room(simulation, entity, room, &full, 0);
}

}  // namespace

// For a configuration that the whole entity depends on. An invalid id logs, posts the half-built
// entity's destruction and returns false so the set-up stops.
bool Factory_Check_Entity(Game_Simulation& simulation, Entity_Handle entity, bool valid, const char* what,
                          int32_t id) {
    if (valid) return true;
    Log_Message("Create_Entity_From_Request: entity %08x names %s %d, which does not exist; not built", entity, what,
                int(id));
    simulation.spawn_queue->Post_Destroy(entity);
    return false;
}

// Unlike Factory_Check_Entity, a missing id here only logs. The caller leaves that part out and
// keeps the entity.
bool Factory_Check_Part(Entity_Handle entity, bool valid, const char* what, int32_t id) {
    if (valid) return true;
    Log_Message("Create_Entity_From_Request: entity %08x names %s %d, which does not exist; left out", entity, what,
                int(id));
    return false;
}

// Room means the current count plus the new records fits the capacity. For example, with capacity
// 64 and 63 in use, asking for 1 gives 64 <= 64, which fits; asking for 2 fails and sets *full to
// the entry's name. On success *full is left untouched.
bool Factory_Storage_Room(Game_Simulation& simulation, int32_t component_type, uint32_t count, const char** full) {
    const Component_Type_Entry& type = COMPONENT_TYPES[component_type];
    if (simulation.components.Count(component_type) + count <= uint32_t(type.capacity)) return true;
    *full = type.name;
    return false;
}

namespace {
// The refusals of the storage whose name Factory_Storage_Room gave; null for a
// name of no storage.
Store_Refusals* Storage_Refusals(Game_Simulation& simulation, const char* name) {
    // Names are compared as pointers, not as text. Only the entry's own name pointer, which is
    // what Factory_Storage_Room stores, finds its storage.
    for (int32_t type = 0; type < COMPONENT_TYPE_COUNT; ++type)
        if (COMPONENT_TYPES[type].name == name) return &COMPONENT_TYPES[type].refusals(simulation.components.Storage(type));
    return nullptr;
}
}  // namespace

// room is false when a record's storage is full, and full then points to that storage's name.
// entities is the number of extra entities the build needs, compared with the capacity minus the
// live count. Either shortfall posts the entity's destruction and returns false.
bool Factory_Check_Room(Game_Simulation& simulation, Entity_Handle entity, bool room, const char* const* full,
                        int32_t entities) {
    const int32_t free_entities = int32_t(ENTITY_CAPACITY) - simulation.entities->Alive_Count();
    if (room && entities <= free_entities) return true;
    if (!room) {
        const char* name = full && *full ? *full : nullptr;
        Store_Refusals* refusals = name ? Storage_Refusals(simulation, name) : nullptr;
        // A full storage is logged only when its table's build Refuse() returns true, or always
        // when no table matches the name. The entity shortfall below follows the same rule with
        // the entity manager's table.
        if (!refusals || refusals->builds.Refuse())
            Log_Message("Create_Entity_From_Request: entity %08x needs a record of %s, whose storage is full; not built",
                        entity, name ? name : "a full storage");
    } else if (simulation.entities->Refusals().builds.Refuse()) {
        Log_Message("Create_Entity_From_Request: entity %08x needs %d more entities, %d are free; not built", entity,
                    int(entities), int(free_entities));
    }
    simulation.spawn_queue->Post_Destroy(entity);
    return false;
}

// Logs the nonzero counts taken from the entity manager's refusal table first and then from each
// component storage's table. The "own" count holds the store's refusals in its own Create or
// Add_Component; the "builds" count holds the builds refused by Factory_Check_Room. A zero count
// logs nothing. With no entity manager, only the storages are reported.
void Report_Refusals(Game_Simulation& simulation) {
    if (simulation.entities) {
        Store_Refusals& table = simulation.entities->Refusals();
        if (const uint32_t n = table.own.Take_Count())
            Log_Message("Entity_Manager::Create: %u more refused since the last report: all %d entities were alive", n,
                        int(ENTITY_CAPACITY));
        if (const uint32_t n = table.builds.Take_Count())
            Log_Message("Create_Entity_From_Request: %u more not built since the last report: too few entities were "
                        "free",
                        n);
    }
    for (int32_t type = 0; type < COMPONENT_TYPE_COUNT; ++type) {
        const Component_Type_Entry& entry = COMPONENT_TYPES[type];
        Store_Refusals& storage = entry.refusals(simulation.components.Storage(type));
        if (const uint32_t n = storage.own.Take_Count())
            Log_Message("Component_Pool<%s>::Add_Component: %u more refused since the last report: all %d records were "
                        "in use",
                        entry.name, n, int(entry.capacity));
        if (const uint32_t n = storage.builds.Take_Count())
            Log_Message("Create_Entity_From_Request: %u more not built since the last report: they need a record of "
                        "%s, whose storage was full",
                        n, entry.name);
    }
}

// A handle that is no longer valid is skipped silently. The type record comes first, so an entity
// that gets this far keeps its kind even if it is built no further. Without a configuration
// database no set-up can run. The room check then refuses, whole, any kind whose lifetime depends
// on a record it could not get.
void Create_Entity_From_Request(Game_Simulation& simulation, Entity_Handle handle, const Spawn_Request& request) {
    if (!simulation.entities->Is_Valid(handle)) return;
    Component_Entity_Type* type_record = simulation.components.Get<Component_Entity_Type>().Add_Component(handle);
    if (!type_record) return;  // the storage logged it; an entity of unknown kind is not built further
    type_record->type = request.type;
    if (!simulation.configuration) {
        Log_Message("Create_Entity_From_Request: no configuration database; entity %08x of type %d has its type only",
                    handle, int(request.type));
        return;
    }
    if (!Has_Room_For_Own_Records(simulation, handle, request.type)) return;
    // Unsigned, so -1 and everything past the last type fall through.
    const uint32_t type = uint32_t(request.type);
    // Ranges are tried in this order, so ET_PROP_LIGHT (217) is taken before the effect range 213
    // to 234 that contains it.
    if (type <= LAST_PROP) {
        Setup_Prop(simulation, handle, request, Prop_Entity_Config_Id(type));
    } else if (type == ET_PROP_LIGHT) {
        Setup_Prop_Light(simulation, handle, request.Get_Prop_Light_Params().config, request.position);
    } else if (Is_Pickup_Or_Hazard(type)) {
        Setup_Pickup_Or_Hazard(simulation, handle, request);
    } else if (type >= FIRST_EFFECT && type <= LAST_EFFECT) {
        Setup_Effect(simulation, handle, request);
    } else if (type >= FIRST_UNIT && type <= LAST_UNIT) {
        // The facing angle becomes a unit vector: 0 gives (1, 0). The unit config id counts from
        // FIRST_UNIT, so type 83 is unit 0 and type 120 is unit 37.
        const Unit_Spawn_Params params = request.Get_Unit_Params();
        Setup_Unit(simulation, handle, request.position,
                   glm::vec2(std::cos(params.facing_angle), std::sin(params.facing_angle)), params.owner,
                   Unit_Config_Id(type - FIRST_UNIT), params.ai_flag, params.drop_flag);
    } else if (type >= FIRST_BOSS && type <= LAST_BOSS) {
        Setup_Boss(simulation, handle, request);
    } else if (type >= FIRST_PROJECTILE && type <= LAST_PROJECTILE) {
        Setup_Projectile(simulation, handle, request);
    } else if (Is_Structure_Type(int32_t(type))) {
        Setup_Structure(simulation, handle, request);
    } else if (type >= FIRST_STORY && type <= LAST_STORY) {
        // Type 121 becomes storyteller 0 and type 126 becomes storyteller 5.
        Setup_Story_Character(simulation, handle, request, Storyteller_Config_Id(type - FIRST_STORY));
    } else if (type == ET_GROUP_SPAWN) {
        Setup_Group_Spawn(simulation, handle, request);
    } else if (type == ET_HERO_FOLLOWER) {
        Setup_Hero_Follower(simulation, handle, request);
    }
    // Markers (spawn points, areas) keep their type only.
}

namespace {
// Tasks may post while a set-up builds at once: the handle comes under the
// queue's lock whenever there is a queue.
Entity_Handle Allocate_Immediate_Handle(Game_Simulation& simulation) {
    return simulation.spawn_queue ? simulation.spawn_queue->Allocate_Handle(*simulation.entities)
                                  : simulation.entities->Create();
}
}  // namespace

// Returns ENTITY_NONE when the queue refuses the request's place or no handle is left. Otherwise
// the entity is built at once and its handle returned even when the build was refused. In that
// case the entity has already been posted for destruction.
Entity_Handle Create_Entity_Immediately(Game_Simulation& simulation, const Spawn_Request& request) {
    if (simulation.spawn_queue && !simulation.spawn_queue->Admits_Place(request)) return ENTITY_NONE;
    const Entity_Handle handle = Allocate_Immediate_Handle(simulation);
    if (!Entity_Is_None(handle)) Create_Entity_From_Request(simulation, handle, request);
    return handle;
}

// Gives only a position at height 0 and a physics body whose size is half the given size. No type
// record is added. The body keeps the low four bits of kind and adds 16.
Entity_Handle Create_Static_Collider_Immediately(Game_Simulation& simulation, glm::vec2 point, float size,
                                                 int32_t kind) {
    const Entity_Handle handle = Allocate_Immediate_Handle(simulation);
    if (Entity_Is_None(handle)) return handle;
    if (Component_Position* position = simulation.components.Get<Component_Position>().Add_Component(handle))
        position->position = glm::vec3(point, 0.0f);
    Add_Physics_Body(simulation, handle, uint8_t((kind & 15) | 16), size * 0.5f);
    return handle;
}

// ---- Shared operations

Component_Position* Add_Position(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                                 float rotation) {
    // Null when the position storage is full; the position and rotation are then dropped.
    Component_Position* record = simulation.components.Get<Component_Position>().Add_Component(entity);
    if (record) {
        record->position = position;
        record->rotation = rotation;
    }
    return record;
}

// The sprite id is stored in 16 bits. The extras are still added when the sprite record could not
// be.
void Add_Sprite(Game_Simulation& simulation, Entity_Handle entity, int32_t sprite_id, bool highlight,
                Ambient_Shadow_Config_Id ambient_shadow, float point_light_shadow_size) {
    if (Component_Sprite* sprite = Add_Blank_Sprite(simulation, entity)) sprite->sprite_id = uint16_t(sprite_id);
    Add_Sprite_Extras(simulation, entity, highlight, ambient_shadow, point_light_shadow_size);
}

// A tint record is always requested. An ambient shadow is added only for an id other than NONE,
// and a point-light shadow only for a size above 0.
void Add_Sprite_Extras(Game_Simulation& simulation, Entity_Handle entity, bool highlight,
                       Ambient_Shadow_Config_Id ambient_shadow, float point_light_shadow_size) {
    if (Component_Sprite_Tint* tint = simulation.components.Get<Component_Sprite_Tint>().Add_Component(entity))
        tint->highlight = highlight ? 1 : 0;
    if (ambient_shadow != Ambient_Shadow_Config_Id::NONE) {
        if (Component_Ambient_Shadow* shadow = simulation.components.Get<Component_Ambient_Shadow>().Add_Component(entity))
            shadow->shadow_id = int32_t(ambient_shadow);
    }
    if (point_light_shadow_size > 0.0f) {
        if (Component_Point_Light_Shadow* shadow =
                simulation.components.Get<Component_Point_Light_Shadow>().Add_Component(entity))
            shadow->size = point_light_shadow_size;
    }
}

Component_Sprite* Add_Blank_Sprite(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Component_Sprite>().Add_Component(entity);
}

// The skeleton instance is made only when the simulation has a skeleton set. The extras are added
// even when the spine record could not be.
Component_Spine_Instance* Add_Spine_Visual(Game_Simulation& simulation, Entity_Handle entity, int32_t skeleton_row,
                                           bool highlight, Ambient_Shadow_Config_Id ambient_shadow,
                                           float point_light_shadow_size) {
    Component_Spine_Instance* record = simulation.components.Get<Component_Spine_Instance>().Add_Component(entity);
    if (record) {
        if (simulation.skeletons) record->instance = simulation.skeletons->Create_Instance(skeleton_row);
    }
    Add_Sprite_Extras(simulation, entity, highlight, ambient_shadow, point_light_shadow_size);
    return record;
}

bool Add_Animated_Visual(Game_Simulation& simulation, Entity_Handle entity, Animation_SM machine, bool highlight,
                         Ambient_Shadow_Config_Id ambient_shadow, float point_light_shadow_size) {
    // Casting to unsigned makes a negative machine fail this test too.
    if (uint32_t(machine) >= uint32_t(ANIMATION_SM_COUNT)) {
        Log_Message("Add_Animated_Visual: entity %08x names animation machine %d, which does not exist; no drawing",
                    entity, int(machine));
        return false;
    }
    const Animation_SM_Entry entry = Get_Animation_SM_Entry(machine);
    if (Component_Animation_State_Machine* record =
            simulation.components.Get<Component_Animation_State_Machine>().Add_Component(entity))
        *record = Make_Animation_State_Machine(machine);
    // A machine without a skeleton (index below 0) draws through a blank sprite with a
    // sprite-animation record; otherwise it draws through a spine visual with a spine-animation
    // record. True is returned once the machine exists, even if some records could not be added.
    if (entry.skeleton_index < 0) {
        Add_Blank_Sprite(simulation, entity);
        Add_Sprite_Extras(simulation, entity, highlight, ambient_shadow, point_light_shadow_size);
        simulation.components.Get<Component_Sprite_Animation>().Add_Component(entity);
    } else {
        Add_Spine_Visual(simulation, entity, entry.skeleton_index, highlight, ambient_shadow, point_light_shadow_size);
        simulation.components.Get<Component_Spine_Animation>().Add_Component(entity);
    }
    return true;
}

// When the entity already has a sensor, the new sensor goes on a fresh child entity, and that
// carrier's handle is returned. ENTITY_NONE means no entity was left, the parenting failed, or the
// sensor storage was full.
Entity_Handle Add_Sensor(Game_Simulation& simulation, Entity_Handle entity, int32_t sensor_type, uint8_t shape,
                         float size) {
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    Entity_Handle carrier = entity;
    if (sensors.Has_Component(entity)) {
        carrier = simulation.entities->Create();
        if (Entity_Is_None(carrier)) return ENTITY_NONE;
        if (!simulation.entities->Set_Parent(entity, carrier)) {
            // An unparented carrier would outlive its entity: give it back.
            simulation.entities->Destroy(carrier);
            return ENTITY_NONE;
        }
    }
    Component_Sensor* sensor = sensors.Add_Component(carrier);
    if (!sensor) return ENTITY_NONE;
    sensor->detected_first = 0;
    sensor->detected_count = 0;
    sensor->shape = shape;
    sensor->category = uint8_t(sensor_type);
    sensor->enabled = 1;
    sensor->size = size;
    return carrier;
}

// Returns ENTITY_NONE when no entity is left or the parent takes no more children. In that case
// the child's records are removed and the child destroyed, so nothing outlives the failed link.
Entity_Handle Create_Child_Entity_At(Game_Simulation& simulation, Entity_Handle parent, glm::vec3 position) {
    const Entity_Handle child = simulation.entities->Create();
    if (Entity_Is_None(child)) return child;
    if (Component_Position* record = simulation.components.Get<Component_Position>().Add_Component(child))
        record->position = position;
    if (!simulation.entities->Set_Parent(parent, child)) {
        simulation.components.Remove_Entity(child);
        simulation.entities->Destroy(child);
        return ENTITY_NONE;
    }
    return child;
}

// An entity whose only record is an entity list, with its owner set to value. ENTITY_NONE when no
// entity is left.
Entity_Handle Create_List_Entity(Game_Simulation& simulation, int32_t value) {
    const Entity_Handle entity = simulation.entities->Create();
    if (Entity_Is_None(entity)) return entity;
    if (Component_Entity_List* list = simulation.components.Get<Component_Entity_List>().Add_Component(entity))
        list->owner = value;
    return entity;
}

// The id is checked before an entity is taken, so a bad id leaves no bare entity behind.
Entity_Handle Create_Prop_Light_Entity(Game_Simulation& simulation, Prop_Light_Config_Id id, glm::vec3 position) {
    if (!Is_Valid_Prop_Light_Config_Id(id)) {
        Log_Message("Create_Prop_Light_Entity: Prop_Light_Config %d does not exist; no light", int(id));
        return ENTITY_NONE;
    }
    const Entity_Handle light = simulation.entities->Create();
    if (!Entity_Is_None(light)) Setup_Prop_Light(simulation, light, id, position);
    return light;
}

// If the parent takes no more children, the light is removed and destroyed, and ENTITY_NONE is
// returned.
Entity_Handle Create_Prop_Light_Child(Game_Simulation& simulation, Prop_Light_Config_Id id, glm::vec3 position,
                                      Entity_Handle parent) {
    const Entity_Handle light = Create_Prop_Light_Entity(simulation, id, position);
    if (Entity_Is_None(light)) return light;
    if (!simulation.entities->Set_Parent(parent, light)) {
        simulation.components.Remove_Entity(light);
        simulation.entities->Destroy(light);
        return ENTITY_NONE;
    }
    if (Component_Prop_Light_Behaviour* behaviour =
            simulation.components.Get<Component_Prop_Light_Behaviour>().Find_Component(light)) {
        // A light hung under something shines at once, at full strength.
        behaviour->intensity.Retarget(1.0f, 0.0f);
    }
    return light;
}

// Returns false, with the entity posted for destruction, when the action or its sensor config does
// not exist. Each sensor is a circle half the configured size across. Sensors sit reach units out
// along the direction: one sensor goes on the entity itself, and a fan goes on child entities.
bool Setup_Damage_Area(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                       const Damage_Area_Payload& payload) {
    const Tweak_DB& db = *simulation.configuration;
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Damage_Action_Config_Id(payload.action),
                              "Damage_Action_Config", int32_t(payload.action)))
        return false;
    const Damage_Sensor_Config_Id sensor_id = db.Get_Damage_Action_Config(payload.action)->damage_sensor_id;
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Damage_Sensor_Config_Id(sensor_id), "Damage_Sensor_Config",
                              int32_t(sensor_id)))
        return false;
    const Damage_Sensor_Config& sensor = *db.Get_Damage_Sensor_Config(sensor_id);
    const uint8_t category = Sensor_Resolve_Category(payload.owner, sensor.type);
    const float radius = sensor.size * 0.5f;
    const glm::vec2 direction = payload.direction;
    const float reach = sensor.center_distance;
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    const auto place_sensor = [&](Entity_Handle carrier) {
        if (Component_Sensor* record = sensors.Add_Component(carrier)) {
            record->shape = 0;
            record->category = category;
            record->enabled = 1;
            record->size = radius;
        }
    };
    glm::vec2 origin_offset(0.0f, 0.0f);
    // For a single sensor the entity itself moves out along the direction. origin_offset points
    // back to the requested position, so the area still knows where it was spawned.
    if (sensor.count == 1) {
        if (Component_Position* record = positions.Add_Component(entity))
            record->position = glm::vec3(position.x + direction.x * reach, position.y + direction.y * reach, position.z);
        place_sensor(entity);
        origin_offset = -direction * reach;
    } else {
        if (Component_Position* record = positions.Add_Component(entity)) record->position = position;
        // The fan needs a child per sensor; an entity holds at most 16.
        const int32_t room = ENTITY_MAX_CHILDREN - simulation.entities->Get_Children(entity).count;
        int32_t count = sensor.count;
        if (count < 0 || count > room) {
            Log_Message("Setup_Damage_Area: Damage_Sensor_Config %d asks for %d sensors; %d made", int(sensor_id),
                        int(sensor.count), int(count < 0 ? 0 : room));
            count = count < 0 ? 0 : room;
        }
        const float spacing = sensor.angle_spacing;
        for (int32_t i = 0; i < count; ++i) {
            // The angles are spread evenly and centred on the direction. With 3 sensors and a
            // spacing of 0.5 they are -0.5, 0 and 0.5 radians.
            const float a = float(i) * spacing - float(count - 1) * spacing * 0.5f;
            const float c = std::cos(a), s = std::sin(a);
            // Rotates the direction by a and scales it by reach, keeping the spawn height.
            const glm::vec3 at(position.x + (direction.x * c - direction.y * s) * reach,
                               position.y + (direction.y * c + direction.x * s) * reach, position.z);
            // A child that cannot be made is skipped, so the fan may have fewer sensors than
            // count.
            const Entity_Handle child = Create_Child_Entity_At(simulation, entity, at);
            if (!Entity_Is_None(child)) place_sensor(child);
        }
    }
    if (Component_Damage_Area* area = simulation.components.Get<Component_Damage_Area>().Add_Component(entity)) {
        area->action = payload.action;
        area->value = payload.value;
        area->source = payload.source;
        area->origin_offset = origin_offset;
        area->direction = direction;
        area->flag = payload.flag;
    }
    // The hit-list record is added empty, and only when the payload asks for one.
    if (payload.keep_hit_list) simulation.components.Get<Component_Damage_Hit_List>().Add_Component(entity);
    return true;
}

// Fills the defaults that a caller may then override: the default light and flare sprites, shadows
// and sprite lighting on, white colour, flare scale 1, and radius 0 until set.
Component_Light* Add_Light(Game_Simulation& simulation, Entity_Handle entity) {
    Component_Light* light = simulation.components.Get<Component_Light>().Add_Component(entity);
    if (!light) return nullptr;
    light->light_sprite_id = DEFAULT_LIGHT_SPRITE;
    light->cast_shadows = 1;
    light->illuminate_sprites = 1;
    light->colour = glm::vec3(1.0f);
    light->radius = 0.0f;
    light->flare_sprite_id = DEFAULT_FLARE_SPRITE;
    light->flare_scale = 1.0f;
    return light;
}

// kind is stored as given in kind_and_shape; radius goes to size. Null when the body storage is
// full.
Component_Physics_Body* Add_Physics_Body(Game_Simulation& simulation, Entity_Handle entity, uint8_t kind,
                                         float radius) {
    Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Add_Component(entity);
    if (!body) return nullptr;
    body->kind_and_shape = kind;
    body->size = radius;
    return body;
}

// Full health, with health and max_health equal. time_since_hit starts at 1000.
void Add_Health(Game_Simulation& simulation, Entity_Handle entity, float health) {
    if (Component_Health* record = simulation.components.Get<Component_Health>().Add_Component(entity)) {
        record->health = health;
        record->max_health = health;
        record->time_since_hit = 1000.0f;
    }
}

Component_Particle_Emitter_Set* Add_Particle_Emitter_Set(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Component_Particle_Emitter_Set>().Add_Component(entity);
}

// The emitter is built with only its config set and then pushed into the set's emitter list.
void Add_Emitter(Component_Particle_Emitter_Set& set, Particle_Emission_Config_Id id) {
    Component_Particle_Emitter emitter;
    emitter.config = int32_t(id);
    set.emitters.Push(emitter);
}

Component_Ribbon* Add_Ribbon(Game_Simulation& simulation, Entity_Handle entity, Ribbon_Config_Id id) {
    Component_Ribbon* ribbon = simulation.components.Get<Component_Ribbon>().Add_Component(entity);
    if (ribbon) ribbon->config = id;
    return ribbon;
}

// The ribbon pool is checked first, so a full pool returns ENTITY_NONE without taking an entity.
Entity_Handle Create_Ribbon_Entity(Game_Simulation& simulation, Ribbon_Config_Id id) {
    if (simulation.components.Get<Component_Ribbon>().Count() >= Component_Pool_Of<Component_Ribbon>::CAPACITY)
        return ENTITY_NONE;
    const Entity_Handle ribbon = simulation.entities->Create();
    if (!Entity_Is_None(ribbon)) Add_Ribbon(simulation, ribbon, id);
    return ribbon;
}
