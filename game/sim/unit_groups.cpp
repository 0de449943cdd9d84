// Unit groups and the hero's followers: the group entity, its members placed
// in formation, and minions slotted into a group of their kind in the army.
#include "engine/core/log.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/cell_mask.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/group_operations.h"
#include "game/sim/level_manager.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/unit_archetypes.h"

#include <cmath>
#include <cstring>

namespace {

enum { ENTITY_TYPE_NO_ARCHETYPE = 235, GRID_ROW = 4 };
constexpr float HALF_PI = 1.5707964f;
constexpr float GRID_SPACING = 0.9f;
constexpr float ORGANIC_SPACING = 0.8f;
constexpr float GOLDEN_ANGLE = 2.3999631f;
constexpr float TWO_PI = 6.2831855f;
constexpr glm::vec2 FOLLOWER_GROUP_NUDGE{0.1f, 0.1f};

template <typename Record>
Record* Find(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Find_Component(entity);
}

const Terrain_Cell_Grid* Level_Terrain(const Game_Simulation& simulation) {
    return simulation.level_manager ? &simulation.level_manager->terrain_cells : nullptr;
}

}  // namespace

// ---- Least group and army operations

int32_t Position_Generator::Generate(Generator_Id generator, int32_t count, float parameter, glm::vec2 offsets[32],
                                     int32_t* leader) {
    *leader = -1;
    if (count <= 0) return 0;
    if (count > UNIT_GROUP_MEMBER_CAPACITY) count = UNIT_GROUP_MEMBER_CAPACITY;
    switch (generator) {
        case solo:
            for (int32_t i = 0; i < count; ++i) offsets[i] = glm::vec2(0.0f);
            *leader = 0;
            break;
        case organic: {
            const float spacing = parameter > 0.0f ? parameter : ORGANIC_SPACING;
            for (int32_t i = 0; i < count; ++i) {
                const float r = spacing * std::sqrt(float(i));
                const float a = float(i) * GOLDEN_ANGLE;
                offsets[i] = glm::vec2(r * std::cos(a), r * std::sin(a));
            }
            *leader = 0;
            break;
        }
        case circle: {
            // A ring wide enough that neighbours stand about a cell apart.
            const float radius = parameter > 0.0f ? parameter : std::fmax(0.5f, float(count) * 0.9f / TWO_PI);
            for (int32_t i = 0; i < count; ++i) {
                const float a = TWO_PI * float(i) / float(count);
                offsets[i] = glm::vec2(radius * std::cos(a), radius * std::sin(a));
            }
            break;
        }
        case grid:
        default: {
            const float spacing = parameter > 0.0f ? parameter : GRID_SPACING;
            const int32_t rows = (count + GRID_ROW - 1) / GRID_ROW;
            for (int32_t i = 0; i < count; ++i) {
                const int32_t row = i / GRID_ROW, column = i % GRID_ROW;
                const int32_t in_row = count - row * GRID_ROW < GRID_ROW ? count - row * GRID_ROW : GRID_ROW;
                // Row 0 is the front (+y), the rest fall in behind it.
                offsets[i] = glm::vec2((float(column) - float(in_row - 1) * 0.5f) * spacing,
                                       (float(rows - 1) * 0.5f - float(row)) * spacing);
            }
            *leader = (count < GRID_ROW ? count : GRID_ROW) / 2;
            break;
        }
    }
    return count;
}

bool Unit_Group_Add_Member(Game_Simulation& simulation, Entity_Handle group, Entity_Handle unit, glm::vec2 offset) {
    Unit_Group* record = Find<Unit_Group>(simulation, group);
    if (!record || record->members.count >= UNIT_GROUP_MEMBER_CAPACITY) {
        Log_Message("Unit_Group_Add_Member: group %08x %s; unit %08x not joined", group,
                    record ? "is full" : "has no group record", unit);
        return false;
    }
    Unit_Group_Member* membership = simulation.components.Get<Unit_Group_Member>().Add_Component(unit);
    if (!membership) return false;  // the storage logged it
    membership->group = group;
    membership->slot = int32_t(record->members.count);
    membership->leader = 0;
    record->members.Push(unit);
    record->formation_offsets.Push(offset);
    return true;
}

void Unit_Group_Rebuild_Formation(Game_Simulation& simulation, Entity_Handle group) {
    Unit_Group* record = Find<Unit_Group>(simulation, group);
    if (!record) return;
    const Group_Spawn_Config_Id id = Group_Spawn_Config_Id(record->config);
    Position_Generator::Generator_Id generator = Position_Generator::grid;
    float parameter = 0.0f;
    if (simulation.configuration && Is_Valid_Group_Spawn_Config_Id(id)) {
        const Group_Spawn_Config& config = *simulation.configuration->Get_Group_Spawn_Config(id);
        generator = config.pos_generator;
        parameter = config.gen_param_1;
    }
    glm::vec2 offsets[UNIT_GROUP_MEMBER_CAPACITY];
    int32_t leader = -1;
    const int32_t count = Position_Generator::Generate(generator, int32_t(record->members.count), parameter, offsets, &leader);
    record->formation_offsets.count = 0;
    for (int32_t i = 0; i < count; ++i) {
        record->formation_offsets.Push(offsets[i]);
        if (Unit_Group_Member* membership = Find<Unit_Group_Member>(simulation, record->members[uint32_t(i)]))
            membership->slot = i;
    }
}

Entity_Handle Get_Unit_Group_Tracker(const Game_Simulation& simulation, Entity_Handle unit) {
    Game_Simulation& sim = const_cast<Game_Simulation&>(simulation);
    if (!simulation.entities || !simulation.entities->Is_Valid(unit)) return ENTITY_NONE;
    const Unit_Group_Member* membership = Find<Unit_Group_Member>(sim, unit);
    if (!membership || !simulation.entities->Is_Valid(membership->group)) return ENTITY_NONE;
    const Unit_Group* group = Find<Unit_Group>(sim, membership->group);
    if (!group || !simulation.entities->Is_Valid(group->tracker)) return ENTITY_NONE;
    return group->tracker;
}

bool Group_Tracker_Add_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group) {
    Group_Tracker* list = Find<Group_Tracker>(simulation, tracker);
    Unit_Group* record = Find<Unit_Group>(simulation, group);
    if (!list || !record) {
        Log_Message("Group_Tracker_Add_Group: tracker %08x or group %08x has no record; not joined", tracker, group);
        return false;
    }
    // Zeroed whole: records are hashed byte for byte, padding included.
    Group_Tracker_Entry entry;
    std::memset(static_cast<void*>(&entry), 0, sizeof(entry));
    entry.group = group;
    entry.target = ENTITY_NONE;
    if (!list->groups.Push(entry)) {
        Log_Message("Group_Tracker_Add_Group: tracker %08x holds %d groups already; group %08x not joined", tracker,
                    int(GROUP_TRACKER_CAPACITY), group);
        return false;
    }
    record->tracker = tracker;
    return true;
}

glm::vec2 Clamp_Offset_To_Walkable(const Cell_Mask& walkable, glm::vec2 origin, glm::vec2 offset) {
    static const float FACTORS[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (const float factor : FACTORS) {
        const glm::vec2 at = origin + offset * factor;
        const float x = std::floor(at.x), y = std::floor(at.y);
        if (!(x >= 0.0f && y >= 0.0f && x < float(CELL_MASK_SIDE) && y < float(CELL_MASK_SIDE))) continue;
        if (walkable.Test(int32_t(x), int32_t(y))) return offset * factor;
    }
    return glm::vec2(0.0f);
}

// ---- Set-ups

void Create_Unit_Group_Entity(Game_Simulation& simulation, Group_Spawn_Config_Id config_id, Owner_Type owner,
                              Entity_Handle group, glm::vec2 point, float facing) {
    const Group_Spawn_Config& config = *simulation.configuration->Get_Group_Spawn_Config(config_id);
    Add_Position(simulation, group, glm::vec3(point, 0.0f), facing);
    if (Unit_Group* record = simulation.components.Get<Unit_Group>().Add_Component(group))
        record->config = int32_t(config_id);
    const Group_Targetting_Config_Id targeting_id = config.targetting_config;
    if (targeting_id != Group_Targetting_Config_Id::NONE &&
        Factory_Check_Part(group, Is_Valid_Group_Targetting_Config_Id(targeting_id), "Group_Targetting_Config",
                           int32_t(targeting_id))) {
        const Group_Targetting_Config& targeting = *simulation.configuration->Get_Group_Targetting_Config(targeting_id);
        Unit_Group_Targeting* record = simulation.components.Get<Unit_Group_Targeting>().Add_Component(group);
        if (record) {
            record->max_per_target = targeting.max_interactors_per_target;
            record->max_distance = targeting.max_unit_distance;
            int32_t sensors = targeting.sensor_targetting.count;
            if (sensors > GROUP_SENSOR_CARRIER_CAPACITY) {
                Log_Message("Create_Unit_Group_Entity: Group_Targetting_Config %d lists %d sensors; a group carries %d",
                            int(targeting_id), int(sensors), int(GROUP_SENSOR_CARRIER_CAPACITY));
                sensors = GROUP_SENSOR_CARRIER_CAPACITY;
            }
            for (int32_t i = 0; i < sensors; ++i) {
                const auto& entry = targeting.sensor_targetting[uint32_t(i)];
                const Entity_Handle carrier = Add_Sensor(simulation, group, Sensor_Resolve_Category(owner, entry.sensor_type),
                                                         0, entry.sensor_size * 0.5f);
                // The record may have moved while the carrier was made; find it again.
                if (Unit_Group_Targeting* again = simulation.components.Get<Unit_Group_Targeting>().Find_Component(group))
                    again->sensor_carriers.Push(carrier);
            }
            if (targeting.enable_attacker_tracking) {
                simulation.components.Get<Unit_Group_Attacker_Tracking>().Add_Component(group);
                if (Unit_Group_Targeting* again = simulation.components.Get<Unit_Group_Targeting>().Find_Component(group))
                    again->tracked_attacker = group;
            }
        }
    }
    if (!config.loose_movement)
        if (Unit_Group_Target* target = simulation.components.Get<Unit_Group_Target>().Add_Component(group))
            target->target = point;
}

void Spawn_Group_Members(Game_Simulation& simulation, const Group_Spawn_Config& config, Owner_Type owner,
                         Entity_Handle group, uint8_t ai_flag, uint8_t fit_to_walkable) {
    glm::vec2 offsets[UNIT_GROUP_MEMBER_CAPACITY];
    int32_t leader = -1;
    if (config.unit_count > UNIT_GROUP_MEMBER_CAPACITY)
        Log_Message("Spawn_Group_Members: a group of %d units holds %d; the rest are not made", int(config.unit_count),
                    int(UNIT_GROUP_MEMBER_CAPACITY));
    const int32_t count = Position_Generator::Generate(config.pos_generator, config.unit_count, config.gen_param_1,
                                                       offsets, &leader);
    const int32_t unit_type = int32_t(config.unit_type);
    const bool real_unit = unit_type >= 0 && unit_type < UNIT_CONFIG_COUNT;
    const int32_t member_type = real_unit ? Entity_Type::et_hero_bear + unit_type : ENTITY_TYPE_NO_ARCHETYPE;
    const Component_Position* position = Find<Component_Position>(simulation, group);
    const glm::vec2 centre = position ? glm::vec2(position->position) : glm::vec2(0.0f);
    const float facing = position ? position->rotation : 0.0f;
    const float c = std::cos(facing), s = std::sin(facing);
    const Terrain_Cell_Grid* terrain = Level_Terrain(simulation);
    const Cell_Mask& walkable = Level_Manager::Get_Walkable_Mask(simulation);
    Unit_Spawn_Params unit;
    unit.facing_angle = facing + HALF_PI;
    unit.owner = owner;
    unit.ai_flag = ai_flag;
    unit.drop_flag = config.spawn_unit_rewards ? 1 : 0;
    for (int32_t i = 0; i < count; ++i) {
        const glm::vec2 u = offsets[i];
        glm::vec2 rotated(u.x * c - u.y * s, u.y * c + u.x * s);
        if (fit_to_walkable) rotated = Clamp_Offset_To_Walkable(walkable, centre, rotated);
        Spawn_Request member;
        member.type = member_type;
        if (terrain)
            member.Place_On_Terrain(*terrain, centre + rotated);
        else
            member.position = glm::vec3(centre + rotated, 0.0f);
        member.Set_Unit_Params(unit);
        const Entity_Handle handle = Create_Entity_Immediately(simulation, member);
        if (Entity_Is_None(handle)) break;  // every entity is alive (logged)
        // A refused unit is gone at the next flush; it never joins.
        if (real_unit && !simulation.components.Get<Unit_AI_State>().Has_Component(handle)) continue;
        if (!Unit_Group_Add_Member(simulation, group, handle, u)) continue;
        if (!config.loose_movement && i == leader)
            if (Unit_Group_Member* membership = Find<Unit_Group_Member>(simulation, handle)) membership->leader = 1;
    }
}

void Setup_Group_Spawn(Game_Simulation& simulation, Entity_Handle group, const Spawn_Request& request) {
    const Group_Spawn_Params params = request.Get_Group_Spawn_Params();
    if (!Factory_Check_Entity(simulation, group, Is_Valid_Group_Spawn_Config_Id(params.group), "Group_Spawn_Config",
                              int32_t(params.group)))
        return;
    const Group_Spawn_Config& config = *simulation.configuration->Get_Group_Spawn_Config(params.group);
    const char* full = nullptr;
    const bool room = Factory_Room<Unit_Group>(simulation, &full) && Factory_Room<Unit_Group_Target>(simulation, &full) &&
                      Factory_Room<Unit_Group_Targeting>(simulation, &full) &&
                      Factory_Room<Unit_Group_Attacker_Tracking>(simulation, &full);
    if (!Factory_Check_Room(simulation, group, room, &full, GROUP_SENSOR_CARRIER_CAPACITY)) return;
    Create_Unit_Group_Entity(simulation, params.group, params.owner, group,
                             glm::vec2(request.position.x, request.position.y), params.facing_angle);
    Spawn_Group_Members(simulation, config, params.owner, group, params.ai_flag, params.fit_to_walkable);
    if (config.loose_movement) return;
    // The formation heads for where its leader stands; without a leader the
    // group's own position stays the target.
    const Unit_Group* record = Find<Unit_Group>(simulation, group);
    Unit_Group_Target* target = Find<Unit_Group_Target>(simulation, group);
    if (!record || !target) return;
    for (uint32_t i = 0; i < record->members.count; ++i) {
        const Unit_Group_Member* membership = Find<Unit_Group_Member>(simulation, record->members[i]);
        if (!membership || !membership->leader) continue;
        if (const Component_Position* leader = Find<Component_Position>(simulation, record->members[i]))
            target->target = glm::vec2(leader->position.x, leader->position.y);
        break;
    }
}

void Setup_Hero_Follower(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Hero_Follower_Unit_Params params = request.Get_Hero_Follower_Unit_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Group_Spawn_Config_Id(params.group), "Group_Spawn_Config",
                              int32_t(params.group)))
        return;
    const Group_Spawn_Config& config = *simulation.configuration->Get_Group_Spawn_Config(params.group);
    const Entity_Handle tracker = Get_Unit_Group_Tracker(simulation, params.unit);
    Group_Tracker* list = Entity_Is_None(tracker) ? nullptr : Find<Group_Tracker>(simulation, tracker);
    if (!list) {
        Log_Message("Setup_Hero_Follower: unit %08x belongs to no live army; follower %08x not built", params.unit,
                    entity);
        simulation.spawn_queue->Post_Destroy(entity);
        return;
    }
    // The army's first group is the hero's own; minions join the groups after it.
    Entity_Handle joined = ENTITY_NONE;
    for (uint32_t i = 1; i < list->groups.count && Entity_Is_None(joined); ++i) {
        const Entity_Handle candidate = list->groups[i].group;
        if (!simulation.entities->Is_Valid(candidate)) continue;
        const Unit_Group* group = Find<Unit_Group>(simulation, candidate);
        if (!group || !Is_Valid_Group_Spawn_Config_Id(Group_Spawn_Config_Id(group->config))) continue;
        const Group_Spawn_Config& other = *simulation.configuration->Get_Group_Spawn_Config(Group_Spawn_Config_Id(group->config));
        if (other.unit_type == config.unit_type && int32_t(group->members.count) < other.unit_count) joined = candidate;
    }
    const char* full = nullptr;
    bool room = true;
    int32_t entities = 0;
    if (Entity_Is_None(joined)) {
        room = list->groups.count < GROUP_TRACKER_CAPACITY && Factory_Room<Unit_Group>(simulation, &full) &&
               Factory_Room<Unit_Group_Target>(simulation, &full) && Factory_Room<Unit_Group_Targeting>(simulation, &full);
        if (list->groups.count >= GROUP_TRACKER_CAPACITY) full = "Group_Tracker";
        entities = 1 + GROUP_SENSOR_CARRIER_CAPACITY;
    }
    if (!Factory_Check_Room(simulation, entity, room, &full, entities)) return;

    const glm::vec2 direction(std::cos(params.facing_angle), std::sin(params.facing_angle));
    if (!Setup_Unit(simulation, entity, request.position, direction, Owner_Type::player, config.unit_type, 1,
                    config.spawn_unit_rewards ? 1 : 0))
        return;
    if (Entity_Is_None(joined)) {
        joined = simulation.entities->Create();
        if (Entity_Is_None(joined)) return;
        const Component_Position* anchor = Find<Component_Position>(simulation, params.unit);
        const glm::vec2 at = (anchor ? glm::vec2(anchor->position) : glm::vec2(request.position)) + FOLLOWER_GROUP_NUDGE;
        Create_Unit_Group_Entity(simulation, params.group, Owner_Type::player, joined, at, 0.0f);
        Group_Tracker_Add_Group(simulation, tracker, joined);
    }
    Unit_Group_Add_Member(simulation, joined, entity, glm::vec2(0.0f));
    Unit_Group_Rebuild_Formation(simulation, joined);
}
