#include "game/sim/unit_groups.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"

#include <atomic>
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;
constexpr float TWO_PI = 6.2831855f;
constexpr float GRID_SPACING = 0.65f;
constexpr float ORGANIC_SPACING = 0.65999997f;

Unit_Group* Find_Group(Game_Simulation& simulation, Entity_Handle group) {
    if (Entity_Is_None(group) || !simulation.entities->Is_Valid(group)) return nullptr;
    return simulation.components.Get<Unit_Group>().Find_Component(group);
}
}  // namespace

namespace Position_Generator {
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
        result.leader = columns / 2;
        break;
    }
    case Generator_Id::organic: {
        result.offsets[result.count++] = glm::vec2(0.0f, 0.0f);
        for (int32_t ring = 1; result.count < count; ++ring) {
            const float radius = float(ring) * ORGANIC_SPACING;
            int32_t in_ring = int32_t(std::floor(radius * TWO_PI / ORGANIC_SPACING));
            if (in_ring > count - result.count) in_ring = count - result.count;
            for (int32_t i = 0; i < in_ring; ++i) {
                const float angle = float(i) * TWO_PI / float(in_ring);
                result.offsets[result.count++] = glm::vec2(std::cos(angle), std::sin(angle)) * radius;
            }
        }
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

void Group_Tracker_Remove_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group) {
    Group_Tracker* list = simulation.components.Get<Group_Tracker>().Find_Component(tracker);
    if (!list) return;
    for (uint32_t i = 0; i < list->groups.count; ++i) {
        if (list->groups[i].group != group) continue;
        list->groups[i] = list->groups[list->groups.count - 1];
        --list->groups.count;
        if (list->groups.count == 0) simulation.spawn_queue->Post_Destroy(tracker);
        return;
    }
}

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
    link->leader = 0;
    return slot;
}

void Unit_Group_Remove_Member(Game_Simulation& simulation, Entity_Handle unit) {
    Component_Pool_Of<Unit_Group_Member>& links = simulation.components.Get<Unit_Group_Member>();
    Unit_Group_Member* link = links.Find_Component(unit);
    if (!link) return;
    const Entity_Handle group = link->group;
    const int32_t slot = link->slot;
    const bool was_leader = link->leader != 0;
    links.Remove_Component(unit);
    Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record || slot < 0 || uint32_t(slot) >= record->members.count) return;
    const uint32_t last = record->members.count - 1;
    record->members[uint32_t(slot)] = record->members[last];
    record->members.count = last;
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

glm::vec2 Get_Move_Target(const Game_Simulation& simulation, Entity_Handle entity) {
    if (const Unit_Group_Target* target = simulation.components.Get<Unit_Group_Target>().Find_Component(entity))
        return target->target;
    if (const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity))
        return glm::vec2(position->position);
    return glm::vec2(0.0f, 0.0f);
}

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

bool Is_Walkable_Point(const Game_Simulation& simulation, glm::vec2 point) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < float(size.x) && point.y < float(size.y))) return false;
    return !Level_Manager::Get_Blocked_Mask(simulation).Test(int32_t(point.x), int32_t(point.y));
}

namespace {
constexpr float PLACEMENT_FACTORS[3] = {1.0f, 0.66f, 0.33f};
}

glm::vec2 Clamp_Offset_To_Walkable(const Game_Simulation& simulation, glm::vec2 origin, glm::vec2 offset) {
    for (const float factor : PLACEMENT_FACTORS)
        if (Is_Walkable_Point(simulation, origin + offset * factor)) return offset * factor;
    return offset * 0.01f;
}

glm::vec2 Spawn_Point_Around(const Game_Simulation& simulation, glm::vec2 origin, glm::vec2 direction, float distance) {
    return origin + Clamp_Offset_To_Walkable(simulation, origin, direction * distance);
}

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
