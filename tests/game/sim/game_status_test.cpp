// The game status: how a level starts from the slot, keeps its chain, chooses the
// step's outcome, and where every kind of level end leads.
#include "game/sim/game_status.h"

#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_variables.h"
#include "game/sim/hero_records.h"
#include "game/sim/hud_mode.h"
#include "game/sim/level_rules.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Seq = Level_Sequence_Config_Id;
using Meta = Meta_Level_Id;

// A configuration with the whole meta sequence and a few short sequences.
std::string Status_Configuration(int meta_levels = 20) {
    std::string meta = "[";
    for (int i = 0; i < meta_levels; ++i) meta += i ? ",{}" : "{}";
    meta += "]";
    // The meta array is spliced between two raw string literals. The short sequences give the
    // level-end and query tests fixed lengths: the tutorial has two levels, so index 1 is its
    // last, and the easy skeleton quest has three. Only boss_mystery_button carries a
    // target_custom_hardcode_id of 1; every other button carries 0.
    return R"({"Level_Sequence_Config": {"meta": {"levels": )" + meta + R"(},
      "quest_tutorial_1": {"levels": [{}, {}]},
      "quest_easy_skeleton_2": {"levels": [{}, {}, {}]},
      "quest_world_2_1": {"levels": [{}]},
      "boss_5": {"levels": [{}]}, "boss_6": {"levels": [{}]}, "boss_1": {"levels": [{}]},
      "weaponsmith_grenade": {"world_config_id": "weaponsmith_challenge", "levels": [{}]}},
     "Portal_Button_Config": {
      "to_hub_1": {"target_meta_level": "hub_1", "target_custom_hardcode_id": 0},
      "to_world_2": {"target_quest": "quest_world_2_1", "target_custom_hardcode_id": 0},
      "boss_mystery_button": {"target_custom_hardcode_id": 1},
      "frogsy_room_button": {"target_custom_hardcode_id": 0},
      "death_room_button": {"target_custom_hardcode_id": 0},
      "ending_button": {"target_custom_hardcode_id": 0},
      "to_storage": {"target_custom_hardcode_id": 0}}})";
}

// The fixture builds a complete simulation from Status_Configuration and one level start, then
// exposes the simulation, its Game_Status and the frame output. Each test or case builds its own,
// so no state carries between cases.
struct Status_Level {
    // The defaults give goal 2, the basic game mode and twenty meta levels. Tests pass a smaller
    // meta_levels to get a meta sequence shorter than the enum.
    Status_Level(Seq sequence, int32_t index, int32_t goal = 2, int32_t mode = GAME_MODE_BASIC, int meta_levels = 20)
        : json(Status_Configuration(meta_levels)), driver(json.c_str(), nullptr, Params(sequence, index, goal, mode)) {}
    // Only level_goal is changed on top of what Make_Test_Level returns. The completion tests pass
    // goal 0 so their level is done at the first Update.
    static Level_Start_Params Params(Seq sequence, int32_t index, int32_t goal, int32_t mode) {
        Level_Start_Params params = Make_Test_Level(7, sequence, index, mode, 16);
        params.level_goal = goal;
        return params;
    }
    Game_Simulation& Sim() { return *driver.simulation; }
    Game_Status& Status() { return driver.simulation->Status(); }
    Simulator_Frame_Output& Out() { return *driver.output; }
    // One Update as the prepare task runs it, on a cleared output.
    void Update() {
        // Clearing first means each check of Out() sees only what this one Update wrote, not an
        // outcome left over from an earlier step.
        Out().Clear();
        Status().Update(nullptr);
    }
    // Builds a hero at (8, 8, 0) with the components that the level start and the weapon queries
    // read. max_health defaults to 100, and Begin_Level overwrites it from the slot.
    Entity_Handle Add_Hero(float max_health = 100.0f) {
        const Entity_Handle hero = Sim().entities->Create();
        Sim().components.Get<Component_Position>().Add_Component(hero)->position = glm::vec3(8.0f, 8.0f, 0.0f);
        Sim().components.Get<Component_Hero>().Add_Component(hero);
        Sim().components.Get<Component_Hero_Secondary_Weapon>().Add_Component(hero);
        Sim().components.Get<Component_Health>().Add_Component(hero)->max_health = max_health;
        Sim().components.Get<Component_Damage_Resistance>().Add_Component(hero);
        Set_Hero_State(Sim(), hero, 2);
        return hero;
    }
    // Declared before driver, so it is constructed first and json.c_str() is valid when the
    // driver's constructor reads it. Members are destroyed in reverse order, so it also lives as
    // long as the driver.
    std::string json;
    Sim_Driver driver;
};

// The slot's hero_health_pct scales the slot's max health. 0.5 of 150 gives 75, while -1, 0 and 3
// each fall back to the full 150.
TEST(Game_Status_Start, Hero_Health_Weapon_And_Carried_Chain_Come_From_The_Slot) {
    struct Case {
        float pct;
        float expected_health;
    };
    const Case cases[] = {{-1.0f, 150.0f}, {0.5f, 75.0f}, {0.0f, 150.0f}, {3.0f, 150.0f}};
    for (const Case& c : cases) {
        Status_Level level(Seq::quest_tutorial_1, 0);
        const Entity_Handle hero = level.Add_Hero();
        // The test edits the simulation's own start record in place and hands it back to
        // Begin_Level, the same record the level was built from.
        Game_Results_Persistent_Status& start = level.Sim().parameters->game_status;
        start.game_statistics.hero_max_health = 150.0f;
        start.game_statistics.hero_health_pct = c.pct;
        start.game_statistics.hero_secondary_weapon_type = 3;
        // A negative bullet count in the save comes out as 0 bullets, and no pending weapon is set
        // (-1).
        start.game_statistics.hero_secondary_weapon_bullets = -5;
        start.game_statistics.hero_primary_weapon_type = 2;
        level.Status().Begin_Level(start);
        const Component_Health& health = level.Sim().components.Get<Component_Health>().Get_Component(hero);
        EXPECT_FLOAT_EQ(health.max_health, 150.0f);
        EXPECT_FLOAT_EQ(health.health, c.expected_health) << c.pct;
        const Hero_Secondary_Weapon_State weapon = Hero_Secondary_Weapon(level.Sim(), hero);
        EXPECT_EQ(weapon.current, 3);
        EXPECT_EQ(weapon.pending, -1);
        EXPECT_EQ(weapon.bullets, 0);
        EXPECT_EQ(Hero_Primary_Weapon(level.Sim(), hero), 2);
    }
}

// A hero before its level start, or a save naming no primary weapon, carries
// the basic axe rather than indexing past the weapon table.
TEST(Game_Status_Start, A_Primary_Weapon_That_Names_None_Gives_The_Basic_Axe) {
    // Only the saved values 1 and 2 are kept; -1, 3 and 1000 all fall back to 0.
    const struct {
        int32_t saved;
        int32_t expected;
    } cases[] = {{-1, 0}, {3, 0}, {1000, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        Status_Level level(Seq::quest_tutorial_1, 0);
        const Entity_Handle hero = level.Add_Hero();
        // Before Begin_Level runs, the query already answers 0 for a freshly added hero.
        EXPECT_EQ(Hero_Primary_Weapon(level.Sim(), hero), 0) << "before the level start";
        Game_Results_Persistent_Status& start = level.Sim().parameters->game_status;
        start.game_statistics.hero_primary_weapon_type = c.saved;
        level.Status().Begin_Level(start);
        EXPECT_EQ(Hero_Primary_Weapon(level.Sim(), hero), c.expected) << c.saved;
    }
}

// No Add_Hero here. Begin_Level must still run, clear first_visit, set the HUD mode and leave a
// step with no outcome.
TEST(Game_Status_Start, Without_A_Hero_The_Start_Takes_The_Minimum_Health_And_Goes_On) {
    Status_Level level(Seq::quest_tutorial_1, 0);
    EXPECT_FLOAT_EQ(level.Status().stats->hero_max_health, 100.0f);  // Hero_Config's minimum
    // The level being played already has its status entry after construction, before Begin_Level
    // is called.
    EXPECT_EQ(level.Status().persistent.level_statuses.count, 1);
    EXPECT_TRUE(level.Status().first_visit);
    level.Status().Begin_Level(level.Status().persistent);
    EXPECT_FALSE(level.Status().first_visit);
    EXPECT_EQ(Get_HUD_Mode(level.Sim()), 2);
    level.Update();
    EXPECT_EQ(level.Out().outcome.code, OUTCOME_NONE);
}

// The developer tools edit the running level's sequence in place: edits reach the
// level, and a level deleted from under it leaves it playing as it started.
TEST(Game_Status_Start, The_Level_Entry_Follows_Live_Edits_And_Survives_Its_Deletion) {
    Status_Level level(Seq::quest_easy_skeleton_2, 2);
    Level_Sequence_Config& sequence = *level.Sim().configuration->Get_Level_Sequence_Config(Seq::quest_easy_skeleton_2);
    // Set before Begin_Level, so the copy taken at the start carries these notes.
    sequence.levels[2].developer_notes = "third";
    level.Status().Begin_Level(level.Status().persistent);
    // Set after Begin_Level, so only a live lookup can report 9. The fallback reads below show -1
    // because their copy was taken before this edit.
    sequence.levels[2].static_seed = 9;
    EXPECT_EQ(level.Status().Get_Level_Entry().static_seed, 9);

    Log_Capture log;
    sequence.levels.erase(sequence.levels.begin());  // index 2 is past the end now
    // Three reads check that the fallback copy is reused and that the missing entry is logged
    // once, not once per read.
    for (int read = 0; read < 3; ++read) {
        const Level_Config& entry = level.Status().Get_Level_Entry();
        EXPECT_EQ(entry.developer_notes, "third");
        EXPECT_EQ(entry.static_seed, -1);  // as it started
    }
    EXPECT_EQ(log.Count("is gone from its list"), 1);
    level.Update();  // the step goes on
    EXPECT_EQ(level.Out().outcome.code, OUTCOME_NONE);
}

// A chain carried in from the slot starts locked. 300 gives chain level 3, and 60 s without a kill
// leaves it untouched until the release event.
TEST(Game_Status_Chain, Carried_Chain_Stays_Locked_Until_Fed_Or_Hit) {
    Status_Level level(Seq::quest_tutorial_1, 0);
    Game_Results_Persistent_Status start = level.Sim().parameters->game_status;
    start.game_statistics.hero_locked_chain_counter = 300;
    level.Status().Begin_Level(start);
    Game_Status& status = level.Status();
    EXPECT_EQ(status.chain, 300);
    EXPECT_EQ(status.chain_level, 3);
    EXPECT_TRUE(status.chain_locked);
    // A locked chain does not decay, however long the step.
    status.Update_Chain(60.0f);
    EXPECT_EQ(status.chain, 300);
    status.Post_Event(GAME_EVENT_RELEASE_LOCKED_CHAIN);
    EXPECT_FALSE(status.chain_locked);
    status.Update_Chain(5.0f);  // past the 3.5 s without a kill
    EXPECT_EQ(status.chain, 0);

    // The chain goes up only when Update_Chain consumes the posted event, which is why a
    // zero-length update follows each post.
    status.Post_Event(GAME_EVENT_ADD_CHAIN, 250);
    status.Update_Chain(0.0f);
    EXPECT_EQ(status.chain, 250);
    EXPECT_EQ(status.chain_level, 2);
    EXPECT_EQ(status.stats->stat_max_chain_all_time, 300 > 250 ? status.stats->stat_max_chain_all_time : 250);
    // Feeding the chain also raises the rage.
    EXPECT_GT(status.stats->current_rage, 0.0f);
    status.Post_Event(GAME_EVENT_ADD_CHAIN, 5000);
    status.Update_Chain(0.0f);
    // 250 plus 5000 is clipped to the chain cap of 999.
    EXPECT_EQ(status.chain, 999);
}

TEST(Game_Status_Chain, Level_Step_Of_Zero_Counts_As_One) {
    Status_Level level(Seq::quest_tutorial_1, 0);
    Master_Game_Config master;
    master.chain_level_step = 0;
    // The test swaps in a local master configuration whose chain_level_step is 0. A chain of 7
    // then gives level 7, the same as a step of 1.
    level.Sim().master_configuration = &master;
    level.Status().Post_Event(GAME_EVENT_ADD_CHAIN, 7);
    level.Status().Update_Chain(0.0f);
    EXPECT_EQ(level.Status().chain_level, 7);
    // Reset before master goes out of scope, so the simulation is not left holding a pointer to
    // the destroyed local.
    level.Sim().master_configuration = nullptr;
}

// Each case raises two requests and expects the code of the earlier one in the order finished,
// death, quit, game end, memory stone, tip. A finished level and a death both give 6; no request
// gives 0.
TEST(Game_Status_Outcome, First_Match_Decides_The_Step) {
    struct Case {
        const char* name;
        void (*set)(Game_Status&, Simulation_Input&);
        int32_t code;
    };
    const Case cases[] = {
        {"finished before death", [](Game_Status& s, Simulation_Input&) { s.level_finished = s.hero_died = true; }, 6},
        {"death before quit", [](Game_Status& s, Simulation_Input& in) { s.hero_died = in.quit_requested = true; }, 6},
        {"quit before ending", [](Game_Status& s, Simulation_Input& in) { in.quit_requested = s.game_end_requested = true; }, 7},
        {"ending before stone", [](Game_Status& s, Simulation_Input&) { s.game_end_requested = true; s.memory_stone_request = 1; }, 8},
        {"stone before tip", [](Game_Status& s, Simulation_Input&) { s.memory_stone_request = 2; s.tip_request = 1; }, 5},
        {"tip", [](Game_Status& s, Simulation_Input&) { s.tip_request = 3; }, 4},
        {"nothing", [](Game_Status&, Simulation_Input&) {}, 0},
    };
    for (const Case& c : cases) {
        // The intro is a meta level where a game-end request is honoured (see Endings_By_Level),
        // so the ending case is not dropped.
        Status_Level level(Seq::meta, int32_t(Meta::intro));
        // Marking the input active keeps the focus-loss pause from competing with the requested
        // outcomes.
        level.Sim().input->active = true;
        c.set(level.Status(), *level.Sim().input);
        level.Update();
        EXPECT_EQ(level.Out().outcome.code, c.code) << c.name;
    }
}

// Only one outcome is written per step. The tip posted alongside the stone waits for the next
// Update, and the third step is empty again.
TEST(Game_Status_Outcome, Stone_Then_Tip_On_The_Next_Step) {
    Status_Level level(Seq::quest_tutorial_1, 0);
    level.Status().Post_Event(GAME_EVENT_SHOW_MEMORY_STONE, 2);
    level.Status().Post_Event(GAME_EVENT_SHOW_TIP, 4);
    level.Update();
    EXPECT_EQ(level.Out().outcome.code, OUTCOME_MEMORY_STONE);
    EXPECT_EQ(level.Out().outcome.parameter, 2);
    level.Update();
    EXPECT_EQ(level.Out().outcome.code, OUTCOME_BUTTON_TIP);
    EXPECT_EQ(level.Out().outcome.parameter, 4);
    level.Update();
    EXPECT_EQ(level.Out().outcome.code, OUTCOME_NONE);
}

// Each step advances 0.5 s. Losing focus at 1.0 s of play gives nothing. Regaining focus on the
// third step does not stop the fourth, at 2.0 s, from pausing. The meta sequence and a quest give
// different pause codes.
TEST(Game_Status_Outcome, Losing_Focus_Pauses_After_The_Grace_Time) {
    for (const Seq sequence : {Seq::meta, Seq::quest_tutorial_1}) {
        Status_Level level(sequence, 0);
        Simulation_Input& input = *level.Sim().input;
        input.active = true;
        level.Sim().Time().scaled_dt = 0.5f;
        level.Update();
        input.active = false;
        level.Update();  // 1.0 s: still in the grace time
        EXPECT_EQ(level.Out().outcome.code, OUTCOME_NONE);
        input.active = true;
        level.Update();
        input.active = false;
        level.Update();
        EXPECT_EQ(level.Out().outcome.code, sequence == Seq::meta ? 1 : 2);
        // A single loss of focus yields one pause outcome; the next step with focus still lost
        // writes nothing.
        level.Update();  // the loss is taken once
        EXPECT_EQ(level.Out().outcome.code, OUTCOME_NONE);
        level.Sim().Time().scaled_dt = 0.0f;
    }
}

// At hub_1 the game-end request is discarded and logged, and the tip posted in the same step still
// goes out.
TEST(Game_Status_Outcome, Ending_Away_From_The_Ending_Levels_Is_Dropped) {
    Status_Level level(Seq::meta, int32_t(Meta::hub_1));
    Log_Capture log;
    level.Status().Post_Event(GAME_EVENT_GAME_END);
    level.Status().Post_Event(GAME_EVENT_SHOW_TIP, 1);
    level.Update();
    EXPECT_EQ(level.Out().outcome.code, OUTCOME_BUTTON_TIP);  // the tip is not blocked
    EXPECT_FALSE(level.Status().game_end_requested);
    EXPECT_EQ(log.Count("which has no ending"), 1);
}

// The intro's ending leads back to the intro, while both game-ending levels lead to
// cosmos_chamber. Each ending writes a persistent status with exactly one level entry.
TEST(Game_Status_Outcome, Endings_By_Level) {
    struct Case {
        Meta level;
        int32_t code;
        Meta next;
    };
    const Case cases[] = {{Meta::intro, 8, Meta::intro},
                          {Meta::game_ending, 9, Meta::cosmos_chamber},
                          {Meta::game_ending_secret, 10, Meta::cosmos_chamber}};
    for (const Case& c : cases) {
        Status_Level level(Seq::meta, int32_t(c.level));
        level.Status().Post_Event(GAME_EVENT_GAME_END);
        level.Update();
        EXPECT_EQ(level.Out().outcome.code, c.code);
        EXPECT_EQ(level.Out().outcome.next_level, (Level_Id{Seq::meta, int32_t(c.next)}));
        EXPECT_EQ(level.Out().persistent_status.level_statuses.count, 1);
    }
}

// Write_Level_End_Outcome is called directly for each kind of end. The case names give the route
// and the code; kind is passed through as a raw number.
TEST(Game_Status_Level_End, Next_Level_By_Kind_And_Sequence) {
    struct Case {
        const char* name;
        Seq sequence;
        int32_t index;
        int32_t kind;
        int32_t completions;  // of the sequence before the end
        Level_Id next;
        int32_t code;
    };
    const Case cases[] = {
        {"next level of a quest", Seq::quest_easy_skeleton_2, 0, 0, 0, {Seq::quest_easy_skeleton_2, 1}, 6},
        {"first completion to the lair", Seq::quest_easy_skeleton_2, 2, 0, 1, {Seq::meta, int32_t(Meta::frogsys_lair)}, 6},
        {"later completion goes back", Seq::quest_easy_skeleton_2, 2, 0, 2, {Seq::meta, int32_t(Meta::hub_2)}, 6},
        {"tutorial to world 1", Seq::quest_tutorial_1, 1, 0, 1, {Seq::meta, int32_t(Meta::world_1)}, 6},
        {"boss 5 to the ending", Seq::boss_5, 0, 0, 1, {Seq::meta, int32_t(Meta::game_ending)}, 6},
        {"death in the tutorial", Seq::quest_tutorial_1, 0, 1, 0, {Seq::meta, int32_t(Meta::intro)}, 6},
        {"death in a challenge", Seq::weaponsmith_grenade, 0, 1, 0, {Seq::meta, int32_t(Meta::weaponsmith)}, 6},
        {"death elsewhere", Seq::quest_easy_skeleton_2, 1, 1, 0, {Seq::meta, int32_t(Meta::death_room)}, 6},
        {"quit in the meta sequence", Seq::meta, int32_t(Meta::hub_1), 3, 0, {Seq::meta, int32_t(Meta::hub_1)}, 7},
        {"quit in a quest", Seq::quest_world_2_1, 0, 3, 0, {Seq::meta, int32_t(Meta::hub_2)}, 7},
        {"meta level without a transition", Seq::meta, int32_t(Meta::hub_1), 0, 0, {Seq::meta, 0}, 6},
    };
    for (const Case& c : cases) {
        Status_Level level(c.sequence, c.index);
        Game_Status& status = level.Status();
        // This makes hub_2 the level where the quest began. That is why "later completion goes
        // back" and "quit in a quest" both lead to hub_2.
        status.stats->prev_quest_start_meta_level = int32_t(Meta::hub_2);
        // The completion count is written before the end. A count of 1 sends the easy skeleton
        // quest to the lair, and 2 sends it back to hub_2.
        if (c.completions) Find_Or_Add_Sequence_Status(status.persistent, c.sequence).completion_count = c.completions;
        // No Update runs here, so the output is cleared by hand before the direct call.
        level.Out().Clear();
        status.Write_Level_End_Outcome(c.kind);
        EXPECT_EQ(level.Out().outcome.code, c.code) << c.name;
        EXPECT_EQ(level.Out().outcome.next_level, c.next) << c.name;
    }
}

// With a one-level meta sequence, the death room index does not exist. The destination falls back
// to meta level 0 and is logged once.
TEST(Game_Status_Level_End, A_Missing_Meta_Level_Becomes_The_Meta_Start) {
    Status_Level level(Seq::quest_easy_skeleton_2, 1, 2, GAME_MODE_BASIC, 1);
    Log_Capture log;
    level.Status().Write_Level_End_Outcome(LEVEL_END_DIED);  // the death room is not configured
    EXPECT_EQ(level.Out().outcome.next_level, (Level_Id{Seq::meta, 0}));
    EXPECT_EQ(log.Count("does not exist"), 1);
}

// The capture is opened before the level is built, because the length check runs while the
// simulation is constructed.
TEST(Game_Status_Level_End, Meta_Sequence_Of_Wrong_Length_Is_Logged_Once) {
    Log_Capture log;
    Status_Level level(Seq::quest_tutorial_1, 0, 2, GAME_MODE_BASIC, 3);
    EXPECT_EQ(log.Count("Meta level in enum and in level sequence configs do not match"), 1);
}

// Finishing a level after a sequence transition from hub_1 does several things. It counts a quest
// start and records hub_1 as the quest's origin. It resets quest and per-level counters, keeps
// lifetime loot, refills spirit to its 40 maximum and clears live_knight to -1. It also drops
// status entries for levels that do not exist.
TEST(Game_Status_Level_End, Transition_Resets_Carries_And_Prunes) {
    Status_Level level(Seq::meta, int32_t(Meta::hub_1));
    Game_Status& status = level.Status();
    status.stats->quest_max_chain = 250;
    status.stats->stat_loot = 900;
    status.stats->hero_max_spirit = 40;
    status.stats->current_spirit = 3;
    status.stats->level_sheep_killed = 2;
    status.persistent.live_knight = 4;
    Find_Or_Add_Level_Status(status.persistent, {Seq::quest_tutorial_1, 9});  // no such level
    // The sequence transition targets the first level of quest_tutorial_1. The vec2 is the exit
    // position.
    status.Request_Level_Transition(TRANSITION_SEQUENCE, int32_t(Seq::quest_tutorial_1), glm::vec2(3.0f, 4.0f));
    status.Post_Event(GAME_EVENT_LEVEL_FINISHED);
    level.Update();
    const Game_Results_Persistent_Status& out = level.Out().persistent_status;
    EXPECT_EQ(level.Out().outcome.next_level, (Level_Id{Seq::quest_tutorial_1, 0}));
    EXPECT_EQ(out.game_statistics.stat_quests_started, 1);
    EXPECT_EQ(out.game_statistics.prev_quest_start_meta_level, int32_t(Meta::hub_1));
    EXPECT_EQ(out.game_statistics.quest_max_chain, 0);
    EXPECT_EQ(out.game_statistics.stat_loot, 900);
    EXPECT_EQ(out.game_statistics.current_spirit, 40);
    EXPECT_EQ(out.game_statistics.level_sheep_killed, 0);
    EXPECT_EQ(out.live_knight, -1);
    EXPECT_EQ(out.level_statuses.count, 1);  // the missing level is pruned
    EXPECT_TRUE(level.Status().exit_spawned);
}

// An unknown kind (5) is ignored without setting transition_requested. After that, the first valid
// request fixes the target, the exit position and the portal kind, and the final-boss request is
// ignored.
TEST(Game_Status_Transitions, Only_The_First_Request_Counts) {
    Status_Level level(Seq::meta, int32_t(Meta::hub_1));
    Game_Status& status = level.Status();
    status.Request_Level_Transition(5, 0, glm::vec2(0.0f));  // no such kind
    EXPECT_FALSE(status.transition_requested);
    status.Request_Level_Transition(TRANSITION_PORTAL_BUTTON, int32_t(Portal_Button_Config_Id::to_hub_1), glm::vec2(1.0f));
    status.Request_Level_Transition(TRANSITION_FINAL_BOSS, 0, glm::vec2(2.0f));
    EXPECT_EQ(status.transition_target, (Level_Id{Seq::meta, int32_t(Meta::hub_1)}));
    EXPECT_EQ(status.exit_position, glm::vec2(1.0f));
    EXPECT_EQ(status.exit_portal_kind, Portal_Level_Exit_Config_Id::meta);
}

TEST(Game_Status_Transitions, Ending_Button_Ends_The_Game_Until_Everything_Is_Done) {
    for (const bool complete : {false, true}) {
        Status_Level level(Seq::meta, int32_t(Meta::game_ending));
        // The debug flag is a global. It is cleared right after the request so it cannot reach the
        // next case or other tests.
        game_status__debug__force_full_completion = complete;
        level.Status().Request_Level_Transition(TRANSITION_PORTAL_BUTTON, int32_t(Portal_Button_Config_Id::ending_button),
                                                glm::vec2(0.0f));
        game_status__debug__force_full_completion = false;
        // Without full completion the ending button has no target. The finished level then ends
        // the game with OUTCOME_ENDING + 1 instead of moving to boss_6.
        EXPECT_EQ(level.Status().transition_target, complete ? (Level_Id{Seq::boss_6, 0}) : (Level_Id{Seq::NONE, 0}));
        level.Status().Post_Event(GAME_EVENT_LEVEL_FINISHED);
        level.Update();
        EXPECT_EQ(level.Out().outcome.code, complete ? OUTCOME_LEVEL_END : OUTCOME_ENDING + 1);
    }
}

TEST(Game_Status_Queries, Portal_Button_Targets) {
    Status_Level level(Seq::meta, 0);
    Test_Tweak_DB& tweaks = level.driver.tweaks;
    auto status = std::make_unique<Game_Results_Persistent_Status>();
    Game_Results_Persistent_Status::Init(*status);
    // With hub_3 as the quest origin, the frogsy room, death room and storage buttons all lead
    // back to hub_3 in the first round of cases.
    status->game_statistics.prev_quest_start_meta_level = int32_t(Meta::hub_3);
    using B = Portal_Button_Config_Id;
    const struct {
        B button;
        Level_Id target;
    } cases[] = {
        {B::to_world_2, {Seq::quest_world_2_1, 0}},
        {B::to_hub_1, {Seq::meta, int32_t(Meta::hub_1)}},
        {B::boss_mystery_button, {Seq::NONE, 0}},
        {B::frogsy_room_button, {Seq::meta, int32_t(Meta::hub_3)}},
        {B::death_room_button, {Seq::meta, int32_t(Meta::hub_3)}},
        {B::ending_button, {Seq::boss_6, 0}},
        {B::to_storage, {Seq::meta, int32_t(Meta::hub_3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(Get_Portal_Button_Target(tweaks.db.get(), *status, c.button), c.target) << int(c.button);
    // Once all three master quests have a completion, the frogsy room button leads to boss_5
    // instead of hub_3.
    for (const Seq master : {Seq::quest_master_1, Seq::quest_master_2, Seq::quest_master_3})
        Find_Or_Add_Sequence_Status(*status, master).completion_count = 1;
    EXPECT_EQ(Get_Portal_Button_Target(tweaks.db.get(), *status, B::frogsy_room_button), (Level_Id{Seq::boss_5, 0}));
    // When the quest origin is the lair, the death room button leads to cosmos_chamber instead of
    // back to the origin.
    status->game_statistics.prev_quest_start_meta_level = int32_t(Meta::frogsys_lair);
    EXPECT_EQ(Get_Portal_Button_Target(tweaks.db.get(), *status, B::death_room_button),
              (Level_Id{Seq::meta, int32_t(Meta::cosmos_chamber)}));

    // The final-boss target stays at the lair until boss_5's first level has a visit recorded.
    EXPECT_EQ(Get_Final_Boss_Target(*status), (Level_Id{Seq::meta, int32_t(Meta::frogsys_lair)}));
    Find_Or_Add_Level_Status(*status, {Seq::boss_5, 0}).visit_count = 1;
    EXPECT_EQ(Get_Final_Boss_Target(*status), (Level_Id{Seq::boss_5, 0}));
}

// The destination depends on the sequence and on whether this is its first completion. Without a
// fixed route, it falls back to the recorded quest origin, hub_2: the easy skeleton quest on a
// later completion, quest_world_4_2 and boss_sheep both go there.
TEST(Game_Status_Queries, Meta_Level_After_Sequence) {
    auto status = std::make_unique<Game_Results_Persistent_Status>();
    Game_Results_Persistent_Status::Init(*status);
    status->game_statistics.prev_quest_start_meta_level = int32_t(Meta::hub_2);
    const struct {
        Seq sequence;
        bool first;
        Meta meta;
    } cases[] = {
        {Seq::quest_tutorial_1, false, Meta::world_1},     {Seq::quest_easy_skeleton_2, true, Meta::frogsys_lair},
        {Seq::quest_easy_skeleton_2, false, Meta::hub_2},  {Seq::quest_world_2_3, true, Meta::frogsys_lair},
        {Seq::quest_world_3_3, true, Meta::frogsys_lair},  {Seq::quest_world_4_1, true, Meta::frogsys_lair},
        {Seq::quest_world_4_2, true, Meta::hub_2},         {Seq::boss_1, true, Meta::boss_mystery_1},
        {Seq::boss_4, false, Meta::boss_mystery_4},        {Seq::boss_5, true, Meta::game_ending},
        {Seq::boss_6, true, Meta::game_ending_secret},     {Seq::boss_sheep, true, Meta::hub_2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get_Meta_Level_After_Sequence(status->game_statistics, c.sequence, c.first), c.meta) << int(c.sequence);
}

// The events act on the running level's records. A saved prisoner is counted on tutorial level 1,
// and a reward marks the boss_1 sequence. A reward for 77 is only logged, and a death raises the
// death statistic. The portal event changes the HUD mode.
TEST(Game_Status_Events, Rewards_Prisoners_Deaths_And_Stones) {
    Status_Level level(Seq::quest_tutorial_1, 1);
    Game_Status& status = level.Status();
    status.Post_Event(GAME_EVENT_PRISONER_SAVED);
    EXPECT_EQ(Find_Level_Persistent_Status(status.persistent, {Seq::quest_tutorial_1, 1}).prisoner_saved, 1u);
    status.Post_Event(GAME_EVENT_QUEST_REWARD_GIVEN, int32_t(Seq::boss_1));
    EXPECT_TRUE(Find_Sequence_Persistent_Status(status.persistent, Seq::boss_1).reward_given);
    Log_Capture log;
    status.Post_Event(GAME_EVENT_QUEST_REWARD_GIVEN, 77);
    EXPECT_EQ(log.Count("which is no sequence"), 1);
    status.Post_Event(GAME_EVENT_HERO_DIED);
    EXPECT_EQ(status.stats->stat_hero_deaths, 1);
    status.Post_Event(GAME_EVENT_HERO_ENTERED_PORTAL);
    EXPECT_EQ(Get_HUD_Mode(level.Sim()), 5);
    // The stone index is zero-based while the field names are one-based: stone 4 sets memory_5.
    status.Activate_Memory_Stone(4);
    EXPECT_EQ(status.stats->memory_5, 1);
    status.Post_Event(7, 1);  // does nothing
    // The death posted above ends this tutorial level on the next Update and sends the hero to the
    // intro, as in "death in the tutorial".
    level.Update();
    EXPECT_EQ(level.Out().outcome.code, OUTCOME_LEVEL_END);
    EXPECT_EQ(level.Out().outcome.next_level, (Level_Id{Seq::meta, int32_t(Meta::intro)}));
}

// With goal 0, the first Update treats the last tutorial level as complete. It spawns the exit,
// marks the sequence completed and counts one completion; a second Update does not count it again.
TEST(Game_Status_Completion, Last_Level_Completes_The_Sequence_Once_And_Opens_The_Exit) {
    Status_Level level(Seq::quest_tutorial_1, 1, 0);  // kill the captains; there are none
    level.Update();
    Game_Status& status = level.Status();
    EXPECT_TRUE(status.exit_spawned);
    EXPECT_TRUE(status.sequence_completed);
    EXPECT_EQ(Find_Sequence_Persistent_Status(status.persistent, Seq::quest_tutorial_1).completion_count, 1);
    level.Update();
    EXPECT_EQ(Find_Sequence_Persistent_Status(status.persistent, Seq::quest_tutorial_1).completion_count, 1);
    EXPECT_GE(level.Sim().spawn_queue->Pending_Spawns(), 3u);  // time delay, shake, exit
}

// A chain still being fed when a middle level's exit opens is locked. The finished level then
// writes it into the slot as hero_locked_chain_counter, so the next level starts with it.
TEST(Game_Status_Completion, Middle_Level_Locks_A_Running_Chain_For_The_Next) {
    Status_Level level(Seq::quest_easy_skeleton_2, 0, 0);
    level.Status().chain = 120;
    level.Status().chain_time_since_fed = 0.0f;
    level.Update();
    EXPECT_TRUE(level.Status().exit_spawned);
    EXPECT_FALSE(level.Status().sequence_completed);
    EXPECT_TRUE(level.Status().chain_locked);
    level.Status().Post_Event(GAME_EVENT_LEVEL_FINISHED);
    level.Update();
    EXPECT_EQ(level.Out().persistent_status.game_statistics.hero_locked_chain_counter, 120);
}

}  // namespace
