/*
 * Steers groups of units organised into armies. The coordinator goes through each Group_Tracker
 * every step. It drops dead groups, clears targets that can no longer be fought, and on a
 * randomised timer picks each group's target group by scoring candidates gathered from current
 * targets, the units each group aims at, and those enemies' own armies. The player processor keeps
 * an anchor that lazily trails the hero and lays out formation points around it by group category,
 * each point pulled back to walkable ground. It then sends each group to its point. Neither
 * processor does anything without a configuration.
 */
#include "game/gameplay/army_processors.h"

#include "engine/core/log.h"
#include "game/gameplay/formation_processors.h"
#include "game/gameplay/unit_operations.h"
#include "game/render/debug_shapes.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/time_control.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_units.h"

#include <atomic>
#include <cmath>

namespace {
constexpr float HALF_PI = 1.5707964f;

// [own kind][candidate's kind]: how much a kind likes to fight another.
constexpr int32_t CATEGORY_PREFERENCE[4][4] = {
    {0, 0, 0, 0},
    {4, 2, 4, 0},
    {4, 2, 0, 2},
    {0, 0, 2, 2},
};

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// The result is subtracted from a target's score in Choose_Army_Target, so a higher preference
// makes a candidate more likely to win. Both kinds must be in 0..3, which Group_Category
// guarantees.
int32_t Category_Preference(Unit_Gameplay_Category own, Unit_Gameplay_Category candidate) {
    return CATEGORY_PREFERENCE[int32_t(own)][int32_t(candidate)];
}

// Falls back to 'other' when the group record, its spawn config or its unit config id is missing
// or invalid, so callers can always index the preference table.
Unit_Gameplay_Category Group_Category(const Game_Simulation& simulation, Entity_Handle group) {
    const Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record || !Is_Valid_Group_Spawn_Config_Id(Group_Spawn_Config_Id(record->config)))
        return Unit_Gameplay_Category::other;
    const Unit_Config_Id unit =
        simulation.configuration->Get_Group_Spawn_Config(Group_Spawn_Config_Id(record->config))->unit_type;
    if (!Is_Valid_Unit_Config_Id(unit)) return Unit_Gameplay_Category::other;
    const int32_t category = int32_t(simulation.configuration->Get_Unit_Config(unit)->gameplay_category);
    // An out-of-range category would index past CATEGORY_PREFERENCE. It is logged only on the
    // first occurrence across all threads, because exchange returns the previous value.
    if (category < 0 || category > 3) {
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true))
            Log_Message("Army_Coordinator_Processor: unit %d has gameplay category %d; 'other' is used", int(unit),
                        int(category));
        return Unit_Gameplay_Category::other;
    }
    return Unit_Gameplay_Category(category);
}

// A group counts as engageable only while it is alive and has at least one member that is both
// alive and targetable. A group with no members is never engageable.
bool Group_Is_Engageable(const Game_Simulation& simulation, Entity_Handle group) {
    if (!Is_Entity_Alive(simulation, group)) return false;
    const Unit_Group* record = simulation.components.Get<Unit_Group>().Find_Component(group);
    if (!record) return false;
    for (const Entity_Handle member : record->members)
        if (Is_Unit_Alive(simulation, member) && Is_Targetable(simulation, member)) return true;
    return false;
}

// Seeds its own generator from the simulation's generator when there is one, otherwise from 0.
Army_Coordinator_Processor::Army_Coordinator_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

void Army_Coordinator_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;
    // Without the time-control task dt is 0, so timers stop counting down and only entries whose
    // timer is already at or below 0 pick a new target.
    const float dt = simulation.tasks[SIM_TASK_TIME_CONTROL] ? simulation.Time().scaled_dt : 0.0f;
    Component_Pool_Of<Group_Tracker>& trackers = simulation.components.Get<Group_Tracker>();
    for (uint32_t i = 0; i < trackers.Count(); ++i) {
        Update_Army_Coordinator(dt, trackers.Handle_At(i));
        if (army__coordinator__visualize_state) Draw_Army_State(simulation, trackers.Handle_At(i));
    }
}

void Draw_Army_State(Game_Simulation& simulation, Entity_Handle tracker_handle) {
    const Group_Tracker* tracker = simulation.components.Get<Group_Tracker>().Find_Component(tracker_handle);
    if (!tracker || !simulation.output) return;
    // Yellow to the group each one follows, magenta to where it is walking.
    Vector_List& list = simulation.output->fine_debug_vectors;
    const auto& groups = simulation.components.Get<Unit_Group>();
    const auto& targets = simulation.components.Get<Unit_Group_Target>();
    for (const Group_Tracker_Entry& entry : tracker->groups) {
        const Unit_Group* group = groups.Find_Component(entry.group);
        if (!group) continue;
        if (Is_Entity_Alive(simulation, entry.target))
            if (const Unit_Group* followed = groups.Find_Component(entry.target))
                Add_Debug_Line(list, group->centre, followed->centre, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
        if (const Unit_Group_Target* target = targets.Find_Component(entry.group))
            Add_Debug_Line(list, group->centre, target->target, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    }
}

void Army_Coordinator_Processor::Update_Army_Coordinator(float dt, Entity_Handle tracker_handle) {
    Game_Simulation& simulation = *owner;
    Group_Tracker* tracker = simulation.components.Get<Group_Tracker>().Find_Component(tracker_handle);
    if (!tracker) return;
    // Dead groups are removed by moving the last entry into their slot, so entry order is not
    // kept. i is not advanced after a swap, so the moved entry is checked too.
    for (uint32_t i = 0; i < tracker->groups.count;) {
        if (Is_Entity_Alive(simulation, tracker->groups[i].group)) {
            ++i;
            continue;
        }
        tracker->groups[i] = tracker->groups[tracker->groups.count - 1];
        --tracker->groups.count;
    }
    // Targets are cleared before retargeting so that an entry whose timer has not run out never
    // keeps following a group that cannot be fought.
    for (Group_Tracker_Entry& entry : tracker->groups)
        if (!Group_Is_Engageable(simulation, entry.target)) entry.target = ENTITY_NONE;
    for (uint32_t i = 0; i < tracker->groups.count; ++i) {
        Group_Tracker_Entry& entry = tracker->groups[i];
        entry.timer -= dt;
        entry.flag = 0;
        // Each retarget resets the timer to 1.5 plus a random float, so groups in one army do not
        // all rethink on the same step. flag is 1 only on the step a new target was chosen.
        if (entry.timer <= 0.0f) {
            entry.target = Choose_Army_Target(*tracker, i);
            entry.timer = 1.5f + random.Next_Float();
            entry.flag = 1;
        }
    }
}

// Fills candidates from three sources in order: the tracker's current targets, the groups of the
// units each group aims at, then every group in the armies of those first candidates. The seen
// bitset is cleared per call and holds one bit per entity index.
int32_t Army_Coordinator_Processor::Gather_Army_Candidates(const Group_Tracker& tracker) {
    Game_Simulation& simulation = *owner;
    candidate_count = 0;
    for (uint64_t& word : seen) word = 0;
    // Each group is looked at once, whatever number of ways lead to it.
    const auto add = [&](Entity_Handle group) {
        const uint32_t index = Entity_Index(group);
        // Once the candidate array is full, or the index cannot fit the bitset, the group is
        // skipped without being marked.
        if (candidate_count >= ARMY_CANDIDATE_CAPACITY || index >= ENTITY_CAPACITY) return;
        const uint64_t bit = uint64_t(1) << (index & 63u);
        if (seen[index >> 6] & bit) return;
        // The group is marked as seen before the engageability test, so a group that fails the
        // test is not tested again in this call.
        seen[index >> 6] |= bit;
        if (Group_Is_Engageable(simulation, group)) candidates[candidate_count++] = group;
    };
    for (const Group_Tracker_Entry& entry : tracker.groups) add(entry.target);
    for (const Group_Tracker_Entry& entry : tracker.groups) {
        const Unit_Group_Targeting* targeting =
            simulation.components.Get<Unit_Group_Targeting>().Find_Component(entry.group);
        if (!targeting) continue;
        for (const Entity_Handle target : targeting->targets)
            if (const Unit_Group_Member* link = simulation.components.Get<Unit_Group_Member>().Find_Component(target))
                add(link->group);
    }
    // Only the candidates gathered so far are expanded into their armies. Groups added by this
    // loop are not expanded further.
    const int32_t gathered = candidate_count;
    for (int32_t i = 0; i < gathered; ++i) {
        const Unit_Group* group = simulation.components.Get<Unit_Group>().Find_Component(candidates[i]);
        const Group_Tracker* enemy =
            group ? simulation.components.Get<Group_Tracker>().Find_Component(group->tracker) : nullptr;
        if (!enemy) continue;
        for (const Group_Tracker_Entry& entry : enemy->groups) add(entry.group);
    }
    return candidate_count;
}

// Picks the candidate with the lowest score: distance + 3 × min(other entries already targeting
// it, 2) − category preference. For example, a candidate 10 away that one other entry targets,
// with preference 4, scores 10+3−4 = 9. That beats one 8 away targeted by two entries with
// preference 0, which scores 8+6 = 14. Ties keep the earlier candidate. Returns ENTITY_NONE when
// the group is missing or there are no candidates.
Entity_Handle Army_Coordinator_Processor::Choose_Army_Target(const Group_Tracker& tracker, uint32_t index) {
    Game_Simulation& simulation = *owner;
    Gather_Army_Candidates(tracker);
    const Entity_Handle own = tracker.groups[index].group;
    const Unit_Group* own_group = simulation.components.Get<Unit_Group>().Find_Component(own);
    if (!own_group) return ENTITY_NONE;
    const Unit_Gameplay_Category own_kind = Group_Category(simulation, own);
    Entity_Handle best = ENTITY_NONE;
    float best_score = 0.0f;
    for (int32_t c = 0; c < candidate_count; ++c) {
        const Unit_Group* candidate = simulation.components.Get<Unit_Group>().Find_Component(candidates[c]);
        if (!candidate) continue;
        int32_t engaged = 0;
        // The entry being retargeted is excluded from the count, so its own current target is not
        // penalised.
        for (uint32_t i = 0; i < tracker.groups.count; ++i)
            if (i != index && tracker.groups[i].target == candidates[c]) ++engaged;
        const float score = Length(own_group->centre - candidate->centre) + 3.0f * float(engaged < 2 ? engaged : 2) -
                            float(Category_Preference(own_kind, Group_Category(simulation, candidates[c])));
        if (Entity_Is_None(best) || score < best_score) {
            best = candidates[c];
            best_score = score;
        }
    }
    return best;
}

// Returns the farthest walkable point on the straight line from from to to, both clamped into the
// level. It samples every 0.25 units and ends exactly on to. With a length of 1 and the sample at
// 0.5 blocked, the 0.25 sample is returned.
glm::vec2 Walk_To_Walkable(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 to) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    const glm::vec2 limit(float(size.x), float(size.y));
    from = glm::clamp(from, glm::vec2(0.0f), limit);
    to = glm::clamp(to, glm::vec2(0.0f), limit);
    // A start that is itself unwalkable is returned unchanged, as is a way shorter than about 0.03
    // units.
    if (!Is_Walkable_Point(simulation, from)) return from;
    const glm::vec2 way = to - from;
    const float length = Length(way);
    if (length * length < 0.001f) return from;
    glm::vec2 last = from;
    for (float travelled = 0.25f;; travelled += 0.25f) {
        const bool end = travelled >= length;
        const glm::vec2 sample = end ? to : from + way * (travelled / length);
        if (!Is_Walkable_Point(simulation, sample)) return last;
        last = sample;
        if (end) return last;
    }
}

Army_Player_Processor::Army_Player_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

void Army_Player_Processor::Process(Game_Task*) {
    if (!owner->configuration) return;
    Component_Pool_Of<Component_Hero_Army_Anchor>& anchors = owner->components.Get<Component_Hero_Army_Anchor>();
    for (uint32_t i = 0; i < anchors.Count(); ++i) Update_Player_Army(anchors.Handle_At(i));
}

// Entry 0 of the tracker is never placed and keeps the −99999 marker, as does any group whose
// category is none of melee, ranged or other.
Hero_Formation Army_Player_Processor::Compute_Hero_Formation(Entity_Handle army) {
    Game_Simulation& simulation = *owner;
    Hero_Formation result;
    const Component_Hero_Army_Anchor* anchor = simulation.components.Get<Component_Hero_Army_Anchor>().Find_Component(army);
    const Group_Tracker* tracker = simulation.components.Get<Group_Tracker>().Find_Component(army);
    if (!anchor || !tracker) return result;
    const Hero_Formation_Config& config = *simulation.configuration->Get_Hero_Formation_Config(Hero_Formation_Config_Id::basic);
    const glm::vec2 p = anchor->anchor;
    const glm::vec2 f = anchor->direction;
    // r is f turned a quarter turn, so offsets along r move sideways across the anchor's facing.
    const glm::vec2 r(-f.y, f.x);
    result.angle = std::atan2(f.y, f.x) - HALF_PI;
    result.count = int32_t(tracker->groups.count);
    // −99999 marks an entry without a point, which Update_Player_Army skips.
    for (int32_t i = 0; i < result.count; ++i) result.points[i] = glm::vec2(-99999.0f, -99999.0f);

    int32_t front[64], side[64], secondary[64], others[64];
    int32_t front_count = 0, side_count = 0, secondary_count = 0, other_count = 0;
    // The first four melee groups take front slots and the rest go to the side rows. Ranged groups
    // go to the secondary rows.
    for (uint32_t i = 1; i < tracker->groups.count; ++i) {
        switch (Group_Category(simulation, tracker->groups[i].group)) {
        case Unit_Gameplay_Category::melee:
            if (front_count < 4)
                front[front_count++] = int32_t(i);
            else
                side[side_count++] = int32_t(i);
            break;
        case Unit_Gameplay_Category::ranged: secondary[secondary_count++] = int32_t(i); break;
        case Unit_Gameplay_Category::other: others[other_count++] = int32_t(i); break;
        default: break;
        }
    }
    // 'Other' groups fill whatever front slots melee left free, then join the side rows, after all
    // melee groups.
    for (int32_t i = 0; i < other_count; ++i) {
        if (front_count < 4)
            front[front_count++] = others[i];
        else
            side[side_count++] = others[i];
    }
    // Indexed by front count − 1. Each pair gives a sideways multiple of front_row_spacing_x and a
    // forward multiple of front_row_side_offset_y. For example, three front groups take a centre
    // slot and two slots one spacing to either side, pushed one offset forward.
    static const float FRONT_SLOTS[4][4][2] = {
        {{0, 0}},
        {{0.5f, 0}, {-0.5f, 0}},
        {{0, 0}, {-1, 1}, {1, 1}},
        {{0.5f, 0}, {-0.5f, 0}, {1.5f, 1}, {-1.5f, 1}},
    };
    const glm::vec2 o = p + f * config.front_row_offset_y;
    for (int32_t s = 0; s < front_count; ++s) {
        const float a = FRONT_SLOTS[front_count - 1][s][0], b = FRONT_SLOTS[front_count - 1][s][1];
        result.points[front[s]] =
            Walk_To_Walkable(simulation, o, o + r * config.front_row_spacing_x * a + f * config.front_row_side_offset_y * b);
    }
    // Side rows start behind the anchor and hold two groups each. Even indices go half a spacing
    // to one side and odd indices to the other, so j = 3 sits in the second row on the −0.5 side.
    const glm::vec2 side_start = Walk_To_Walkable(simulation, p, p - f * config.side_row_start_distance);
    for (int32_t j = 0; j < side_count; ++j) {
        const glm::vec2 a =
            Walk_To_Walkable(simulation, side_start, side_start - f * float(j / 2) * config.side_row_spacing.y);
        const float l = (j % 2 == 0 ? 0.5f : -0.5f) * config.side_row_spacing.x;
        result.points[side[j]] = Walk_To_Walkable(simulation, a, a + r * l);
    }
    // A row of at most m groups; 0 or less would divide by zero, so one a row.
    const int32_t m = config.secondary_row_max_formations > 0 ? config.secondary_row_max_formations : 1;
    const glm::vec2 t = Walk_To_Walkable(simulation, p, p - f * config.secondary_rows_start_distance);
    for (int32_t j = 0; j < secondary_count; ++j) {
        const int32_t row = j / m, column = j % m;
        const int32_t in_row = secondary_count - row * m < m ? secondary_count - row * m : m;
        const glm::vec2 a = Walk_To_Walkable(simulation, t, t - f * float(row) * config.secondary_rows_spacing.y);
        result.points[secondary[j]] = Walk_To_Walkable(
            simulation, a,
            a + r * (float(column) * config.secondary_rows_spacing.x -
                     float(in_row - 1) * config.secondary_rows_spacing.x * 0.5f));
    }
    return result;
}

// The anchor only moves once the hero is farther away than the lazy distance. It is then pulled
// along the hero's direction to sit exactly that distance behind. For example, with a distance of
// 2, an anchor at (0,0) and the hero at (5,0), direction becomes (1,0) and the anchor (3,0).
void Army_Player_Processor::Update_Player_Army(Entity_Handle army) {
    Game_Simulation& simulation = *owner;
    Component_Hero_Army_Anchor* anchor = simulation.components.Get<Component_Hero_Army_Anchor>().Find_Component(army);
    if (!anchor) return;
    const glm::vec2 hero(Level_Manager::Get_Hero_Position(simulation));
    const glm::vec2 way = hero - anchor->anchor;
    const float lazy = army__player__player_pos_lazy_update_distance;
    if (Length(way) > lazy) {
        anchor->direction = way / Length(way);
        anchor->anchor = hero - anchor->direction * lazy;
    }
    const Hero_Formation formation = Compute_Hero_Formation(army);
    const Group_Tracker* tracker = simulation.components.Get<Group_Tracker>().Find_Component(army);
    if (!tracker) return;
    // Starts at 1 to match the formation, which never places entry 0. Each placed group follows
    // its current target toward its formation point and faces the formation angle.
    for (uint32_t i = 1; i < tracker->groups.count && int32_t(i) < formation.count; ++i) {
        if (formation.points[i].x <= -99999.0f) continue;
        Group_Follow_Target(simulation, tracker->groups[i].group, tracker->groups[i].target, formation.points[i],
                            formation.angle);
    }
    if (army__player__debug_visualize && simulation.output) {
        Vector_List& list = simulation.output->fine_debug_vectors;
        Add_Debug_Point(list, anchor->anchor, 0.25f, glm::vec4(1.0f));
        const auto& targets = simulation.components.Get<Unit_Group_Target>();
        for (const Group_Tracker_Entry& entry : tracker->groups)
            if (const Unit_Group_Target* target = targets.Find_Component(entry.group))
                Add_Debug_Point(list, target->target, 0.35f, glm::vec4(1.0f));
    }
}

std::unique_ptr<Game_Processor> Create_Army_Coordinator_Processor(Game_Simulation& simulation) {
    return std::make_unique<Army_Coordinator_Processor>(&simulation);
}
std::unique_ptr<Game_Processor> Create_Army_Player_Processor(Game_Simulation& simulation) {
    return std::make_unique<Army_Player_Processor>(&simulation);
}
