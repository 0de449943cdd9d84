/*
 * Tests the player's army of minions. They cover how the spawn action picks which of the four
 * kinds returns and what it costs in spirit, and which groups count as minions. They also check
 * how saved counts are written and brought back at a level start, held to the owned capacity and
 * to the room in the group tracker and spawn queue. Gaining and taking one minion of a kind is
 * tested along with the stunned sprite shown for a caged minion. Table cases either build their
 * own Army_World or carry the fixture's world from row to row, flushing after each spawn call so
 * the queued units can be counted.
 */
#include "game/gameplay/minions.h"

#include "army_world.h"
#include "engine/scene2d/sprite_database.h"
#include "game/gameplay/unit_processor.h"
#include "game/sim/army_hooks.h"
#include "game/sim/spawn_queue.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

struct Army_Test : testing::Test, Army_World {
    // Each fixture test relies on the hero having a Component_Hero.
    void SetUp() override { ASSERT_NE(world.Get<Component_Hero>(hero), nullptr); }
};

// Among kinds with room, the one with the lowest alive-to-capacity fill comes back, with ties
// going to table order: peasant, knight, archer, rogue. For capacities {3,0,0,2} and alive
// {2,0,0,1}, peasants are at 2/3 and rogues at 1/2, so a rogue comes. Spirit goes from 25 to 15.
TEST(Army, TheSpawnActionBringsBackTheEmptiestKindFirst) {
    struct Case {
        const char* what;
        int32_t capacity[4];
        int32_t alive[4];
        int32_t expected;  // the kind that comes back
    };
    const Case cases[] = {
        {"half the peasants, no knight: the knight", {2, 1, 0, 0}, {1, 0, 0, 0}, KNIGHT},
        {"all empty: table order, the peasant", {1, 1, 1, 1}, {0, 0, 0, 0}, PEASANT},
        {"peasants and knights full: the archer", {1, 1, 1, 1}, {1, 1, 0, 0}, ARCHER},
        {"only rogues owned", {0, 0, 0, 3}, {0, 0, 0, 0}, ROGUE},
        {"equal part-fills keep the table order", {2, 0, 2, 0}, {1, 0, 1, 0}, PEASANT},
        {"the lower fill wins over the table order", {3, 0, 0, 2}, {2, 0, 0, 1}, ROGUE},
    };
    for (const Case& c : cases) {
        Army_World army;
        army.Set_Capacities(c.capacity[0], c.capacity[1], c.capacity[2], c.capacity[3]);
        for (int32_t kind = 0; kind < 4; ++kind) army.Add_Alive(kind, c.alive[kind]);
        army.stats.current_spirit = 25;
        const Minion_Counts before = army.Counts();
        Spawn_Minion(*army.world.sim, army.hero, army.stats);
        army.world.Flush();
        const Minion_Counts after = army.Counts();
        for (int32_t kind = 0; kind < 4; ++kind)
            EXPECT_EQ(after.kinds[kind] - before.kinds[kind], kind == c.expected ? 1 : 0) << c.what << ", kind " << kind;
        EXPECT_EQ(army.stats.current_spirit, 15) << c.what << ": one minion costs 10 spirit";
        EXPECT_EQ(army.stats.stat_minion_respawns, 1) << c.what;
        EXPECT_EQ(army.stats.gift_tracking_minion_respawns, 1) << c.what;
    }
}

// Nothing spawns and nothing is spent when spirit is under the cost of 10, when every owned kind
// is full, or when nothing is owned. A negative capacity counts as owning nothing.
TEST_F(Army_Test, NoSpiritNoRoomOrNoArmyMeansNothingIsSpent) {
    struct Case {
        const char* what;
        int32_t capacity[4];
        int32_t alive[4];
        int32_t spirit;
    };
    const Case cases[] = {
        {"spirit below the cost", {2, 0, 0, 0}, {0, 0, 0, 0}, 9},
        {"every kind full", {1, 1, 0, 0}, {1, 1, 0, 0}, 50},
        {"nothing owned at all", {0, 0, 0, 0}, {0, 0, 0, 0}, 50},
        {"a hand-edited negative capacity owns nothing", {-3, 0, 0, 0}, {0, 0, 0, 0}, 50},
    };
    for (const Case& c : cases) {
        Set_Capacities(c.capacity[0], c.capacity[1], c.capacity[2], c.capacity[3]);
        stats.current_spirit = c.spirit;
        // The rows share the fixture's world, so only the difference between the wanted and
        // current counts is added.
        for (int32_t kind = 0; kind < 4; ++kind) Add_Alive(kind, c.alive[kind] - Counts().kinds[kind]);
        const int32_t before = Count_Player_Minions(*world.sim, hero);
        Spawn_Minion(*world.sim, hero, stats);
        world.Flush();
        EXPECT_EQ(Count_Player_Minions(*world.sim, hero), before) << c.what;
        EXPECT_EQ(stats.current_spirit, c.spirit) << c.what;
        EXPECT_EQ(stats.stat_minion_respawns, 0) << c.what;
    }
}

// Only the four minion kinds count. The hero's own group and the two rage soldiers are left out,
// so the total is 3 knights plus 1 rogue, which is 4. Kind 7 lies outside the four kinds and
// counts 0.
TEST_F(Army_Test, CountsOnlyTheMinionGroupsOfTheArmy) {
    EXPECT_FALSE(Army_Has_Minions(*world.sim, hero)) << "the hero's own group is no minion";
    Add_Alive(KNIGHT, 3);
    Add_Alive(ROGUE, 1);
    // Rage soldiers join the same army but are none of the four kinds.
    Spawn_Hero_Followers(*world.sim, Group_Spawn_Config_Id::player_soldier_melee_rage, hero, 2, glm::vec2(10.0f), 0);
    world.Flush();
    const Minion_Counts counts = Counts();
    EXPECT_EQ(counts.kinds[KNIGHT], 3);
    EXPECT_EQ(counts.kinds[ROGUE], 1);
    EXPECT_EQ(Count_Army_Minions_Of_Kind(*world.sim, hero, KNIGHT), 3);
    EXPECT_EQ(Count_Army_Minions_Of_Kind(*world.sim, hero, 7), 0);
    EXPECT_EQ(Count_Player_Minions(*world.sim, hero), 4);
    EXPECT_TRUE(Army_Has_Minions(*world.sim, hero));
    // Any member answers for its army; a unit without one has none.
    const Unit_Group_Member* knight = nullptr;
    // Knights are found as groups with config player_soldier_melee.
    for (const Group_Tracker_Entry& entry : world.Get<Group_Tracker>(tracker)->groups)
        if (world.Get<Unit_Group>(entry.group)->config == int32_t(Group_Spawn_Config_Id::player_soldier_melee))
            knight = world.Get<Unit_Group_Member>(world.Get<Unit_Group>(entry.group)->members[0]);
    ASSERT_NE(knight, nullptr);
    // Asking through a knight's handle gives that knight's army total of 4. ENTITY_NONE has no
    // army and gives 0.
    EXPECT_EQ(Count_Player_Minions(*world.sim, world.Get<Unit_Group>(knight->group)->members[0]), 4);
    EXPECT_EQ(Count_Player_Minions(*world.sim, Entity_Handle(ENTITY_NONE)), 0);

    // Saving writes each kind's live count into the live_ fields.
    Game_Results_Persistent_Status saved;
    Save_Player_Army_Counts(*world.sim, hero, saved);
    EXPECT_EQ(saved.live_peasant, 0);
    EXPECT_EQ(saved.live_knight, 3);
    EXPECT_EQ(saved.live_archer, 0);
    EXPECT_EQ(saved.live_rogue, 1);
}

// A stored -1 brings the full capacity, 3 peasants. One knight comes back as saved. The 9 archers
// are held to the 4 owned, and the negative rogue capacity brings none. Since every request fits,
// nothing is logged.
TEST_F(Army_Test, TheLevelStartBringsBackTheSavedArmyHeldToWhatThePlayerOwns) {
    Set_Capacities(3, 2, 4, -2);
    Game_Results_Persistent_Status start;
    start.live_peasant = -1;  // none stored: the full capacity
    start.live_knight = 1;    // the survivor of the last level
    start.live_archer = 9;    // more than owned (an edited save): held to 4
    start.live_rogue = 5;     // a negative capacity owns none
    Log_Capture log;
    Spawn_Player_Army(*world.sim, hero, start, stats);
    world.Flush();
    const Minion_Counts counts = Counts();
    EXPECT_EQ(counts.kinds[PEASANT], 3);
    EXPECT_EQ(counts.kinds[KNIGHT], 1);
    EXPECT_EQ(counts.kinds[ARCHER], 4);
    EXPECT_EQ(counts.kinds[ROGUE], 0);
    EXPECT_EQ(log.Count("Spawn_Player_Army"), 0) << "everything owned fits";
}

TEST_F(Army_Test, AHugeSavedArmyIsHeldToWhatTheTrackerAndTheQueueHold) {
    // 63 groups are free beside the hero's own; two to a group that is 126
    // peasants, and the rest of the tracker stays full.
    Set_Capacities(100000, 100000, 0, 0);
    Game_Results_Persistent_Status start;
    start.live_peasant = 100000;
    start.live_knight = 100000;
    Log_Capture log;
    Spawn_Player_Army(*world.sim, hero, start, stats);
    // Two peasants to each of 63 free groups is 126 queued spawns. Knights get no group, and each
    // shortfall is logged once.
    EXPECT_EQ(world.sim->spawn_queue->Pending_Spawns(), 126);
    EXPECT_EQ(log.Count("100000 peasants do not fit the army; 126 come"), 1);
    EXPECT_EQ(log.Count("100000 knights do not fit the army; 0 come"), 1);

    // The spawn queue's room holds the rest back too.
    Spawn_World crowded(ARMY_TWEAKS);
    // Fills the queue to five short of its capacity. Set_Capacities writes the fixture's stats,
    // which are passed to the crowded world's call, and the army then fills exactly the five slots
    // left.
    for (int i = 0; i < SPAWN_QUEUE_REQUEST_CAPACITY - 5; ++i) crowded.Post(Make_Request(Entity_Type::et_corpse));
    Set_Capacities(0, 0, 0, 20);
    Game_Results_Persistent_Status none;
    Spawn_Player_Army(*crowded.sim, Entity_Handle(ENTITY_NONE), none, stats);
    EXPECT_EQ(crowded.sim->spawn_queue->Pending_Spawns(), SPAWN_QUEUE_REQUEST_CAPACITY);
}

TEST_F(Army_Test, AMinionGainedOrTakenChangesWhatThePlayerOwns) {
    Set_Capacities(0, 1, 0, 0);
    // Gaining an archer raises the owned archer count to 1 and adds one live archer.
    Add_Minion_Of_Kind(*world.sim, stats, hero, ARCHER, glm::vec3(11.0f, 12.0f, 0.0f));
    world.Flush();
    EXPECT_EQ(stats.minion_count_archer, 1);
    EXPECT_EQ(Counts().kinds[ARCHER], 1);

    Add_Alive(KNIGHT, 1);
    glm::vec3 where(-1.0f);
    // Taking a knight lowers the owned count to 0, reports the knight's position through where,
    // and flags the knight for removal instead of removing it at once.
    ASSERT_TRUE(Take_Minion_Of_Kind(*world.sim, stats, hero, KNIGHT, &where));
    EXPECT_EQ(stats.minion_count_knight, 0);
    EXPECT_NE(where, glm::vec3(-1.0f));
    Entity_Handle knight = ENTITY_NONE;
    for (const Group_Tracker_Entry& entry : world.Get<Group_Tracker>(tracker)->groups)
        if (world.Get<Unit_Group>(entry.group)->config == int32_t(Group_Spawn_Config_Id::player_soldier_melee))
            knight = world.Get<Unit_Group>(entry.group)->members[0];
    EXPECT_EQ(where, world.Get<Component_Position>(knight)->position);
    EXPECT_TRUE(world.Get<Component_Unit_Flags>(knight)->flags & UNIT_FLAG_REMOVE);

    // Without such a minion: nothing changes, and the log says so.
    Log_Capture log;
    // Taking a kind with none alive and taking kind 9 both return false with a "nothing taken"
    // log. Gaining kind -1 is logged as "nothing gained".
    EXPECT_FALSE(Take_Minion_Of_Kind(*world.sim, stats, hero, ROGUE, &where));
    EXPECT_FALSE(Take_Minion_Of_Kind(*world.sim, stats, hero, 9, &where));
    EXPECT_EQ(log.Count("nothing taken"), 2);
    EXPECT_EQ(stats.minion_count_rogue, 0);
    Add_Minion_Of_Kind(*world.sim, stats, hero, -1, where);
    EXPECT_EQ(log.Count("nothing gained"), 1);

    // A capacity never drops below 0.
    Minion_Kind_Remove_Capacity(stats, ROGUE);
    // Removing a rogue capacity when it is already 0 leaves it at 0.
    EXPECT_EQ(stats.minion_count_rogue, 0);
}

TEST_F(Army_Test, ACagedMinionShowsTheFirstFrameOfItsKindStandingStunned) {
    // Before the world has sprite frames, the lookup answers -1.
    EXPECT_EQ(Minion_Kind_Lookup(*world.sim, KNIGHT), -1) << "no sprites";
    world.Give_Animations_Frames(3);
    const Sprite_Animation* stunned = world.sim->sprites->Get_Animation(Sprite_Assets::list_id_soldier_archer_stun_right);
    // Once frames exist, a kind maps to the first frame of its stun_right animation. Kind 4 is
    // outside the four kinds and stays -1. The hook table's entry gives the same answer as the
    // direct call.
    EXPECT_EQ(Minion_Kind_Lookup(*world.sim, ARCHER), stunned->first);
    EXPECT_EQ(Minion_Kind_Lookup(*world.sim, 4), -1);
    EXPECT_EQ(GAMEPLAY_ARMY_OPERATIONS.minion_kind_lookup(*world.sim, ARCHER), stunned->first);
}

}  // namespace
