// Unit groups and the armies that hold them: formations, membership, trackers
// and the moves that steer a group; and the set-ups that build a group entity,
// its members placed in formation, and the hero's followers slotted into a
// group of their kind in the army.
#include "game/sim/unit_groups.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/unit_archetypes.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {
// Entity type given to group members when the group's unit type lies outside the unit table.
enum { ENTITY_TYPE_NO_ARCHETYPE = 235 };
constexpr float HALF_PI = 1.5707964f;
constexpr float TWO_PI = 6.2831855f;
constexpr float GRID_SPACING = 0.65f;
constexpr float ORGANIC_SPACING = 0.65999997f;
constexpr glm::vec2 FOLLOWER_GROUP_NUDGE{0.1f, 0.1f};

// Answers null for a none or stale handle as well as for an entity without a Unit_Group record.
Unit_Group* Find_Group(Game_Simulation& simulation, Entity_Handle group) {
    if (Entity_Is_None(group) || !simulation.entities->Is_Valid(group)) return nullptr;
    return simulation.components.Get<Unit_Group>().Find_Component(group);
}

template <typename Record>
Record* Find(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Find_Component(entity);
}

// Answers null when no level manager exists; Spawn_Group_Members then places members at height 0
// instead of on the terrain.
const Terrain_Cell_Grid* Level_Terrain(const Game_Simulation& simulation) {
    return simulation.level_manager ? &simulation.level_manager->terrain_cells : nullptr;
}
}  // namespace

namespace Position_Generator {
// Offsets are relative to the group centre, and there are at most FORMATION_SLOT_CAPACITY of them.
// A count of 0 or less gives an empty formation, but solo always gives exactly one offset whatever
// the count. An unknown generator falls back to grid and is logged once per process through the
// atomic flag. Only circle reads the parameter, as its radius, and only organic draws from jitter.
Formation Generate(Generator_Id generator, int32_t count, float parameter, Random_Generator& jitter) {
    Formation result;
    if (count <= 0) return result;
    if (count > FORMATION_SLOT_CAPACITY) count = FORMATION_SLOT_CAPACITY;
    if (generator < Generator_Id::solo || generator > Generator_Id::circle) {
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true))
            Log_Message("Position_Generator::Generate: generator %d is unknown; the grid is used", int(generator));
        generator = Generator_Id::grid;
    }
    switch (generator) {
    case Generator_Id::solo:
        result.offsets[0] = glm::vec2(0.0f, 0.0f);
        result.count = 1;
        result.leader = 0;
        break;
    case Generator_Id::grid: {
        // Grid uses columns = ceil(sqrt(count)) and as many rows as needed. For example, count 5
        // gives 3 columns and 2 rows, with the last row holding 2. Each row is centred on x = 0
        // and the rows on y = 0, all GRID_SPACING apart, so row 0 of that example lies at y =
        // 0.325 with x = 0.65, 0 and -0.65.
        const int32_t columns = int32_t(std::ceil(std::sqrt(float(count))));
        const int32_t rows = (count - 1) / columns + 1;
        int32_t left = count;
        for (int32_t row = 0; row < rows; ++row) {
            const int32_t in_row = left < columns ? left : columns;
            const float y = float(rows - 1) * GRID_SPACING * 0.5f - float(row) * GRID_SPACING;
            for (int32_t i = 0; i < in_row; ++i)
                result.offsets[result.count++] =
                    glm::vec2(float(in_row - 1) * GRID_SPACING * 0.5f - float(i) * GRID_SPACING, y);
            left -= in_row;
        }
        // The leader is index columns / 2 of the first row, which is that row's middle when the
        // column count is odd; for count 5 it is index 1, offset (0, 0.325).
        result.leader = columns / 2;
        break;
    }
    case Generator_Id::organic: {
        result.offsets[result.count++] = glm::vec2(0.0f, 0.0f);
        // Organic puts index 0 at the centre, then fills rings of radius ring x spacing. Each ring
        // holds floor(circumference / spacing) slots, and the last ring is cut to what is left;
        // ring 1 holds floor(2π) = 6 and ring 2 holds 12.
        for (int32_t ring = 1; result.count < count; ++ring) {
            const float radius = float(ring) * ORGANIC_SPACING;
            int32_t in_ring = int32_t(std::floor(radius * TWO_PI / ORGANIC_SPACING));
            if (in_ring > count - result.count) in_ring = count - result.count;
            for (int32_t i = 0; i < in_ring; ++i) {
                const float angle = float(i) * TWO_PI / float(in_ring);
                result.offsets[result.count++] = glm::vec2(std::cos(angle), std::sin(angle)) * radius;
            }
        }
        // Each offset, the centre included, moves by a draw scaled to between -0.2 and 0.2 on each
        // axis, with y drawn before x. The draw order fixes which random numbers land where, so
        // changing it changes the offsets for the same generator state.
        for (int32_t i = 0; i < result.count; ++i) {
            const uint32_t a = jitter.Next();
            const uint32_t b = jitter.Next();
            result.offsets[i].y += float(a) * 2.3283064365386963e-10f * 0.4f - 0.2f;
            result.offsets[i].x += float(b) * 2.3283064365386963e-10f * 0.4f - 0.2f;
        }
        result.leader = 0;
        break;
    }
    case Generator_Id::circle:
        // Circle spreads count points evenly on a circle of radius parameter, starting at angle 0;
        // a parameter of 0 stacks every point at the centre.
        for (int32_t i = 0; i < count; ++i) {
            const float angle = float(i) * TWO_PI / float(count);
            result.offsets[result.count++] = glm::vec2(std::cos(angle), std::sin(angle)) * parameter;
        }
        result.leader = 0;
        break;
    }
    return result;
}
}  // namespace Position_Generator

// Follows the chain from the unit to its Unit_Group_Member, then to the group's Unit_Group, then
// to that group's tracker. It answers ENTITY_NONE as soon as any link is missing or stale.
Entity_Handle Get_Unit_Group_Tracker(const Game_Simulation& simulation, Entity_Handle unit) {
    Game_Simulation& sim = const_cast<Game_Simulation&>(simulation);
    if (!simulation.entities || !simulation.entities->Is_Valid(unit)) return ENTITY_NONE;
    const Unit_Group_Member* membership = Find<Unit_Group_Member>(sim, unit);
    if (!membership || !simulation.entities->Is_Valid(membership->group)) return ENTITY_NONE;
    const Unit_Group* group = Find<Unit_Group>(sim, membership->group);
    if (!group || !simulation.entities->Is_Valid(group->tracker)) return ENTITY_NONE;
    return group->tracker;
}

// Registers the group in the tracker's fixed-capacity list and points the group back at the
// tracker. When the list is full, the group's tracker is left as it was. Duplicates are not
// checked, so adding the same group twice lists it twice.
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

void Group_Tracker_Remove_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group) {
    Group_Tracker* list = simulation.components.Get<Group_Tracker>().Find_Component(tracker);
    if (!list) return;
    // Removes only the first match, by moving the last entry into its place, so entry order is not
    // kept. The tracker entity is posted for destruction as soon as its last group leaves.
    for (uint32_t i = 0; i < list->groups.count; ++i) {
        if (list->groups[i].group != group) continue;
        list->groups[i] = list->groups[list->groups.count - 1];
        --list->groups.count;
        if (list->groups.count == 0) simulation.spawn_queue->Post_Destroy(tracker);
        return;
    }
}

// Appends the unit to the group and answers its slot, or -1 when the group is missing or full or
// the membership record cannot be made. Before each push, the per-slot arrays are cut back to the
// slot, so they stay aligned with members even if one of them had grown longer.
int32_t Unit_Group_Add_Member(Game_Simulation& simulation, Entity_Handle group, glm::vec2 offset, Entity_Handle unit) {
    Unit_Group* record = Find_Group(simulation, group);
    if (!record || record->members.Full()) return -1;
    Component_Pool_Of<Unit_Group_Member>& links = simulation.components.Get<Unit_Group_Member>();
    Unit_Group_Member* link = links.Find_Component(unit);
    if (!link) link = links.Add_Component(unit);
    if (!link) return -1;
    const int32_t slot = int32_t(record->members.count);
    record->members.Push(unit);
    record->formation_offsets.count = uint32_t(slot);
    record->formation_offsets.Push(offset);
    record->formation_points.count = uint32_t(slot);
    record->formation_points.Push(glm::vec2(0.0f, 0.0f));
    if (Unit_Group_Targeting* targeting = simulation.components.Get<Unit_Group_Targeting>().Find_Component(group)) {
        targeting->targets.count = uint32_t(slot);
        targeting->targets.Push(ENTITY_NONE);
    }
    link->group = group;
    link->slot = slot;
    // New members start as non-leaders; Spawn_Group_Members and Unit_Group_Rebuild_Formation
    // choose the leader afterwards.
    link->leader = 0;
    return slot;
}

// Removes the member by moving the last one into the freed slot, does the same in every per-slot
// array, and then updates the moved member's slot number. For example, removing slot 1 of 4 moves
// the member in slot 3 into slot 1. A removed leader hands leadership to slot 0, and the group
// itself is never destroyed here, even when it empties.
void Unit_Group_Remove_Member(Game_Simulation& simulation, Entity_Handle unit) {
    Component_Pool_Of<Unit_Group_Member>& links = simulation.components.Get<Unit_Group_Member>();
    Unit_Group_Member* link = links.Find_Component(unit);
    if (!link) return;
    const Entity_Handle group = link->group;
    const int32_t slot = link->slot;
    const bool was_leader = link->leader != 0;
    // The link is dropped before the group is looked up, so the unit leaves even when its group
    // record is gone.
    links.Remove_Component(unit);
    Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record || slot < 0 || uint32_t(slot) >= record->members.count) return;
    const uint32_t last = record->members.count - 1;
    record->members[uint32_t(slot)] = record->members[last];
    record->members.count = last;
    // An array is only compacted if it still reaches the last slot; shorter arrays are left as
    // they are.
    if (record->formation_offsets.count > last) {
        record->formation_offsets[uint32_t(slot)] = record->formation_offsets[last];
        record->formation_offsets.count = last;
    }
    if (record->formation_points.count > last) {
        record->formation_points[uint32_t(slot)] = record->formation_points[last];
        record->formation_points.count = last;
    }
    if (Unit_Group_Targeting* targeting = simulation.components.Get<Unit_Group_Targeting>().Find_Component(group)) {
        if (targeting->targets.count > last) {
            targeting->targets[uint32_t(slot)] = targeting->targets[last];
            targeting->targets.count = last;
        }
    }
    if (uint32_t(slot) < last)
        if (Unit_Group_Member* moved = links.Find_Component(record->members[uint32_t(slot)])) moved->slot = slot;
    if (was_leader && record->members.count > 0)
        if (Unit_Group_Member* first = links.Find_Component(record->members[0])) first->leader = 1;
}

// Removes the unit, then either posts an emptied group for destruction and takes it off its
// tracker, or regenerates its formation. Answers the resulting leader, or ENTITY_NONE.
Entity_Handle Unit_Group_Remove_Member_And_Reform(Game_Simulation& simulation, Entity_Handle unit) {
    const Unit_Group_Member* link = simulation.components.Get<Unit_Group_Member>().Find_Component(unit);
    if (!link) return ENTITY_NONE;
    const Entity_Handle group = link->group;
    Unit_Group_Remove_Member(simulation, unit);
    Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record) return ENTITY_NONE;
    if (record->members.count == 0) {
        simulation.spawn_queue->Post_Destroy(group);
        if (!Entity_Is_None(record->tracker)) Group_Tracker_Remove_Group(simulation, record->tracker, group);
        return ENTITY_NONE;
    }
    return Unit_Group_Rebuild_Formation(simulation, group);
}

// Regenerates offsets for the current member count from the group's config, using grid with
// parameter 0 when the config id or database is missing. formation_points is resized to match but
// keeps its old values. Loose groups keep whichever member is already leader; other groups take
// the formation's leader index and every other member is demoted.
Entity_Handle Unit_Group_Rebuild_Formation(Game_Simulation& simulation, Entity_Handle group) {
    Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record) return ENTITY_NONE;
    const Group_Spawn_Config* config = nullptr;
    if (Is_Valid_Group_Spawn_Config_Id(Group_Spawn_Config_Id(record->config)) && simulation.configuration)
        config = simulation.configuration->Get_Group_Spawn_Config(Group_Spawn_Config_Id(record->config));
    const Position_Generator::Generator_Id generator =
        config ? config->pos_generator : Position_Generator::Generator_Id::grid;
    const Position_Generator::Formation formation = Position_Generator::Generate(
        generator, int32_t(record->members.count), config ? config->gen_param_1 : 0.0f, simulation.formation_jitter);
    record->formation_offsets.count = 0;
    for (int32_t i = 0; i < formation.count; ++i) record->formation_offsets.Push(formation.offsets[i]);
    record->formation_points.count = record->formation_offsets.count;
    Component_Pool_Of<Unit_Group_Member>& links = simulation.components.Get<Unit_Group_Member>();
    if (config && config->loose_movement) {
        for (const Entity_Handle member : record->members)
            if (const Unit_Group_Member* link = links.Find_Component(member); link && link->leader) return member;
        return ENTITY_NONE;
    }
    Entity_Handle leader = ENTITY_NONE;
    for (uint32_t i = 0; i < record->members.count; ++i) {
        Unit_Group_Member* link = links.Find_Component(record->members[i]);
        if (!link) continue;
        link->leader = int32_t(i) == formation.leader ? 1 : 0;
        if (link->leader) leader = record->members[i];
    }
    return leader;
}

// Swaps only the two members and their slot numbers. Offsets, points and targets stay with the
// slot, while the leader flag stays with the unit.
void Unit_Group_Swap_Members(Game_Simulation& simulation, Entity_Handle group, int32_t slot_a, int32_t slot_b) {
    Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record || slot_a < 0 || slot_b < 0 || uint32_t(slot_a) >= record->members.count ||
        uint32_t(slot_b) >= record->members.count)
        return;
    const Entity_Handle a = record->members[uint32_t(slot_a)];
    const Entity_Handle b = record->members[uint32_t(slot_b)];
    record->members[uint32_t(slot_a)] = b;
    record->members[uint32_t(slot_b)] = a;
    Component_Pool_Of<Unit_Group_Member>& links = simulation.components.Get<Unit_Group_Member>();
    if (Unit_Group_Member* link = links.Find_Component(a)) link->slot = slot_b;
    if (Unit_Group_Member* link = links.Find_Component(b)) link->slot = slot_a;
}

// An entity with Unit_Group_Target only has its target changed, and the angle is ignored; any
// other entity is placed at the point at height 0. An angle of FLT_MAX means face along the move,
// using atan2 of the move minus a quarter turn; a move along +y gives rotation 0.
void Move_Entity_To_With_Angle(Game_Simulation& simulation, Entity_Handle entity, glm::vec2 point, float angle) {
    if (Unit_Group_Target* target = simulation.components.Get<Unit_Group_Target>().Find_Component(entity)) {
        target->target = point;
        return;
    }
    Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!position) return;
    const glm::vec2 way = point - glm::vec2(position->position);
    position->rotation = angle == FLT_MAX ? std::atan2(way.y, way.x) - HALF_PI : angle;
    position->position = glm::vec3(point.x, point.y, 0.0f);
}

void Move_Entity_To(Game_Simulation& simulation, Entity_Handle entity, glm::vec2 point) {
    Move_Entity_To_With_Angle(simulation, entity, point, FLT_MAX);
}

// Reads in the same order Move_Entity_To_With_Angle writes: the pending group target first, then
// the current position, then the origin.
glm::vec2 Get_Move_Target(const Game_Simulation& simulation, Entity_Handle entity) {
    if (const Unit_Group_Target* target = simulation.components.Get<Unit_Group_Target>().Find_Component(entity))
        return target->target;
    if (const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity))
        return glm::vec2(position->position);
    return glm::vec2(0.0f, 0.0f);
}

// Sends the group to the target group's centre, facing along the line between the two centres.
// When the centres are within 0.1 of each other, the current rotation is kept instead. Without a
// valid target group, it moves to the fallback point unless that point's x is FLT_MAX.
void Group_Follow_Target(Game_Simulation& simulation, Entity_Handle group, Entity_Handle target,
                         glm::vec2 fallback_point, float fallback_angle) {
    const Unit_Group* own = simulation.components.Get<Unit_Group>().Find_Component(group);
    const Unit_Group* other = Find_Group(simulation, target);
    if (own && other) {
        const glm::vec2 d = other->centre - own->centre;
        if (d.x * d.x + d.y * d.y > 0.01f) {
            Move_Entity_To_With_Angle(simulation, group, other->centre, std::atan2(d.y, d.x) - HALF_PI);
        } else {
            const Component_Position* position =
                simulation.components.Get<Component_Position>().Find_Component(group);
            Move_Entity_To_With_Angle(simulation, group, other->centre, position ? position->rotation : 0.0f);
        }
        return;
    }
    if (fallback_point.x < FLT_MAX) Move_Entity_To_With_Angle(simulation, group, fallback_point, fallback_angle);
}

// A point is walkable when it lies inside the level rectangle, upper edges excluded, and its cell,
// found by truncation, is not blocked. Negative coordinates are rejected first, because truncation
// would move -0.5 into cell 0.
bool Is_Walkable_Point(const Game_Simulation& simulation, glm::vec2 point) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < float(size.x) && point.y < float(size.y))) return false;
    return !Level_Manager::Get_Blocked_Mask(simulation).Test(int32_t(point.x), int32_t(point.y));
}

namespace {
constexpr float PLACEMENT_FACTORS[3] = {1.0f, 0.66f, 0.33f};
}

// Tries the full offset, then 0.66 of it, then 0.33. If none of these lands on a walkable point,
// it answers 1 percent of the offset without checking it. For example, offset (3, 0) with only the
// full point blocked gives (1.98, 0).
glm::vec2 Clamp_Offset_To_Walkable(const Game_Simulation& simulation, glm::vec2 origin, glm::vec2 offset) {
    for (const float factor : PLACEMENT_FACTORS)
        if (Is_Walkable_Point(simulation, origin + offset * factor)) return offset * factor;
    return offset * 0.01f;
}

glm::vec2 Spawn_Point_Around(const Game_Simulation& simulation, glm::vec2 origin, glm::vec2 direction, float distance) {
    return origin + Clamp_Offset_To_Walkable(simulation, origin, direction * distance);
}

// Clamps the slot's formation point into the level rectangle, then halves its distance from the
// group position until it is walkable. A distance of 4 is tried at 4, 2, 1 and 0.5, after which
// the group position itself is answered. A bad slot or a missing record also answers that
// position.
glm::vec2 Clamp_Formation_Point_To_Walkable(const Game_Simulation& simulation, Entity_Handle group, int32_t slot) {
    const Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(group);
    const glm::vec2 centre = position ? glm::vec2(position->position) : glm::vec2(0.0f, 0.0f);
    if (!record || slot < 0 || uint32_t(slot) >= record->formation_points.count) return centre;
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    const glm::vec2 limit(float(size.x), float(size.y));
    glm::vec2 point = glm::clamp(record->formation_points[uint32_t(slot)], glm::vec2(0.0f), limit);
    glm::vec2 offset = point - centre;
    for (int32_t attempt = 0; attempt < 4; ++attempt) {
        if (Is_Walkable_Point(simulation, point)) return point;
        offset *= 0.5f;
        point = centre + offset;
    }
    return centre;
}

// ---- Set-ups

void Create_Unit_Group_Entity(Game_Simulation& simulation, Group_Spawn_Config_Id config_id, Owner_Type owner,
                              Entity_Handle group, glm::vec2 point, float facing) {
    // Requires a valid config id and a loaded database; Setup_Group_Spawn and Setup_Hero_Follower
    // check the id before calling.
    const Group_Spawn_Config& config = *simulation.configuration->Get_Group_Spawn_Config(config_id);
    Add_Position(simulation, group, glm::vec3(point, 0.0f), facing);
    if (Unit_Group* record = simulation.components.Get<Unit_Group>().Add_Component(group))
        record->config = int32_t(config_id);
    const Group_Targetting_Config_Id targeting_id = config.targetting_config;
    // A targeting config of NONE adds no targeting, and any other id gets targeting only when
    // Factory_Check_Part answers true.
    if (targeting_id != Group_Targetting_Config_Id::NONE &&
        Factory_Check_Part(group, Is_Valid_Group_Targetting_Config_Id(targeting_id), "Group_Targetting_Config",
                           int32_t(targeting_id))) {
        const Group_Targetting_Config& targeting = *simulation.configuration->Get_Group_Targetting_Config(targeting_id);
        Unit_Group_Targeting* record = simulation.components.Get<Unit_Group_Targeting>().Add_Component(group);
        if (record) {
            record->max_per_target = targeting.max_interactors_per_target;
            record->max_distance = targeting.max_unit_distance;
            int32_t sensors = targeting.sensor_targetting.count;
            // At most GROUP_SENSOR_CARRIER_CAPACITY carriers are made; extra config entries are
            // logged and ignored.
            if (sensors > GROUP_SENSOR_CARRIER_CAPACITY) {
                Log_Message("Create_Unit_Group_Entity: Group_Targetting_Config %d lists %d sensors; a group carries %d",
                            int(targeting_id), int(sensors), int(GROUP_SENSOR_CARRIER_CAPACITY));
                sensors = GROUP_SENSOR_CARRIER_CAPACITY;
            }
            for (int32_t i = 0; i < sensors; ++i) {
                const auto& entry = targeting.sensor_targetting[uint32_t(i)];
                // Each carrier gets a category resolved from the group's owner and the sensor
                // type, and half the configured sensor size.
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
    // Only formation groups get a move target, starting at the spawn point. Loose groups have
    // none, so Move_Entity_To places them directly.
    if (!config.loose_movement)
        if (Unit_Group_Target* target = simulation.components.Get<Unit_Group_Target>().Add_Component(group))
            target->target = point;
}

void Spawn_Group_Members(Game_Simulation& simulation, const Group_Spawn_Config& config, Owner_Type owner,
                         Entity_Handle group, uint8_t ai_flag, uint8_t fit_to_walkable) {
    // This only logs. Generate already caps the formation at FORMATION_SLOT_CAPACITY, and
    // Unit_Group_Add_Member refuses members past a full group.
    if (config.unit_count > UNIT_GROUP_MEMBER_CAPACITY)
        Log_Message("Spawn_Group_Members: a group of %d units holds %d; the rest are not made", int(config.unit_count),
                    int(UNIT_GROUP_MEMBER_CAPACITY));
    const Position_Generator::Formation formation = Position_Generator::Generate(
        config.pos_generator, config.unit_count, config.gen_param_1, simulation.formation_jitter);
    const int32_t unit_type = int32_t(config.unit_type);
    // Unit entity types follow et_hero_bear in the unit table's order. An out-of-range unit type
    // still spawns members of the no-archetype type, and those skip the AI check below.
    const bool real_unit = unit_type >= 0 && unit_type < UNIT_CONFIG_COUNT;
    const int32_t member_type = real_unit ? Entity_Type::et_hero_bear + unit_type : ENTITY_TYPE_NO_ARCHETYPE;
    const Component_Position* position = Find<Component_Position>(simulation, group);
    const glm::vec2 centre = position ? glm::vec2(position->position) : glm::vec2(0.0f);
    const float facing = position ? position->rotation : 0.0f;
    const float c = std::cos(facing), s = std::sin(facing);
    const Terrain_Cell_Grid* terrain = Level_Terrain(simulation);
    Unit_Spawn_Params unit;
    // Members face the group's rotation plus a quarter turn, undoing the quarter turn that
    // Move_Entity_To_With_Angle subtracts from atan2.
    unit.facing_angle = facing + HALF_PI;
    unit.owner = owner;
    unit.ai_flag = ai_flag;
    unit.drop_flag = config.spawn_unit_rewards ? 1 : 0;
    for (int32_t i = 0; i < formation.count; ++i) {
        const glm::vec2 u = formation.offsets[i];
        // Rotates each offset by the group's facing; with facing π/2, the offset (1, 0) becomes
        // (0, 1).
        glm::vec2 rotated(u.x * c - u.y * s, u.y * c + u.x * s);
        if (fit_to_walkable) rotated = Clamp_Offset_To_Walkable(simulation, centre, rotated);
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
        // The unrotated offset is stored, so formation_offsets stay in the group's own frame.
        if (Unit_Group_Add_Member(simulation, group, u, handle) < 0) {
            Log_Message("Spawn_Group_Members: group %08x has no room for unit %08x; it stays alone", group, handle);
            continue;
        }
        // The leader is chosen by formation index, not by member slot. If the unit at that index
        // was refused or not joined, the group has no leader.
        if (!config.loose_movement && i == formation.leader)
            if (Unit_Group_Member* membership = Find<Unit_Group_Member>(simulation, handle)) membership->leader = 1;
    }
}

// Checks the config id and room in every group storage, plus entities for the sensor carriers,
// before building anything, so a refusal leaves no partly built group. It then builds the group
// record and its members.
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
    // Only the first leader found is used.
    for (uint32_t i = 0; i < record->members.count; ++i) {
        const Unit_Group_Member* membership = Find<Unit_Group_Member>(simulation, record->members[i]);
        if (!membership || !membership->leader) continue;
        if (const Component_Position* leader = Find<Component_Position>(simulation, record->members[i]))
            target->target = glm::vec2(leader->position.x, leader->position.y);
        break;
    }
}

// Finds the army through the group tracker of the payload's unit. The follower joins the first
// later group of the same unit type that is below its configured size; otherwise a new group is
// made near the army unit. Room for a new group is checked before the unit itself is built.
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
    // Starting at 1 skips the army's first group, and the loop stops at the first match.
    for (uint32_t i = 1; i < list->groups.count && Entity_Is_None(joined); ++i) {
        const Entity_Handle candidate = list->groups[i].group;
        if (!simulation.entities->Is_Valid(candidate)) continue;
        const Unit_Group* group = Find<Unit_Group>(simulation, candidate);
        if (!group || !Is_Valid_Group_Spawn_Config_Id(Group_Spawn_Config_Id(group->config))) continue;
        const Group_Spawn_Config& other = *simulation.configuration->Get_Group_Spawn_Config(Group_Spawn_Config_Id(group->config));
        // A group counts as open while it is below its configured unit_count, not its storage
        // capacity.
        if (other.unit_type == config.unit_type && int32_t(group->members.count) < other.unit_count) joined = candidate;
    }
    const char* full = nullptr;
    bool room = true;
    int32_t entities = 0;
    if (Entity_Is_None(joined)) {
        room = list->groups.count < GROUP_TRACKER_CAPACITY && Factory_Room<Unit_Group>(simulation, &full) &&
               Factory_Room<Unit_Group_Target>(simulation, &full) && Factory_Room<Unit_Group_Targeting>(simulation, &full);
        // When the tracker list is full, the Factory_Room calls are never reached and full would
        // stay unset, so the tracker is named here.
        if (list->groups.count >= GROUP_TRACKER_CAPACITY) full = "Group_Tracker";
        // One entity for the new group plus one for each possible sensor carrier.
        entities = 1 + GROUP_SENSOR_CARRIER_CAPACITY;
    }
    if (!Factory_Check_Room(simulation, entity, room, &full, entities)) return;

    const glm::vec2 direction(std::cos(params.facing_angle), std::sin(params.facing_angle));
    // Followers are always player-owned and get AI flag 1. A failed set-up returns before any
    // group is made or joined.
    if (!Setup_Unit(simulation, entity, request.position, direction, Owner_Type::player, config.unit_type, 1,
                    config.spawn_unit_rewards ? 1 : 0))
        return;
    if (Entity_Is_None(joined)) {
        // Created at once so the unit can join in this call; a failed create leaves the built unit
        // without a group.
        joined = simulation.entities->Create();
        if (Entity_Is_None(joined)) return;
        const Component_Position* anchor = Find<Component_Position>(simulation, params.unit);
        const glm::vec2 at = (anchor ? glm::vec2(anchor->position) : glm::vec2(request.position)) + FOLLOWER_GROUP_NUDGE;
        Create_Unit_Group_Entity(simulation, params.group, Owner_Type::player, joined, at, 0.0f);
        Group_Tracker_Add_Group(simulation, tracker, joined);
    }
    // The member is added at offset 0; the rebuild that follows gives every member its new offset
    // and settles the leader.
    Unit_Group_Add_Member(simulation, joined, glm::vec2(0.0f), entity);
    Unit_Group_Rebuild_Formation(simulation, joined);
}
