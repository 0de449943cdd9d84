// The level's goal and game-mode rules, tips, and the end-of-fight helpers.
#include "game/sim/level_rules.h"

#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/weaponsmith_weapon.h"
#include "game/tweaks/tweaks_simulation.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Seq = Level_Sequence_Config_Id;

struct Rules_Level {
    // Builds a full simulation for one test level through Sim_Driver. Each test picks the level
    // sequence, index, goal, game mode, size and whether the generated level has a script. The
    // defaults give goal 2 in basic mode at size 16 without a script.
    explicit Rules_Level(Seq sequence, int32_t index = 0, int32_t goal = 2, int32_t mode = GAME_MODE_BASIC,
                         int32_t size = 16, bool script = false)
        : driver("{}", nullptr, Params(sequence, index, goal, mode, size, script)) {}
    // The goal and the script flag are written into the start parameters before the driver starts
    // the level, so the goal rule created at start-up already sees them.
    static Level_Start_Params Params(Seq sequence, int32_t index, int32_t goal, int32_t mode, int32_t size, bool script) {
        Level_Start_Params params = Make_Test_Level(7, sequence, index, mode, size);
        params.level_goal = goal;
        params.generated_level->has_level_script = script;
        return params;
    }
    Game_Simulation& Sim() { return *driver.simulation; }
    Game_Status& Status() { return driver.simulation->Status(); }
    // Gives a fresh entity the components the rules and helpers look up on a hero: a position at
    // (8, 8), the hero marker, a secondary weapon slot and damage resistance. The tip test uses
    // state 1 for a hero still entering the level, when tips wait, and the default 2 for a hero
    // that can be shown them.
    Entity_Handle Add_Hero(int32_t state = 2) {
        const Entity_Handle hero = Sim().entities->Create();
        Sim().components.Get<Component_Position>().Add_Component(hero)->position = glm::vec3(8.0f, 8.0f, 0.0f);
        Sim().components.Get<Component_Hero>().Add_Component(hero);
        Sim().components.Get<Component_Hero_Secondary_Weapon>().Add_Component(hero);
        Sim().components.Get<Component_Damage_Resistance>().Add_Component(hero);
        Set_Hero_State(Sim(), hero, state);
        // The level's own queries (cells around the hero) follow this hero.
        if (Sim().level_manager) Sim().level_manager->hero = hero;
        return hero;
    }
    // Owner 1 is what Kill_All_Enemies treats as an enemy; the helper test switches one captain to
    // owner 0 to show that it is spared. Passing health 0 gives a captain that Count_Live_Captains
    // already counts as dead.
    Entity_Handle Add_Captain(glm::vec2 at, float health = 10.0f) {
        const Entity_Handle captain = Sim().entities->Create();
        Sim().components.Get<Component_Position>().Add_Component(captain)->position = glm::vec3(at, 0.0f);
        Sim().components.Get<Component_Captain_Marker>().Add_Component(captain);
        Sim().components.Get<Component_Health>().Add_Component(captain)->health = health;
        Sim().components.Get<Component_Owner>().Add_Component(captain)->owner = 1;
        return captain;
    }
    Sim_Driver driver;
};

// Goal 3 lies outside the known goals. Construction logs one warning and leaves a rule that never
// completes. The exit starts at 5 so that the test can see Get_Exit_Position overwrite it with the
// origin.
TEST(Level_Goal_Rules, Goal_Out_Of_Range_Has_No_Goal) {
    Log_Capture log;
    Rules_Level level(Seq::quest_tutorial_1, 0, 3);
    EXPECT_EQ(log.Count("is none of kill_captains"), 1);
    EXPECT_FALSE(level.Status().goal_rule->Is_Complete());
    glm::vec2 exit(5.0f);
    level.Status().goal_rule->Get_Exit_Position(exit);
    EXPECT_EQ(exit, glm::vec2(0.0f));
}

TEST(Level_Goal_Rules, Captains_Goal_Completes_With_The_Last_Captain_And_Clamps_Its_Exit) {
    Rules_Level level(Seq::quest_tutorial_1, 0, 0, GAME_MODE_BASIC, 32);
    Level_Goal_Rule& goal = *level.Status().goal_rule;
    const Entity_Handle a = level.Add_Captain({1.0f, 30.0f});
    const Entity_Handle b = level.Add_Captain({20.0f, 20.0f}, 0.0f);  // already dead
    // Captain b has health 0, so only a counts; with no output array the 8 is only a limit.
    EXPECT_EQ(Count_Live_Captains(level.Sim(), 8), 1);
    Entity_Handle live[2] = {};
    // With room for 2 handles, the one live captain is also written out.
    EXPECT_EQ(Count_Live_Captains(level.Sim(), 2, live), 1);
    EXPECT_EQ(live[0], a);
    EXPECT_FALSE(goal.Is_Complete());
    // This update runs while a is still alive, before its health is set to 0 below.
    goal.Update(level.Status(), 0.1f);
    level.Sim().components.Get<Component_Health>().Get_Component(a).health = 0.0f;
    EXPECT_TRUE(goal.Is_Complete());
    glm::vec2 exit;
    // The exit follows the last captain, a, which stood at (1, 30) on a size-32 level. Its x is
    // raised to the 4-cell margin and its y is lowered to 32 - 0.01 - 4 = 27.99.
    goal.Get_Exit_Position(exit);
    EXPECT_FLOAT_EQ(exit.x, 4.0f);  // held inside the margin
    EXPECT_FLOAT_EQ(exit.y, 32.0f - 0.01f - 4.0f);
    (void)b;
}

TEST(Level_Goal_Rules, Narrow_Level_Opens_Its_Exit_At_The_Centre) {
    // At size 6 the margins overlap, since 4 is larger than 6 - 0.01 - 4 = 1.99, so the exit is
    // put at the centre, (3, 3), instead.
    Rules_Level level(Seq::quest_tutorial_1, 0, 0, GAME_MODE_BASIC, 6);
    glm::vec2 exit;
    level.Status().goal_rule->Get_Exit_Position(exit);
    EXPECT_EQ(exit, glm::vec2(3.0f, 3.0f));
}

TEST(Level_Goal_Rules, Highlight_Shows_About_Once_A_Second_At_The_Last_Captain) {
    // Fifty updates of 0.1 s make 5 s. The test allows 4 or 5 new pending spawns over that span,
    // one highlight for roughly each second at the live captain.
    Rules_Level level(Seq::quest_tutorial_1, 0, 0);
    level.Add_Captain({5.0f, 5.0f});
    Level_Goal_Rule& goal = *level.Status().goal_rule;
    const uint32_t before = level.Sim().spawn_queue->Pending_Spawns();
    for (int i = 0; i < 50; ++i) goal.Update(level.Status(), 0.1f);  // 5 s
    const uint32_t shown = level.Sim().spawn_queue->Pending_Spawns() - before;
    EXPECT_GE(shown, 4u);
    EXPECT_LE(shown, 5u);
}

// Goal 1 waits on the level script. With no script, the rule logs once and counts as complete from
// the start. With a script, it stays open, and its exit is (8, 8) on the size-16 level.
TEST(Level_Goal_Rules, Script_Goal_Without_A_Script_Counts_As_Done) {
    {
        Log_Capture log;
        Rules_Level level(Seq::quest_tutorial_1, 0, 1, GAME_MODE_BASIC, 16, false);
        EXPECT_TRUE(level.Status().goal_rule->Is_Complete());
        EXPECT_EQ(log.Count("has none; it counts as done"), 1);
    }
    Rules_Level level(Seq::quest_tutorial_1, 0, 1, GAME_MODE_BASIC, 16, true);
    EXPECT_FALSE(level.Status().goal_rule->Is_Complete());  // the script runs
    glm::vec2 exit;
    level.Status().goal_rule->Get_Exit_Position(exit);
    EXPECT_EQ(exit, glm::vec2(8.0f, 8.0f));
}

// Each row builds a level and checks only whether a game-mode rule was created. The weaponsmith
// challenge, several quest and boss sequences, and meta levels 0 and 7 get one.
// quest_easy_skeleton_1 and meta level 5 do not.
TEST(Game_Mode_Rules, Rule_By_Mode_Sequence_And_Meta_Level) {
    const struct {
        Seq sequence;
        int32_t index;
        int32_t mode;
        bool has_rule;
    } cases[] = {
        {Seq::weaponsmith_mines, 0, GAME_MODE_WEAPONSMITH_CHALLENGE, true},
        {Seq::quest_easy_skeleton_2, 0, GAME_MODE_BASIC, true},
        {Seq::quest_easy_skeleton_5, 0, GAME_MODE_BASIC, true},
        {Seq::quest_world_2_1, 0, GAME_MODE_BASIC, true},
        {Seq::boss_1, 0, GAME_MODE_BASIC, true},
        {Seq::meta, 0, GAME_MODE_BASIC, true},
        {Seq::meta, 7, GAME_MODE_BASIC, true},
        {Seq::quest_easy_skeleton_1, 0, GAME_MODE_BASIC, false},
        {Seq::meta, 5, GAME_MODE_BASIC, false},
    };
    for (const auto& c : cases) {
        Rules_Level level(c.sequence, c.index, 2, c.mode);
        // The streamed sequence and index name the failing row.
        EXPECT_EQ(level.Status().mode_rule != nullptr, c.has_rule) << int(c.sequence) << ":" << c.index;
    }
}

// Tips come one per request and only to a hero in state 2. Traced: after 26 s both the dash and
// the rage tip are due, but state 1 holds them back. At state 2 the dash tip (1) comes first. The
// test clears tip_request by hand, and rage (4) then needs 20 s after the dash tip: 19 s is too
// early, and 20.5 s is enough.
TEST(Game_Mode_Rules, Tips_Come_One_At_A_Time_In_Order) {
    Rules_Level level(Seq::quest_easy_skeleton_2);
    const Entity_Handle hero = level.Add_Hero(1);  // entering the level
    Game_Statistics& s = *level.Status().stats;
    s.current_rage = 1.0f;  // rage is due too
    Game_Mode_Rule& tips = *level.Status().mode_rule;
    tips.Update(26.0f);  // dash and rage both due, the hero busy
    EXPECT_EQ(level.Status().tip_request, -1);
    Set_Hero_State(level.Sim(), hero, 2);
    tips.Update(0.1f);
    EXPECT_EQ(level.Status().tip_request, 1);
    EXPECT_TRUE(s.tutorial_shown_dash);
    level.Status().tip_request = -1;
    tips.Update(19.0f);  // rage waits for 20 s after the dash tip
    EXPECT_EQ(level.Status().tip_request, -1);
    tips.Update(1.5f);
    EXPECT_EQ(level.Status().tip_request, 4);
    EXPECT_TRUE(s.tutorial_shown_rage);
}

// Only tip numbers 0 to 4 exist. 5 and -1 are each refused with a log line and have no shown flag.
// Tip 0 is shown once, and after that its set flag refuses it.
TEST(Game_Mode_Rules, Tip_Numbers_Outside_The_Five_Are_Refused) {
    Rules_Level level(Seq::quest_tutorial_1);
    level.Add_Hero();
    Log_Capture log;
    EXPECT_FALSE(Show_Tip(level.Sim(), 5));
    EXPECT_FALSE(Show_Tip(level.Sim(), -1));
    EXPECT_EQ(log.Count("is no tip"), 2);
    EXPECT_EQ(Get_Tip_Shown_Flag(*level.Status().stats, 5), nullptr);
    EXPECT_TRUE(Show_Tip(level.Sim(), 0));
    EXPECT_FALSE(Show_Tip(level.Sim(), 0));  // once per slot
}

// Meta level 0 runs the intro rule. After 599 s no end is asked; after 601 s it is, so the
// ten-minute limit lies between.
TEST(Game_Mode_Rules, Intro_Ends_The_Game_After_Ten_Minutes) {
    Rules_Level level(Seq::meta, 0);
    Game_Mode_Rule& intro = *level.Status().mode_rule;
    intro.Update(599.0f);
    EXPECT_FALSE(level.Status().game_end_requested);
    intro.Update(2.0f);
    EXPECT_TRUE(level.Status().game_end_requested);
}

// The hub at meta level 7 asks for the sheep boss once the sheep-kill statistic reaches 40. At 39
// nothing happens; at 40 a transition to boss_sheep level 0 is requested.
TEST(Game_Mode_Rules, Sheep_Hunt_Opens_The_Sheep_Boss) {
    Rules_Level level(Seq::meta, 7);
    Game_Statistics& s = *level.Status().stats;
    s.level_sheep_killed = 4;
    s.stat_sheep_killed = 39;
    level.Status().mode_rule->Update(0.1f);
    EXPECT_FALSE(level.Status().transition_requested);
    s.stat_sheep_killed = 40;
    level.Status().mode_rule->Update(0.1f);
    EXPECT_TRUE(level.Status().transition_requested);
    EXPECT_EQ(level.Status().transition_target, (Level_Id{Seq::boss_sheep, 0}));
}

// The hub's flocks are there for the hunt: once the great sheep is beaten, the
// hub starts without them; the other groups stay.
TEST(Game_Mode_Rules, Sheep_Hunt_Sends_The_Flocks_Away_Once_The_Sheep_Boss_Is_Beaten) {
    // Runs once with the sheep boss unbeaten and once with it beaten, on a fresh level each time.
    for (const bool beaten : {false, true}) {
        Rules_Level level(Seq::meta, 7);
        Game_Simulation& sim = level.Sim();
        // Makes a leader entity carrying Unit_Group with the given config and three member
        // entities. It returns all four handles so that the test can check each one for removal.
        auto add_group = [&](Group_Spawn_Config_Id config) {
            std::vector<Entity_Handle> all = {sim.entities->Create()};
            Unit_Group* group = sim.components.Get<Unit_Group>().Add_Component(all[0]);
            group->config = int32_t(config);
            for (int i = 0; i < 3; ++i) {
                all.push_back(sim.entities->Create());
                group->members.Push(all.back());
            }
            return all;
        };
        const std::vector<Entity_Handle> flock = add_group(Group_Spawn_Config_Id::environment_sheep_flock);
        const std::vector<Entity_Handle> others = add_group(Group_Spawn_Config_Id::hero_bear);
        // A completion count of 1 for boss_sheep marks the sheep boss as beaten in the persistent
        // status.
        if (beaten) Find_Or_Add_Sequence_Status(level.Status().persistent, Seq::boss_sheep).completion_count = 1;
        // The rule is rebuilt after the groups and the completion count are in place; one driver
        // step then lets it act on them.
        level.Status().mode_rule = Create_Game_Mode_Rule(sim);
        level.driver.Step();
        // Flock entities, leader included, survive only when the boss is unbeaten; the bear group
        // survives either way.
        for (const Entity_Handle sheep : flock) EXPECT_EQ(sim.entities->Is_Valid(sheep), !beaten) << "beaten " << beaten;
        for (const Entity_Handle other : others) EXPECT_TRUE(sim.entities->Is_Valid(other)) << "beaten " << beaten;
    }
}

// The weaponsmith challenge drops the sequence's weapon while the hero has none. Traced: the first
// drop comes at once, and while the hero holds weapon 3 the timer stays at 0. Once the hero is
// unarmed again, 0.5 s gives nothing and 1.1 s gives the second drop, so the drop interval lies
// between those times.
TEST(Game_Mode_Rules, Weaponsmith_Drops_A_Weapon_When_The_Hero_Has_None) {
    Rules_Level level(Seq::weaponsmith_grenade, 0, 2, GAME_MODE_WEAPONSMITH_CHALLENGE, 32);
    const Entity_Handle hero = level.Add_Hero();
    level.Sim().components.Get<Component_Position>().Get_Component(hero).position = glm::vec3(16.0f, 16.0f, 0.0f);
    Game_Mode_Rule& drops = *level.Status().mode_rule;
    Spawn_Queue& queue = *level.Sim().spawn_queue;
    const uint32_t before = queue.Pending_Spawns();
    // A drop posts the pick-up and its four appearance effects.
    constexpr uint32_t DROP = 5;
    drops.Update(1.5f);  // the first drop is due at once
    EXPECT_EQ(queue.Pending_Spawns(), before + DROP);
    Hero_Secondary_Weapon_State weapon;
    weapon.current = 3;
    Set_Hero_Secondary_Weapon(level.Sim(), hero, weapon);
    drops.Update(5.0f);  // holding a weapon: no drop, the timer stays at 0
    EXPECT_EQ(queue.Pending_Spawns(), before + DROP);
    Set_Hero_Secondary_Weapon(level.Sim(), hero, Hero_Secondary_Weapon_State());
    drops.Update(0.5f);
    EXPECT_EQ(queue.Pending_Spawns(), before + DROP);
    drops.Update(0.6f);
    EXPECT_EQ(queue.Pending_Spawns(), before + 2 * DROP);

    // The sequence-to-weapon map gives NONE for a sequence that is not a weaponsmith level, as
    // meta shows.
    EXPECT_EQ(Weaponsmith_Sequence_To_Weapon(Seq::weaponsmith_grenade), Hero_Secondary_Weapon_Config_Id::grenade);
    EXPECT_EQ(Weaponsmith_Sequence_To_Weapon(Seq::weaponsmith_sheepinator), Hero_Secondary_Weapon_Config_Id::sheepinator);
    EXPECT_EQ(Weaponsmith_Sequence_To_Weapon(Seq::meta), Hero_Secondary_Weapon_Config_Id::NONE);
    Spawn_Weapon_Pickup(level.Sim(), glm::vec2(1.0f), Hero_Secondary_Weapon_Config_Id::NONE);
    EXPECT_EQ(queue.Pending_Spawns(), before + 2 * DROP);  // nothing to drop
}

// Protect_Hero only ever raises the hero's damage-resistance countdown: asking for 1 s after 2 s
// leaves 2 s. Kill_All_Enemies zeroes the owner-1 captain's health, leaves the owner-0 captain at
// 40 and gives the hero a 9999 s countdown.
TEST(Level_Rules_Helpers, Kill_All_Enemies_And_Protect_Hero) {
    Rules_Level level(Seq::quest_tutorial_1);
    const Entity_Handle hero = level.Add_Hero();
    const Entity_Handle enemy = level.Add_Captain({3.0f, 3.0f}, 40.0f);
    const Entity_Handle friendly = level.Add_Captain({4.0f, 4.0f}, 40.0f);
    level.Sim().components.Get<Component_Owner>().Get_Component(friendly).owner = 0;
    Protect_Hero(level.Sim(), 2.0f);
    EXPECT_FLOAT_EQ(level.Sim().components.Get<Component_Damage_Resistance>().Get_Component(hero).countdown, 2.0f);
    Protect_Hero(level.Sim(), 1.0f);
    EXPECT_FLOAT_EQ(level.Sim().components.Get<Component_Damage_Resistance>().Get_Component(hero).countdown, 2.0f);
    Kill_All_Enemies(level.Sim());
    EXPECT_EQ(level.Sim().components.Get<Component_Health>().Get_Component(enemy).health, 0.0f);
    EXPECT_EQ(level.Sim().components.Get<Component_Health>().Get_Component(friendly).health, 40.0f);
    EXPECT_FLOAT_EQ(level.Sim().components.Get<Component_Damage_Resistance>().Get_Component(hero).countdown, 9999.0f);
}

}  // namespace
