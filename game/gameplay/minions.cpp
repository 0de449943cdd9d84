/*
 * Keeps the hero's minion army in step with the player's statistics. The kind table links each
 * minion kind to the group spawn configuration it fights in, to a capacity field in the statistics
 * and to a live-count field in the persistent status, all reached through member pointers.
 * Counting walks the hero's group tracker, maps each live group back to a kind by its
 * configuration, and sums the members. New minions come through Spawn_Hero_Followers with a
 * placement mode, while taking one only sets UNIT_FLAG_REMOVE on a member and lowers the capacity
 * at once. Save_Player_Army_Counts writes the live counts that Spawn_Player_Army reads back at the
 * next start.
 */
#include "game/gameplay/minions.h"

#include "engine/core/log.h"
#include "engine/scene2d/sprite_database.h"
#include "game/gameplay/unit_operations.h"
#include "game/gameplay/unit_processor.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/army_hooks.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/sim_report.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/unit_groups.h"

#include <algorithm>
#include <cmath>

namespace {

// Placement modes for the last argument of Spawn_Hero_Followers: the level-start army uses the
// ring, a gained minion the single mode, and a spirit respawn the random mode.
enum : int32_t { FOLLOWERS_RING = 0, FOLLOWERS_SINGLE = 1, FOLLOWERS_RANDOM = 2 };

// Casts away const so that the pool lookup can be reached from the const simulation the queries
// here receive. Every caller treats a null result as the entity lacking that record.
template <typename Record>
Record* Find(const Game_Simulation& simulation, Entity_Handle entity) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Record>().Find_Component(entity);
}

// Kinds arrive as plain ints, so this guards every index into MINION_KIND_TABLE and
// Minion_Counts::kinds.
bool Valid_Kind(int32_t kind) { return kind >= 0 && kind < MINION_KIND_COUNT; }

// An entity without a position record is placed at the origin, both for spawning and for the
// distances in the report.
glm::vec3 Position_Of(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Position* position = Find<Component_Position>(simulation, entity);
    return position ? position->position : glm::vec3(0.0f);
}

// Without a loaded master configuration, the cost of a default-constructed Master_Game_Config is
// used.
int32_t Spirit_Cost(const Game_Simulation& simulation) {
    return simulation.master_configuration ? simulation.master_configuration->spirit_cost_minion
                                           : Master_Game_Config().spirit_cost_minion;
}

void Play_Spawn_Fail(Game_Simulation& simulation) {
    Queue_Sound(simulation, int32_t(Assets::Asset_Id::audio_hero_minion_spawn_fail_sfx), 1.0f);
}

// How many units one group of the kind holds: its configured count, 1 to 32.
int32_t Group_Size(const Game_Simulation& simulation, int32_t kind) {
    // A kind whose group configuration is missing counts as one unit per group. Spawn_Player_Army
    // then allows only one unit per free tracker slot.
    const Group_Spawn_Config* config =
        simulation.configuration ? simulation.configuration->Get_Group_Spawn_Config(MINION_KIND_TABLE[kind].group) : nullptr;
    return config ? std::clamp(config->unit_count, 1, int32_t(UNIT_GROUP_MEMBER_CAPACITY)) : 1;
}

// The two hooks only adapt the signatures to the function-pointer types of Army_Operations, which
// pass mutable statistics and simulation that the wrapped functions only read.
void Hook_Spawn_Player_Army(Game_Simulation& simulation, Entity_Handle hero, const Game_Results_Persistent_Status& start,
                            Game_Statistics& statistics) {
    Spawn_Player_Army(simulation, hero, start, statistics);
}

void Hook_Save_Player_Army_Counts(Game_Simulation& simulation, Entity_Handle hero, Game_Results_Persistent_Status& status) {
    Save_Player_Army_Counts(simulation, hero, status);
}

}  // namespace

// The row index is the kind number, so the order matters: Report_Army prints kinds 0 to 3 as
// peasant, knight, archer and rogue. Minion_Kind_Of_Group returns the first row with a matching
// group, so each group id should appear in one row only.
const Minion_Kind MINION_KIND_TABLE[MINION_KIND_COUNT] = {
    {Minion_Id::peasant, Group_Spawn_Config_Id::player_peasant_melee, &Game_Statistics::minion_count_peasant,
     &Game_Results_Persistent_Status::live_peasant, Sprite_Assets::list_id_woodcutter_stun_right, "peasant"},
    {Minion_Id::knight, Group_Spawn_Config_Id::player_soldier_melee, &Game_Statistics::minion_count_knight,
     &Game_Results_Persistent_Status::live_knight, Sprite_Assets::list_id_soldier_melee_stun_right, "knight"},
    {Minion_Id::archer, Group_Spawn_Config_Id::player_soldier_archer, &Game_Statistics::minion_count_archer,
     &Game_Results_Persistent_Status::live_archer, Sprite_Assets::list_id_soldier_archer_stun_right, "archer"},
    {Minion_Id::rogue, Group_Spawn_Config_Id::player_soldier_rogue, &Game_Statistics::minion_count_rogue,
     &Game_Results_Persistent_Status::live_rogue, Sprite_Assets::list_id_soldier_rogue_stun_right, "rogue"},
};

int32_t Minion_Kind_Get_Capacity(const Game_Statistics& statistics, int32_t kind) {
    return Valid_Kind(kind) ? std::max(0, statistics.*MINION_KIND_TABLE[kind].capacity) : 0;
}

void Minion_Kind_Add_Capacity(Game_Statistics& statistics, int32_t kind) {
    if (!Valid_Kind(kind)) return;
    int32_t& capacity = statistics.*MINION_KIND_TABLE[kind].capacity;
    // A negative stored capacity is raised to 0 before the increment, so -3 becomes 1, not -2.
    capacity = std::max(0, capacity) + 1;
}

void Minion_Kind_Remove_Capacity(Game_Statistics& statistics, int32_t kind) {
    if (!Valid_Kind(kind)) return;
    int32_t& capacity = statistics.*MINION_KIND_TABLE[kind].capacity;
    // A capacity of 0 stays 0, and -2 also becomes 0.
    capacity = std::max(0, capacity - 1);
}

// A linear scan over the four rows. Groups of any configuration not in the table give -1.
int32_t Minion_Kind_Of_Group(Group_Spawn_Config_Id group) {
    for (int32_t kind = 0; kind < MINION_KIND_COUNT; ++kind)
        if (MINION_KIND_TABLE[kind].group == group) return kind;
    return -1;
}

Entity_Handle Minion_Army_Of(const Game_Simulation& simulation, Entity_Handle unit) {
    const Entity_Handle tracker = Get_Unit_Group_Tracker(simulation, unit);
    // A tracker handle without a Group_Tracker record is returned as ENTITY_NONE, so callers need
    // only test their own Find.
    return Find<Group_Tracker>(simulation, tracker) ? tracker : Entity_Handle(ENTITY_NONE);
}

Minion_Counts Count_Army_Minions_By_Kind(const Game_Simulation& simulation, Entity_Handle unit) {
    Minion_Counts counts;
    const Group_Tracker* army = Find<Group_Tracker>(simulation, Minion_Army_Of(simulation, unit));
    if (!army) return counts;
    for (const Group_Tracker_Entry& entry : army->groups) {
        // Tracker entries can outlive their groups. Invalid handles are skipped, as are groups of
        // non-minion configurations (kind -1).
        if (!simulation.entities->Is_Valid(entry.group)) continue;
        const Unit_Group* group = Find<Unit_Group>(simulation, entry.group);
        const int32_t kind = group ? Minion_Kind_Of_Group(Group_Spawn_Config_Id(group->config)) : -1;
        if (kind >= 0) counts.kinds[kind] += int32_t(group->members.count);
    }
    return counts;
}

int32_t Count_Army_Minions_Of_Kind(const Game_Simulation& simulation, Entity_Handle unit, int32_t kind) {
    return Valid_Kind(kind) ? Count_Army_Minions_By_Kind(simulation, unit).kinds[kind] : 0;
}

int32_t Count_Player_Minions(const Game_Simulation& simulation, Entity_Handle unit) {
    const Minion_Counts counts = Count_Army_Minions_By_Kind(simulation, unit);
    int32_t total = 0;
    for (const int32_t count : counts.kinds) total += count;
    return total;
}

bool Army_Has_Minions(const Game_Simulation& simulation, Entity_Handle unit) {
    return Count_Player_Minions(simulation, unit) > 0;
}

void Spawn_Minion(Game_Simulation& simulation, Entity_Handle hero, Game_Statistics& statistics) {
    int32_t capacity = 0;
    // The total owned over all kinds. With none owned the call returns with no sound and no cost.
    for (int32_t kind = 0; kind < MINION_KIND_COUNT; ++kind) capacity += Minion_Kind_Get_Capacity(statistics, kind);
    if (capacity < 1) return;
    const int32_t cost = Spirit_Cost(simulation);
    if (statistics.current_spirit < cost) {
        Play_Spawn_Fail(simulation);
        return;
    }
    // The emptiest kind first; equal fills keep the table order.
    const Minion_Counts counts = Count_Army_Minions_By_Kind(simulation, hero);
    int32_t chosen = -1;
    // Starting at 1.0 with a strict < means a full kind (fill 1.0), an over-full one, or one with
    // no capacity is never chosen. For example, peasants 2 of 4 (0.5) and knights 1 of 3 (0.33)
    // pick the knights.
    float lowest = 1.0f;
    for (int32_t kind = 0; kind < MINION_KIND_COUNT; ++kind) {
        const int32_t owned = Minion_Kind_Get_Capacity(statistics, kind);
        const float fill = owned > 0 ? float(counts.kinds[kind]) / float(owned) : 1.0f;
        if (fill < lowest) {
            lowest = fill;
            chosen = kind;
        }
    }
    // No kind is below capacity. The fail sound plays and no spirit is spent.
    if (chosen < 0) {
        Play_Spawn_Fail(simulation);
        return;
    }
    // A single minion appears at the hero's position. Spirit and the two respawn counters change
    // only after the spawn is requested.
    Spawn_Hero_Followers(simulation, MINION_KIND_TABLE[chosen].group, hero, 1, glm::vec2(Position_Of(simulation, hero)),
                         FOLLOWERS_RANDOM);
    statistics.current_spirit -= cost;
    ++statistics.gift_tracking_minion_respawns;
    ++statistics.stat_minion_respawns;
}

void Spawn_Player_Army(Game_Simulation& simulation, Entity_Handle hero, const Game_Results_Persistent_Status& start,
                       const Game_Statistics& statistics) {
    const Group_Tracker* army = Find<Group_Tracker>(simulation, Minion_Army_Of(simulation, hero));
    // The hero's own group holds a tracker slot even while the hero is not yet
    // in its army.
    int32_t free_groups = GROUP_TRACKER_CAPACITY - (army ? int32_t(army->groups.count) : 1);
    int32_t queue_room = SPAWN_QUEUE_REQUEST_CAPACITY - simulation.spawn_queue->Pending_Spawns();
    const glm::vec2 centre(Position_Of(simulation, hero));
    for (int32_t kind = 0; kind < MINION_KIND_COUNT; ++kind) {
        const Minion_Kind& row = MINION_KIND_TABLE[kind];
        const int32_t capacity = Minion_Kind_Get_Capacity(statistics, kind);
        const int32_t stored = start.*row.live;
        // A negative stored value means nothing was saved, so the kind spawns at full capacity.
        // Otherwise the saved count is held to the capacity.
        int32_t count = stored < 0 ? capacity : std::min(stored, capacity);
        const int32_t size = Group_Size(simulation, kind);
        // For example, 2 free groups of size 8 with 30 queue slots left gives min(16, 30) = 16.
        const int32_t room = std::min(std::max(0, free_groups) * size, std::max(0, queue_room));
        if (count > room) {
            Log_Message("Spawn_Player_Army: %d %ss do not fit the army; %d come", int(count), row.name, int(room));
            count = room;
        }
        if (count <= 0) continue;
        Spawn_Hero_Followers(simulation, row.group, hero, count, centre, FOLLOWERS_RING);
        // Rounds up to the groups this kind fills. For example, 10 units in groups of 8 use 2
        // tracker slots, and the later kinds see that much less room.
        free_groups -= (count + size - 1) / size;
        queue_room -= count;
    }
}

void Save_Player_Army_Counts(const Game_Simulation& simulation, Entity_Handle hero,
                             Game_Results_Persistent_Status& status) {
    const Minion_Counts counts = Count_Army_Minions_By_Kind(simulation, hero);
    // Every kind is written, including zeros. A kind with none alive therefore stores 0, not "none
    // stored", and the next start spawns none of it rather than its capacity.
    for (int32_t kind = 0; kind < MINION_KIND_COUNT; ++kind) status.*MINION_KIND_TABLE[kind].live = counts.kinds[kind];
}

void Add_Minion_Of_Kind(Game_Simulation& simulation, Game_Statistics& statistics, Entity_Handle owner, int32_t kind,
                        glm::vec3 position) {
    if (!Valid_Kind(kind)) {
        Log_Message("Add_Minion_Of_Kind: minion kind %d is none of 0 to 3; nothing gained", int(kind));
        return;
    }
    // The spawn count after-minus-before is always 1. Get_Capacity reads a negative capacity as 0,
    // just as Add_Capacity does before it adds one.
    const int32_t before = Minion_Kind_Get_Capacity(statistics, kind);
    Minion_Kind_Add_Capacity(statistics, kind);
    Spawn_Hero_Followers(simulation, MINION_KIND_TABLE[kind].group, owner,
                         Minion_Kind_Get_Capacity(statistics, kind) - before, glm::vec2(position), FOLLOWERS_SINGLE);
}

bool Take_Minion_Of_Kind(Game_Simulation& simulation, Game_Statistics& statistics, Entity_Handle unit, int32_t kind,
                         glm::vec3* position) {
    // An invalid kind leaves army null, so it falls through to the log and returns false.
    const Group_Tracker* army = Valid_Kind(kind) ? Find<Group_Tracker>(simulation, Minion_Army_Of(simulation, unit)) : nullptr;
    if (army)
        for (const Group_Tracker_Entry& entry : army->groups) {
            if (!simulation.entities->Is_Valid(entry.group)) continue;
            const Unit_Group* group = Find<Unit_Group>(simulation, entry.group);
            if (!group || group->members.count == 0 || Minion_Kind_Of_Group(Group_Spawn_Config_Id(group->config)) != kind)
                continue;
            // The group's last member is the one taken.
            const Entity_Handle member = group->members[group->members.count - 1];
            if (Component_Unit_Flags* flags = Find<Component_Unit_Flags>(simulation, member))
                flags->flags |= UNIT_FLAG_REMOVE;
            // The capacity drops now, even though the unit only leaves when the flag is acted on.
            Minion_Kind_Remove_Capacity(statistics, kind);
            if (position) *position = Position_Of(simulation, member);
            return true;
        }
    Log_Message("Take_Minion_Of_Kind: the army of %08x has no minion of kind %d; nothing taken", unit, int(kind));
    return false;
}

int32_t Minion_Kind_Lookup(const Game_Simulation& simulation, int32_t kind) {
    if (!Valid_Kind(kind) || !simulation.sprites) return -1;
    // Sprites are reached only after the null check above. An animation without frames also gives
    // -1.
    const Sprite_Animation* animation = simulation.sprites->Get_Animation(MINION_KIND_TABLE[kind].prisoner_animation);
    return animation && animation->count > 0 ? animation->first : -1;
}

void Report_Army(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const Minion_Counts alive = Count_Army_Minions_By_Kind(simulation, hero);
    writer.Line("minions_live peasant %d knight %d archer %d rogue %d", int(alive.kinds[0]), int(alive.kinds[1]),
                int(alive.kinds[2]), int(alive.kinds[3]));
    // How near the hero the nearest minion of each kind stands (-1: none).
    float nearest[MINION_KIND_COUNT] = {-1.0f, -1.0f, -1.0f, -1.0f};
    const glm::vec3 at = Position_Of(simulation, hero);
    if (const Group_Tracker* army = Find<Group_Tracker>(simulation, Minion_Army_Of(simulation, hero)))
        for (const Group_Tracker_Entry& entry : army->groups) {
            const Unit_Group* group =
                simulation.entities->Is_Valid(entry.group) ? Find<Unit_Group>(simulation, entry.group) : nullptr;
            const int32_t kind = group ? Minion_Kind_Of_Group(Group_Spawn_Config_Id(group->config)) : -1;
            if (kind < 0) continue;
            for (const Entity_Handle member : group->members) {
                const glm::vec3 p = Position_Of(simulation, member);
                // The distance is measured on the ground plane only: height is ignored.
                const float distance = std::hypot(p.x - at.x, p.y - at.y);
                if (nearest[kind] < 0.0f || distance < nearest[kind]) nearest[kind] = distance;
            }
        }
    writer.Line("minions_nearest_hero peasant %.2f knight %.2f archer %.2f rogue %.2f", double(nearest[0]),
                double(nearest[1]), double(nearest[2]), double(nearest[3]));
    // The statistics lines are written only while the game-status processor exists.
    const Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    if (stats) {
        writer.Line("minions_owned peasant %d knight %d archer %d rogue %d", int(Minion_Kind_Get_Capacity(*stats, 0)),
                    int(Minion_Kind_Get_Capacity(*stats, 1)), int(Minion_Kind_Get_Capacity(*stats, 2)),
                    int(Minion_Kind_Get_Capacity(*stats, 3)));
        writer.Line("minion_respawns %d", int(stats->stat_minion_respawns));
        writer.Line("spirit %d", int(stats->current_spirit));
        writer.Line("rage_meter %.3f", double(stats->current_rage));
        writer.Line("rage_used %d", int(stats->stat_rage_used));
    }
    const Component_Hero* record = Find<Component_Hero>(simulation, hero);
    writer.Line("rage_active %d remaining %.3f", record ? int(record->rage.active) : 0,
                record ? double(record->rage.remaining) : 0.0);
    int32_t rage_soldiers = 0;
    const Component_Pool_Of<Unit_AI_State>& units = simulation.components.Get<Unit_AI_State>();
    // Counts every AI state record in the simulation with the rage-soldier unit configuration and
    // a state value below 3, not only units in the hero's army.
    for (uint32_t i = 0; i < units.Count(); ++i)
        rage_soldiers += units.Record_At(i).unit_config == int32_t(Unit_Config_Id::unit_soldier_melee_rage) &&
                                 units.Record_At(i).state < 3
                             ? 1
                             : 0;
    writer.Line("rage_soldiers %d", int(rage_soldiers));
    const Component_Hero_Power_Up* power_up = Find<Component_Hero_Power_Up>(simulation, hero);
    // -1 when the hero has no power-up record.
    writer.Line("power_up %d", power_up ? int(power_up->active) : -1);
}

// The pointers fill Army_Operations in field order, so this list must follow the struct's
// declaration.
const Army_Operations GAMEPLAY_ARMY_OPERATIONS = {&Hook_Spawn_Player_Army, &Hook_Save_Player_Army_Counts,
                                                  &Army_Has_Minions, &Minion_Kind_Lookup};
