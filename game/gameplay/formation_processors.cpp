/*
 * Holds four group processors. The points processor turns each group's formation offsets into
 * world points using the group's position and rotation. It also tries a few random slot swaps that
 * bring members nearer their points, and updates the members' centre. The target processor first
 * collects who hit each tracked group. It then builds candidate tiers for each targeting group, in
 * priority order: attackers, then the tracker's target, then what the sensors see in line of
 * sight. It keeps slot targets that still hold and fills up to a per-step limit of cleared slots,
 * picking the least engaged candidate. The pull processor moves listed entities toward the hero,
 * and the member processor makes flagged tracker groups follow their targets.
 */
#include "game/gameplay/formation_processors.h"

#include "game/gameplay/unit_operations.h"
#include "game/render/debug_shapes.h"
#include "game/sim/component_types.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_units.h"

#include <cfloat>
#include <cmath>

namespace {
float Distance(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
}  // namespace

// An entity with no status byte counts as targetable; one that has a status byte is targetable
// only while its flags are nonzero.
bool Is_Targetable(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Status_Byte* flag = simulation.components.Get<Component_Status_Byte>().Find_Component(entity);
    return !flag || flag->flags != 0;
}

// Each processor gets its own random stream, seeded from the simulation's generator or from 0 when
// there is none.
Formation_Points_Processor::Formation_Points_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

void Formation_Points_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Unit_Group>& groups = simulation.components.Get<Unit_Group>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    for (uint32_t g = 0; g < groups.Count(); ++g) {
        const Entity_Handle handle = groups.Handle_At(g);
        Unit_Group& group = groups.Record_At(g);
        const Component_Position* position = positions.Find_Component(handle);
        const glm::vec2 at = position ? glm::vec2(position->position) : glm::vec2(0.0f);
        const float angle = position ? position->rotation : 0.0f;
        // Rotates each offset by the group's rotation and adds its position. For example, offset
        // (1,0) at angle pi/2 becomes (0,1) plus the group position.
        const float c = std::cos(angle), s = std::sin(angle);
        // The point count follows the offset count every step, so a member beyond the offsets has
        // no point.
        group.formation_points.count = group.formation_offsets.count;
        for (uint32_t i = 0; i < group.formation_offsets.count; ++i) {
            const glm::vec2 o = group.formation_offsets[i];
            group.formation_points[i] = glm::vec2(o.x * c - o.y * s + at.x, o.x * s + o.y * c + at.y);
        }
        // Only slots that have both a member and a point take part in swapping.
        const uint32_t n = group.members.count < group.formation_points.count ? group.members.count
                                                                              : group.formation_points.count;
        if (n > 1) {
            // There are at most n/2 attempts, capped at 4, so a group of 5 gets 2 attempts and a
            // group of 2 gets 1. A pair drawn as the same slot is skipped.
            const uint32_t attempts = n / 2 < 4 ? n / 2 : 4;
            for (uint32_t k = 0; k < attempts; ++k) {
                const uint32_t a = random.Next() % n;
                const uint32_t b = random.Next() % n;
                if (a == b) continue;
                const Component_Position* pa = positions.Find_Component(group.members[a]);
                const Component_Position* pb = positions.Find_Component(group.members[b]);
                if (!pa || !pb) continue;
                const glm::vec2 ua(pa->position), ub(pb->position);
                const float now = std::fmax(Distance(group.formation_points[a], ua), Distance(group.formation_points[b], ub));
                const float swapped =
                    std::fmax(Distance(group.formation_points[b], ua), Distance(group.formation_points[a], ub));
                // A swap happens only when the worse of the two distances after swapping clearly
                // beats the worse distance now. For example, now 4 and swapped 2 gives 3.5 < 4, so
                // they swap; swapped 2.5 gives 4.25, so they do not.
                if (swapped * 1.5f + 0.5f < now) Unit_Group_Swap_Members(simulation, handle, int32_t(a), int32_t(b));
            }
        }
        glm::vec2 sum(0.0f);
        int32_t counted = 0;
        for (const Entity_Handle member : group.members)
            if (const Component_Position* p = positions.Find_Component(member)) {
                sum += glm::vec2(p->position);
                ++counted;
            }
        // When no member has a position, the group keeps its previous centre.
        if (counted > 0) group.centre = sum / float(counted);
        if (formation__visualize_points && simulation.output) {
            // Each slot's point (the leader's reddish), the group's place and the members' centre.
            Vector_List& list = simulation.output->fine_debug_vectors;
            const auto& members = simulation.components.Get<Unit_Group_Member>();
            for (uint32_t i = 0; i < group.formation_points.count; ++i) {
                const Unit_Group_Member* member =
                    i < group.members.count ? members.Find_Component(group.members[i]) : nullptr;
                const bool leader = member && member->leader;
                Add_Debug_Point(list, group.formation_points[i], 0.4f,
                                leader ? glm::vec4(1.0f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f));
            }
            Add_Debug_Point(list, at, 0.4f, glm::vec4(1.0f));
            Add_Debug_Point(list, group.centre, 0.8f, glm::vec4(1.0f));
        }
    }
}

// The visited set is 128 words of 64 bits for entity indices below 8192. Index 70 uses word 1, bit
// 6. Returns true only on the first visit; an index of 8192 or above always returns false, so that
// entity never becomes a candidate.
bool Formation_Target_Processor::Visit(Entity_Handle entity) {
    const uint32_t index = Entity_Index(entity);
    if (index >= 8192) return false;
    const uint64_t bit = uint64_t(1) << (index & 63u);
    const bool seen = (visited[index >> 6] & bit) != 0;
    visited[index >> 6] |= bit;
    return !seen;
}

void Formation_Target_Processor::Add_Group_Candidates(Entity_Handle group, Candidate_Tier& tier) {
    Game_Simulation& simulation = *owner;
    const Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    // The group itself is marked first, so it cannot be expanded again later in the same tier
    // pass.
    Visit(group);
    if (!record) return;
    for (const Entity_Handle member : record->members) {
        if (tier.count >= CANDIDATE_TIER_CAPACITY) return;
        if (!Visit(member)) continue;
        // Members that are visited but not targetable or not alive stay marked, so they are not
        // looked at again for this group's tiers.
        if (Is_Targetable(simulation, member) && Is_Unit_Alive(simulation, member)) tier.entities[tier.count++] = member;
    }
}

void Formation_Target_Processor::Add_Candidate_Tier(const Entity_Handle* list, int32_t count) {
    Game_Simulation& simulation = *owner;
    // Each call opens one tier, up to CANDIDATE_TIER_COUNT. A call made after that adds nothing.
    if (tier_count >= CANDIDATE_TIER_COUNT) return;
    Candidate_Tier& tier = tiers[tier_count++];
    tier.count = 0;
    for (int32_t i = 0; i < count && tier.count < CANDIDATE_TIER_CAPACITY; ++i) {
        const Entity_Handle entity = list[i];
        if (!Is_Entity_Alive(simulation, entity)) continue;
        // A member of a live group stands for its whole group, and a group entity stands for its
        // members. Either way, the tier gets the group's members, not the entity itself.
        if (const Unit_Group_Member* link = simulation.components.Get<Unit_Group_Member>().Find_Component(entity);
            link && Is_Entity_Alive(simulation, link->group)) {
            Add_Group_Candidates(link->group, tier);
            continue;
        }
        if (simulation.components.Get<Unit_Group>().Has_Component(entity)) {
            Add_Group_Candidates(entity, tier);
            continue;
        }
        // Visit comes first, so a repeated entity is skipped even when it was added to an earlier
        // tier.
        if (Visit(entity) && Is_Targetable(simulation, entity) && Is_Unit_Alive(simulation, entity))
            tier.entities[tier.count++] = entity;
    }
}

// Rebuilds every attacker tracking record from scratch each step, using the frame hits of its
// group's members.
void Formation_Target_Processor::Gather_Group_Attackers() {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Unit_Group_Attacker_Tracking>& records = simulation.components.Get<Unit_Group_Attacker_Tracking>();
    for (uint32_t r = 0; r < records.Count(); ++r) {
        Unit_Group_Attacker_Tracking& record = records.Record_At(r);
        // Cleared even when the group is gone, so a stale record never names old attackers.
        record.entries.Clear();
        const Unit_Group* group = simulation.components.Get<Unit_Group>().Find_Component(records.Handle_At(r));
        if (!group) continue;
        for (const Entity_Handle member : group->members) {
            const Component_Frame_Hits* hits = simulation.components.Get<Component_Frame_Hits>().Find_Component(member);
            const Component_Owner* member_owner = simulation.components.Get<Component_Owner>().Find_Component(member);
            if (!hits) continue;
            for (const Frame_Hit& hit : hits->hits) {
                if (record.entries.Full()) break;
                const Entity_Handle attacker = hit.source;
                if (!Is_Unit_Alive(simulation, attacker) || !Is_Targetable(simulation, attacker)) continue;
                const Component_Owner* attacker_owner =
                    simulation.components.Get<Component_Owner>().Find_Component(attacker);
                // Hits from the member's own owner are ignored. When either side has no owner
                // component, the hit still counts.
                if (attacker_owner && member_owner && attacker_owner->owner == member_owner->owner) continue;
                bool listed = false;
                // Each attacker is listed once, however many members it hit.
                for (const Attacker_Tracking_Entry& entry : record.entries) listed = listed || entry.attacker == attacker;
                if (listed) continue;
                Attacker_Tracking_Entry entry;
                entry.attacker = attacker;
                record.entries.Push(entry);
            }
        }
    }
}

void Formation_Target_Processor::Assign_Group_Targets(Entity_Handle group_handle) {
    Game_Simulation& simulation = *owner;
    Unit_Group_Targeting* targeting = simulation.components.Get<Unit_Group_Targeting>().Find_Component(group_handle);
    const Unit_Group* group = simulation.components.Get<Unit_Group>().Find_Component(group_handle);
    // A group with no target slots is left untouched.
    if (!targeting || !group || targeting->targets.count == 0) return;
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    tier_count = 0;
    // The visited set is reset for each group, so across this group's tiers each entity can appear
    // at most once, in the earliest tier that reaches it.
    for (uint64_t& word : visited) word = 0;

    // a: who hit the group; b: the group the army sends it after; c: what its sensors see in a straight line.
    if (!Entity_Is_None(targeting->tracked_attacker)) {
        Entity_Handle list[3];
        int32_t count = 0;
        if (const Unit_Group_Attacker_Tracking* record =
                simulation.components.Get<Unit_Group_Attacker_Tracking>().Find_Component(targeting->tracked_attacker))
            for (const Attacker_Tracking_Entry& entry : record->entries) list[count++] = entry.attacker;
        Add_Candidate_Tier(list, count);
    }
    // When several tracker entries name this group, the last one's target is used. The tier is
    // opened even when that target is dead; it is then just empty.
    if (const Group_Tracker* tracker = simulation.components.Get<Group_Tracker>().Find_Component(group->tracker)) {
        Entity_Handle follow = ENTITY_NONE;
        for (const Group_Tracker_Entry& entry : tracker->groups)
            if (entry.group == group_handle) follow = entry.target;
        const int32_t count = Is_Entity_Alive(simulation, follow) ? 1 : 0;
        Add_Candidate_Tier(&follow, count);
    }
    const Component_Position* group_position = positions.Find_Component(group_handle);
    // Line of sight is measured from the group's position, or from its members' centre when the
    // group has none.
    const glm::vec2 from = group_position ? glm::vec2(group_position->position) : group->centre;
    for (const Entity_Handle carrier : targeting->sensor_carriers) {
        const Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(carrier);
        const Entity_Handle* detected = sensor ? Sensor_Detected(simulation, *sensor) : nullptr;
        Entity_Handle seen[CANDIDATE_TIER_CAPACITY];
        int32_t count = 0;
        for (int32_t i = 0; detected && i < sensor->detected_count && count < CANDIDATE_TIER_CAPACITY; ++i)
            if (const Component_Position* p = positions.Find_Component(detected[i]))
                if (Line_Of_Sight(simulation, from, glm::vec2(p->position))) seen[count++] = detected[i];
        Add_Candidate_Tier(seen, count);
    }

    // Keep the targets that still hold; queue the rest for a new one.
    int32_t engaged[CANDIDATE_TIER_COUNT][CANDIDATE_TIER_CAPACITY] = {};
    // Adds one engagement to every tier slot holding the target. Because of the visited set, that
    // is at most one slot.
    const auto count_engagement = [&](Entity_Handle target) {
        for (int32_t t = 0; t < tier_count; ++t)
            for (int32_t i = 0; i < tiers[t].count; ++i)
                if (tiers[t].entities[i] == target) ++engaged[t][i];
    };
    int32_t queued[FORMATION_SLOT_CAPACITY];
    int32_t queued_count = 0;
    // Only slots that have both a target entry and a member are handled.
    const uint32_t slots = targeting->targets.count < group->members.count ? targeting->targets.count : group->members.count;
    for (uint32_t slot = 0; slot < slots; ++slot) {
        Entity_Handle& target = targeting->targets[slot];
        const Component_Position* member = positions.Find_Component(group->members[slot]);
        const Component_Position* where = positions.Find_Component(target);
        // A kept target must be alive, targetable, have a position, and be within max_distance of
        // a member that also has one.
        bool keep = Is_Unit_Alive(simulation, target) && Is_Targetable(simulation, target) && member && where;
        if (keep && Distance(glm::vec2(member->position), glm::vec2(where->position)) > targeting->max_distance) keep = false;
        if (keep) {
            count_engagement(target);
            continue;
        }
        target = ENTITY_NONE;
        // Every failing slot is cleared, but only up to the per-step limit is queued. The rest
        // stay empty until a later step picks them up.
        if (uint32_t(queued_count) < formation__max_targets_assigned_per_frame) queued[queued_count++] = int32_t(slot);
    }
    for (int32_t q = 0; q < queued_count; ++q) {
        const int32_t slot = queued[q];
        const Component_Position* member = positions.Find_Component(group->members[uint32_t(slot)]);
        const glm::vec2 at = member ? glm::vec2(member->position) : from;
        // Tiers are tried in priority order, and the first tier that has an eligible candidate
        // supplies the target.
        for (int32_t t = 0; t < tier_count; ++t) {
            int32_t best = -1;
            float best_distance = FLT_MAX;
            for (int32_t i = 0; i < tiers[t].count; ++i) {
                if (engaged[t][i] >= targeting->max_per_target) continue;
                const Component_Position* p = positions.Find_Component(tiers[t].entities[i]);
                if (!p) continue;
                const glm::vec2 d = glm::vec2(p->position) - at;
                const float distance = d.x * d.x + d.y * d.y;
                // Picks the candidate with fewest engagements below max_per_target, and breaks
                // ties by squared distance to the member. For example, with A engaged once at
                // distance 4 and B engaged 0 times at distance 25, B wins.
                if (best < 0 || engaged[t][i] < engaged[t][best] ||
                    (engaged[t][i] == engaged[t][best] && distance < best_distance)) {
                    best = i;
                    best_distance = distance;
                }
            }
            if (best < 0) continue;
            targeting->targets[uint32_t(slot)] = tiers[t].entities[best];
            count_engagement(tiers[t].entities[best]);
            // The new pick is counted at once, so later queued slots spread over other candidates.
            break;
        }
    }
}

void Formation_Target_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // While a game status exists and the enemy start delay is not over, targets are neither
    // gathered nor assigned.
    if (simulation.processors[SIM_PROCESSOR_GAME_STATUS] && !simulation.Status().Is_Enemy_Start_Delay_Over()) return;
    Gather_Group_Attackers();
    Component_Pool_Of<Unit_Group_Targeting>& records = simulation.components.Get<Unit_Group_Targeting>();
    for (uint32_t i = 0; i < records.Count(); ++i) Assign_Group_Targets(records.Handle_At(i));
}

void Entity_Pull_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    const glm::vec2 hero(Level_Manager::Get_Hero_Position(simulation));
    Component_Pool_Of<Component_Entity_List>& lists = simulation.components.Get<Component_Entity_List>();
    for (uint32_t l = 0; l < lists.Count(); ++l) {
        Component_Entity_List& list = lists.Record_At(l);
        uint32_t i = 0;
        // Dead entries are removed by moving the last entry into their place, without advancing i,
        // so the moved-in entry is checked next. List order is not kept.
        while (i < list.entities.count) {
            const Entity_Handle entity = list.entities[i];
            if (Is_Entity_Alive(simulation, entity)) {
                Move_Entity_To(simulation, entity, hero);
                ++i;
            } else {
                list.entities[i] = list.entities[list.entities.count - 1];
                --list.entities.count;
            }
        }
        // The list entity is destroyed only once it is empty and its owner is no longer alive.
        if (list.entities.count == 0 && !Is_Entity_Alive(simulation, Entity_Handle(list.owner)))
            simulation.spawn_queue->Post_Destroy(lists.Handle_At(l));
    }
}

void Group_Member_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Group_Tracker>& trackers = simulation.components.Get<Group_Tracker>();
    // Only entries whose flag is set are told to follow their target each step.
    for (uint32_t t = 0; t < trackers.Count(); ++t)
        for (const Group_Tracker_Entry& entry : trackers.Record_At(t).groups)
            if (entry.flag) Group_Follow_Target(simulation, entry.group, entry.target);
}

// Each factory builds its processor bound to the given simulation.
std::unique_ptr<Game_Processor> Create_Formation_Points_Processor(Game_Simulation& simulation) {
    return std::make_unique<Formation_Points_Processor>(&simulation);
}
std::unique_ptr<Game_Processor> Create_Formation_Target_Processor(Game_Simulation& simulation) {
    return std::make_unique<Formation_Target_Processor>(&simulation);
}
std::unique_ptr<Game_Processor> Create_Entity_Pull_Processor(Game_Simulation& simulation) {
    return std::make_unique<Entity_Pull_Processor>(&simulation);
}
std::unique_ptr<Game_Processor> Create_Group_Member_Processor(Game_Simulation& simulation) {
    return std::make_unique<Group_Member_Processor>(&simulation);
}
