/*
 * Turns a group spawn request into a group entity with members. It reads the group configuration
 * and gives the group a record and, unless movement is loose, a target. It then creates each
 * member in a rotated formation around the request's position and records it in the group.
 * Group_Tracker_Add_Group links an existing group into a tracker's list. Both functions log and
 * give up on missing records, and member creation stops at the first entity that fails.
 */
#include "game/sim/group_spawn_stub.h"

#include "engine/core/log.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_factory.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_request.h"
#include "game/sim/unit_archetypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A unit kind outside the table gets a member of a type past the last: its
// type only.
enum { FORMATION_ROW = 4, ENTITY_TYPE_NO_ARCHETYPE = 235 };
constexpr float FORMATION_SPACING = 0.9f;
constexpr float HALF_PI = 1.5707964f;

// Rows of four behind the leader's slot, centred on the group.
glm::vec2 Formation_Offset(int32_t slot, int32_t count) {
    // Example with count 6: there are 2 rows. Slot 5 sits in row 1, column 1, in a row of 2, so
    // its offset is ((1 - 0.5) * 0.9, (1 - 0.5) * 0.9) = (0.45, 0.45). Slot 0 sits in a row of 4,
    // so its offset is (-1.35, -0.45).
    const int32_t rows = (count + FORMATION_ROW - 1) / FORMATION_ROW;
    const int32_t row = slot / FORMATION_ROW, column = slot % FORMATION_ROW;
    const int32_t in_row = std::min<int32_t>(FORMATION_ROW, count - row * FORMATION_ROW);
    return glm::vec2((float(column) - float(in_row - 1) * 0.5f) * FORMATION_SPACING,
                     (float(row) - float(rows - 1) * 0.5f) * FORMATION_SPACING);
}

}  // namespace

void Setup_Group_Spawn(Game_Simulation& simulation, Entity_Handle group, const Spawn_Request& request) {
    const Group_Spawn_Params params = request.Get_Group_Spawn_Params();
    const Group_Spawn_Config_Id config_id = params.group;
    // With no configuration, or an id outside the table, the group entity is left without a group
    // record.
    if (!simulation.configuration || !Is_Valid_Group_Spawn_Config_Id(config_id)) {
        Log_Message("Setup_Group_Spawn: group configuration %d is not known; the group has no members",
                    int(params.group));
        return;
    }
    const Group_Spawn_Config& config = *simulation.configuration->Get_Group_Spawn_Config(config_id);
    Component_Manager& components = simulation.components;
    const glm::vec2 at(request.position.x, request.position.y);
    if (Component_Position* position = components.Get<Component_Position>().Find_Component(group))
        position->rotation = params.facing_angle;
    Unit_Group* record = components.Get<Unit_Group>().Add_Component(group);
    if (!record) return;
    record->config = int32_t(params.group);
    if (!config.loose_movement)
        if (Unit_Group_Target* target = components.Get<Unit_Group_Target>().Add_Component(group)) target->target = at;

    int32_t count = config.unit_count;
    if (count > UNIT_GROUP_MEMBER_CAPACITY) {
        Log_Message("Setup_Group_Spawn: a group of %d units holds %d; the rest stay away", int(count),
                    int(UNIT_GROUP_MEMBER_CAPACITY));
        count = UNIT_GROUP_MEMBER_CAPACITY;
    }
    const int32_t unit_type = int32_t(config.unit_type);
    // Unit kinds map onto consecutive entity types starting at the bear hero type, so kind 2
    // becomes et_hero_bear + 2.
    const int32_t member_type =
        unit_type >= 0 && unit_type < UNIT_CONFIG_COUNT ? Entity_Type::et_hero_bear + unit_type : ENTITY_TYPE_NO_ARCHETYPE;
    const float c = std::cos(params.facing_angle), s = std::sin(params.facing_angle);
    const Terrain_Cell_Grid* terrain = simulation.level_manager ? &simulation.level_manager->terrain_cells : nullptr;
    for (int32_t slot = 0; slot < count; ++slot) {
        const glm::vec2 offset = Formation_Offset(slot, count);
        // This is a 2D rotation by the facing angle: at angle 0 the offset is unchanged, and at a
        // quarter turn (x, y) becomes (-y, x).
        const glm::vec2 rotated(offset.x * c - offset.y * s, offset.y * c + offset.x * s);
        Spawn_Request member;
        member.type = member_type;
        if (terrain)
            member.Place_On_Terrain(*terrain, at + rotated);
        else
            member.position = glm::vec3(at + rotated, 0.0f);
        Unit_Spawn_Params unit;
        // Members face a quarter turn past the group's angle, and the same value is written to
        // their position rotation once they exist.
        unit.facing_angle = params.facing_angle + HALF_PI;
        unit.owner = params.owner;
        unit.ai_flag = params.ai_flag;
        unit.drop_flag = config.spawn_unit_rewards ? 1 : 0;
        member.Set_Unit_Params(unit);
        const Entity_Handle handle = Create_Entity_Immediately(simulation, member);
        // The loop ends at the first failed creation, so the group keeps only the members made
        // before it.
        if (Entity_Is_None(handle)) break;
        if (Component_Position* position = components.Get<Component_Position>().Find_Component(handle))
            position->rotation = unit.facing_angle;
        if (Unit_Group_Member* membership = components.Get<Unit_Group_Member>().Add_Component(handle)) {
            membership->group = group;
            // The slot is the index the member takes in the list pushed below. Only slot 0 leads,
            // and only when movement is not loose.
            membership->slot = int32_t(record->members.count);
            membership->leader = !config.loose_movement && slot == 0;
        }
        record->members.Push(handle);
        record->formation_offsets.Push(offset);
        // The group's target moves from the raw request position to where the leader was actually
        // placed.
        if (!config.loose_movement && slot == 0)
            if (Unit_Group_Target* target = components.Get<Unit_Group_Target>().Find_Component(group))
                target->target = glm::vec2(member.position.x, member.position.y);
    }
}

bool Group_Tracker_Add_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group) {
    Group_Tracker* list = simulation.components.Get<Group_Tracker>().Find_Component(tracker);
    Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!list || !record) {
        Log_Message("Group_Tracker_Add_Group: tracker %08x or group %08x has no record; not joined", tracker, group);
        return false;
    }
    // Zeroed whole: records are hashed byte for byte, padding included.
    Group_Tracker_Entry entry;
    std::memset(static_cast<void*>(&entry), 0, sizeof(entry));
    entry.group = group;
    entry.target = ENTITY_NONE;
    // The tracker is set on the group only after the push succeeds, so a full list leaves the
    // group's record unchanged.
    if (!list->groups.Push(entry)) {
        Log_Message("Group_Tracker_Add_Group: tracker %08x holds %d groups already; group %08x not joined", tracker,
                    int(GROUP_TRACKER_CAPACITY), group);
        return false;
    }
    record->tracker = tracker;
    return true;
}
