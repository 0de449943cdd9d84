/*
 * Tests unit groups, group targeting and army-level target choice inside a Fight_World configured
 * by a small tweak text. Group_Test creates a group entity with a position and a Unit_Group, adds
 * members through Unit_Group_Add_Member, then rebuilds the formation once. Tests then remove
 * members, follow targets or drive processors directly. Target_Test adds a
 * Formation_Target_Processor: hits recorded on members are gathered by Gather_Group_Attackers,
 * which each test calls before Assign_Group_Targets hands those attackers out as member targets.
 */
#include "game/gameplay/army_processors.h"
#include "game/gameplay/formation_processors.h"

#include "fight_world.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/unit_groups.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The melee group uses the grid position generator and the rogue group moves loosely, which the
// leader test contrasts. Archers of both sides get the ranged category, which the army choice test
// needs.
const char* const GROUP_TWEAKS = R"({
  "Group_Spawn_Config": {"player_soldier_melee": {"unit_type": "unit_soldier_melee", "pos_generator": "grid"},
                         "player_soldier_archer": {"unit_type": "unit_soldier_archer"},
                         "player_soldier_rogue": {"unit_type": "unit_soldier_rogue", "loose_movement": true}},
  "Unit_Config": {"unit_soldier_archer": {"gameplay_category": "ranged"},
                  "unit_skellington_archer": {"gameplay_category": "ranged"}}
})";

struct Group_Test : testing::Test {
    Fight_World world{GROUP_TWEAKS};

    // Members are placed 0.3 apart along x from `at`, each added with a zero offset. The single
    // rebuild after all members are in decides their slots and the leader flag. unit_config
    // defaults to the same 6 that Add_Unit uses.
    Entity_Handle Make_Group(Group_Spawn_Config_Id config, int32_t members, glm::vec2 at, int32_t owner = 1,
                             int32_t unit_config = 6) {
        const Entity_Handle group = world.sim->entities->Create();
        world.sim->components.Get<Component_Position>().Add_Component(group)->position = glm::vec3(at, 0.0f);
        world.sim->components.Get<Unit_Group>().Add_Component(group)->config = int32_t(config);
        for (int32_t i = 0; i < members; ++i) {
            const Entity_Handle unit = world.Add_Unit({at.x + 0.3f * float(i), at.y, 0.0f}, unit_config, owner);
            Unit_Group_Add_Member(*world.sim, group, glm::vec2(0.0f), unit);
        }
        Unit_Group_Rebuild_Formation(*world.sim, group);
        return group;
    }
    Unit_Group& Group(Entity_Handle group) { return world.sim->components.Get<Unit_Group>().Get_Component(group); }
    bool Leader(Entity_Handle unit) {
        return world.sim->components.Get<Unit_Group_Member>().Get_Component(unit).leader != 0;
    }
};

TEST_F(Group_Test, RemovingTheLeaderPassesTheFlagByTheGroupsRule) {
    // Tight group: the rebuild picks the grid's leader slot and clears the rest.
    const Entity_Handle tight = Make_Group(Group_Spawn_Config_Id::player_soldier_melee, 5, {5.0f, 5.0f});
    const Entity_Handle tight_leader = Group(tight).members[1];
    ASSERT_TRUE(Leader(tight_leader));
    Unit_Group_Remove_Member_And_Reform(*world.sim, tight_leader);
    // After the leader is removed, the remaining four members are checked, and exactly one must
    // carry the leader flag.
    int32_t leaders = 0;
    for (const Entity_Handle member : Group(tight).members) leaders += Leader(member) ? 1 : 0;
    EXPECT_EQ(leaders, 1);
    EXPECT_TRUE(Leader(Group(tight).members[1]));  // 4 members: 2 columns, leader slot 1

    // Loose group: the member now in slot 0 takes the flag and keeps it.
    const Entity_Handle loose = Make_Group(Group_Spawn_Config_Id::player_soldier_rogue, 3, {9.0f, 5.0f});
    const Entity_Handle first = Group(loose).members[0];
    // The flag is set by hand on the member at index 0, so the removal starts from a known loose
    // leader.
    world.sim->components.Get<Unit_Group_Member>().Get_Component(first).leader = 1;
    const Entity_Handle last = Group(loose).members[2];
    Unit_Group_Remove_Member_And_Reform(*world.sim, first);
    // Removing the first of three members puts the last one, not the middle one, at index 0. That
    // member takes both the flag and slot 0, so the gap is filled from the end.
    EXPECT_EQ(Group(loose).members[0], last);
    EXPECT_TRUE(Leader(last));
    EXPECT_EQ(world.sim->components.Get<Unit_Group_Member>().Get_Component(last).slot, 0);
}

// A tracker entity lists the one-member group, and the group points back at the tracker. Removing
// the only member empties the group. After world.Flush() both the group and the tracker, now
// listing nothing, must be gone.
TEST_F(Group_Test, AnEmptiedGroupLeavesItsTrackerAndTheEmptyTrackerGoes) {
    const Entity_Handle tracker = world.sim->entities->Create();
    world.sim->components.Get<Group_Tracker>().Add_Component(tracker);
    const Entity_Handle group = Make_Group(Group_Spawn_Config_Id::player_soldier_melee, 1, {5.0f, 5.0f});
    Group_Tracker_Entry entry;
    entry.group = group;
    world.sim->components.Get<Group_Tracker>().Get_Component(tracker).groups.Push(entry);
    Group(group).tracker = tracker;
    Unit_Group_Remove_Member_And_Reform(*world.sim, Group(group).members[0]);
    world.Flush();
    EXPECT_FALSE(world.Alive(group));
    EXPECT_FALSE(world.Alive(tracker));
}

TEST_F(Group_Test, AGroupWhoseTargetDiedWalksToItsFallbackOrStays) {
    const Entity_Handle group = Make_Group(Group_Spawn_Config_Id::player_soldier_melee, 2, {5.0f, 5.0f});
    // With no target and no fallback, the group keeps its position. Given a fallback point and
    // rotation, it is placed exactly there, as the equality checks require, rather than moved
    // partway.
    Group_Follow_Target(*world.sim, group, ENTITY_NONE);
    EXPECT_EQ(glm::vec2(world.sim->components.Get<Component_Position>().Get_Component(group).position),
              glm::vec2(5.0f, 5.0f));
    Group_Follow_Target(*world.sim, group, ENTITY_NONE, {8.0f, 6.0f}, 0.5f);
    const Component_Position& at = world.sim->components.Get<Component_Position>().Get_Component(group);
    EXPECT_EQ(glm::vec2(at.position), glm::vec2(8.0f, 6.0f));
    EXPECT_FLOAT_EQ(at.rotation, 0.5f);
}

struct Target_Test : Group_Test {
    Formation_Target_Processor processor{world.sim.get()};
    Entity_Handle Targeted_Group(int32_t members, int32_t max_per_target) {
        // Members use owner 0 and unit config 2. Units added with Add_Unit's default owner 1 are
        // therefore enemies, while a unit of owner 0 is on the group's side.
        const Entity_Handle group = Make_Group(Group_Spawn_Config_Id::player_soldier_melee, members, {5.0f, 5.0f}, 0, 2);
        Unit_Group_Targeting* targeting = world.sim->components.Get<Unit_Group_Targeting>().Add_Component(group);
        targeting->max_per_target = max_per_target;
        targeting->max_distance = 50.0f;
        // One target slot per member, all starting empty, so counting entries afterwards gives how
        // many members were assigned.
        for (uint32_t i = 0; i < Group(group).members.count; ++i) targeting->targets.Push(ENTITY_NONE);
        // Who hit the group is its first tier.
        targeting->tracked_attacker = group;
        world.sim->components.Get<Unit_Group_Attacker_Tracking>().Add_Component(group);
        return group;
    }
    Unit_Group_Targeting& Targeting(Entity_Handle group) {
        return world.sim->components.Get<Unit_Group_Targeting>().Get_Component(group);
    }
    // Records a hit on the member with only its source set; these are the hits
    // Gather_Group_Attackers collects.
    void Hit_By(Entity_Handle member, Entity_Handle attacker) {
        Frame_Hit hit;
        hit.source = attacker;
        world.sim->components.Get<Component_Frame_Hits>().Get_Component(member).hits.Push(hit);
    }
};

// Twelve members with at most 20 per target, so the per-target cap does not bind. The first
// assignment stops at 8 new targets, and a second call assigns the remaining 4, for 12.
TEST_F(Target_Test, AtMostEightNewTargetsAStep) {
    const Entity_Handle group = Targeted_Group(12, 20);
    const Entity_Handle enemy = world.Add_Unit({7.0f, 5.0f, 0.0f});
    Hit_By(Group(group).members[0], enemy);
    processor.Gather_Group_Attackers();
    processor.Assign_Group_Targets(group);
    int32_t assigned = 0;
    for (const Entity_Handle target : Targeting(group).targets) assigned += target == enemy ? 1 : 0;
    EXPECT_EQ(assigned, 8);
    processor.Assign_Group_Targets(group);
    assigned = 0;
    for (const Entity_Handle target : Targeting(group).targets) assigned += target == enemy ? 1 : 0;
    EXPECT_EQ(assigned, 12);
}

TEST_F(Target_Test, AFullEnemyPassesTheRestOnAndOwnSideNeverCounts) {
    // Three members with at most 2 per target. The enemy fills two slots, the third member has no
    // other hostile attacker to take and stays empty, and the owner-0 unit that also hit is never
    // chosen.
    const Entity_Handle group = Targeted_Group(3, 2);
    const Entity_Handle enemy = world.Add_Unit({7.0f, 5.0f, 0.0f});
    const Entity_Handle friendly = world.Add_Unit({7.0f, 6.0f, 0.0f}, 2, 0);
    for (const Entity_Handle member : Group(group).members) Hit_By(member, enemy);
    Hit_By(Group(group).members[0], friendly);
    processor.Gather_Group_Attackers();
    processor.Assign_Group_Targets(group);
    int32_t on_enemy = 0, none = 0;
    for (const Entity_Handle target : Targeting(group).targets) {
        on_enemy += target == enemy ? 1 : 0;
        none += target == ENTITY_NONE ? 1 : 0;
        EXPECT_NE(target, friendly);
    }
    EXPECT_EQ(on_enemy, 2);
    EXPECT_EQ(none, 1) << "nothing else to fall through to";
}

// A candidate scores its distance minus this preference, and the lowest score wins. The table is
// read as (own category, enemy category).
TEST(Army_Choice, PreferenceTableAndScores) {
    using C = Unit_Gameplay_Category;
    EXPECT_EQ(Category_Preference(C::ranged, C::melee), 2);
    EXPECT_EQ(Category_Preference(C::ranged, C::ranged), 0);
    EXPECT_EQ(Category_Preference(C::melee, C::hero), 4);
    EXPECT_EQ(Category_Preference(C::other, C::ranged), 2);
    // A ranged group: a melee enemy 3 away scores 3 - 2 = 1, a ranged one 2 away 2 - 0 = 2.
    EXPECT_LT(3.0f - float(Category_Preference(C::ranged, C::melee)), 2.0f - float(Category_Preference(C::ranged, C::ranged)));
}

// Own archer group (owner 0) at (10, 10), a melee enemy group 3 away at (13, 10), and a ranged
// enemy group 2 away at (10, 12). By the scoring above, melee scores 1 and ranged scores 2, so
// melee is chosen.
TEST_F(Group_Test, ARangedGroupGoesForTheNearMeleeEnemyAndSharesOutChasers) {
    Army_Coordinator_Processor coordinator{world.sim.get()};
    const Entity_Handle own = Make_Group(Group_Spawn_Config_Id::player_soldier_archer, 1, {10.0f, 10.0f}, 0, 4);
    const Entity_Handle melee = Make_Group(Group_Spawn_Config_Id::player_soldier_melee, 1, {13.0f, 10.0f}, 1, 6);
    const Entity_Handle ranged = Make_Group(Group_Spawn_Config_Id::player_soldier_archer, 1, {10.0f, 12.0f}, 1, 8);
    Formation_Points_Processor points{world.sim.get()};
    points.Process(nullptr);  // the centres
    // A local tracker, not an entity. Entry 0 is the own group, and Choose_Army_Target(tracker, 0)
    // chooses on that entry's behalf.
    Group_Tracker tracker;
    for (const Entity_Handle group : {own, melee, ranged}) {
        Group_Tracker_Entry entry;
        entry.group = group;
        tracker.groups.Push(entry);
    }
    tracker.groups[1].target = melee;  // both enemies are candidates through the entries
    tracker.groups[2].target = ranged;
    EXPECT_EQ(coordinator.Choose_Army_Target(tracker, 0), melee);
    // Two allies already after the melee group: +6, so the ranged one wins.
    tracker.groups[1].target = melee;
    tracker.groups[2].target = melee;
    Group_Tracker_Entry extra;
    extra.group = ranged;
    extra.target = ranged;  // keeps the ranged enemy a candidate
    tracker.groups.Push(extra);
    // With two other entries already on the melee group, its score becomes 1 + 6 = 7. The ranged
    // enemy still scores 2 and wins.
    EXPECT_EQ(coordinator.Choose_Army_Target(tracker, 0), ranged);
}

}  // namespace
