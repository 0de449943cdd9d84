// What the menus, portals and achievements ask of a save slot's progress.
#include "game/sim/progress_queries.h"

#include "game/tweaks/tweaks_simulation.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Seq = Level_Sequence_Config_Id;
using Button = Portal_Button_Config_Id;

// Every test starts from a status passed through Init, so each one sees the same fresh slot.
std::unique_ptr<Game_Results_Persistent_Status> Fresh_Status() {
    auto status = std::make_unique<Game_Results_Persistent_Status>();
    Game_Results_Persistent_Status::Init(*status);
    return status;
}

// Find_Or_Add_Sequence_Status creates the entry on first use. Each call adds one completion and
// overwrites reward_given, so the latest call decides that flag.
void Complete(Game_Results_Persistent_Status& status, Seq sequence, bool reward = true) {
    Level_Sequence_Persistent_Status& entry = Find_Or_Add_Sequence_Status(status, sequence);
    entry.completion_count += 1;
    entry.reward_given = reward;
}

// Two quest worlds with one prisoner level each (one of them debug-only, which
// does not count), world_1 holding both quests.
const char* const SMALL_CONFIGURATION = R"({
  "Shop_Config": {"shop_looto_boxo": {"item_costs": [100, 200]}},
  "Level_Sequence_Config": {
    "quest_tutorial_1": {"world_config_id": "world_1", "levels": [{"prisoner_id": "knight"}, {}]},
    "quest_easy_skeleton_1": {"world_config_id": "world_1", "levels": [{"prisoner_id": "rogue"}, {"prisoner_id": "peasant", "is_debug_only": true}]}
  }
})";

TEST(Progress_Queries, Fresh_Slot_Unlocks) {
    auto status = Fresh_Status();
    for (int32_t s = 0; s < LEVEL_SEQUENCE_COUNT; ++s) {
        // A fresh slot opens exactly sequences 0, 1, 21 to 23, and 28 upward; every other sequence
        // stays locked, and none counts as completed.
        const bool expected = s == 0 || s == 1 || (s >= 21 && s <= 23) || s >= 28;
        EXPECT_EQ(Is_Sequence_Unlocked(*status, Seq(s)), expected) << "sequence " << s;
        EXPECT_FALSE(Is_Sequence_Completed(*status, Seq(s)));
    }
    // With no boss open the query gives NONE, and Has_Unlocked_Boss_Sequence agrees.
    EXPECT_EQ(Get_Unlocked_Boss_Sequence(*status), Seq::NONE);
    EXPECT_FALSE(Has_Unlocked_Boss_Sequence(*status));
}

TEST(Progress_Queries, Quests_Open_With_Reward_And_Bosses_In_Order) {
    auto status = Fresh_Status();
    Complete(*status, Seq::quest_easy_skeleton_5, false);
    // Completing quest_easy_skeleton_5 is not enough: boss_1 opens only once that quest's reward
    // has been given.
    EXPECT_FALSE(Is_Sequence_Unlocked(*status, Seq::boss_1));
    Find_Or_Add_Sequence_Status(*status, Seq::quest_easy_skeleton_5).reward_given = true;
    EXPECT_TRUE(Is_Sequence_Unlocked(*status, Seq::boss_1));
    EXPECT_EQ(Get_Unlocked_Boss_Sequence(*status), Seq::boss_1);
    EXPECT_FALSE(Is_Sequence_Unlocked(*status, Seq::quest_world_2_1));
    Complete(*status, Seq::boss_1);
    EXPECT_TRUE(Is_Sequence_Unlocked(*status, Seq::quest_world_2_1));
    // A boss that has been completed no longer counts as the unlocked one.
    EXPECT_EQ(Get_Unlocked_Boss_Sequence(*status), Seq::NONE);
    Complete(*status, Seq::quest_world_3_5);
    // Completing quest_world_3_5 makes boss_3 the open boss, even though boss_2 was never
    // completed here.
    EXPECT_EQ(Get_Unlocked_Boss_Sequence(*status), Seq::boss_3);
    // The second quest of world 2 stays locked even though the first is open.
    EXPECT_TRUE(Is_Sequence_Unlocked(*status, Seq::quest_world_2_2) == false);

    Log_Capture log;
    EXPECT_FALSE(Is_Sequence_Unlocked(*status, Seq(43)));
    EXPECT_FALSE(Is_Sequence_Unlocked(*status, Seq::NONE));
    // Seq(43) and NONE each log once and are treated as locked.
    EXPECT_EQ(log.Count("is no level sequence"), 2);
}

TEST(Progress_Queries, Unlock_Condition_Of_Every_Button) {
    struct Case {
        Button button;
        void (*open)(Game_Results_Persistent_Status&);
    };
    const Case cases[] = {
        {Button::intro_exit_button, [](auto& s) { s.game_statistics.dialogue_group_meta_god_intro_shown = true; }},
        {Button::to_hub_1, [](auto& s) { s.game_statistics.dialogue_group_shady_bird_world_1_unlock_hub_shown = true; }},
        {Button::to_hub_3, [](auto& s) { Complete(s, Seq::boss_2); }},
        {Button::to_world_3, [](auto& s) { Complete(s, Seq::boss_2); }},
        {Button::to_world_2, [](auto& s) { Complete(s, Seq::boss_1); }},
        {Button::to_world_4, [](auto& s) { Complete(s, Seq::boss_3); }},
        {Button::to_storage, [](auto& s) { s.game_statistics.dialogue_group_frogsy_unlock_storage_room_shown = true; }},
        {Button::to_weaponsmith, [](auto& s) { s.game_statistics.dialogue_group_shady_bird_weaponsmith_unlock_shown = true; }},
        {Button::to_cosmos_chamber, [](auto& s) { s.game_statistics.dialogue_group_meta_god_boss_1_completed_shown = true; }},
        {Button::cosmos_chamber_button, [](auto& s) { s.game_statistics.dialogue_group_meta_god_boss_1_completed_shown = true; }},
        {Button::frogsy_room_button, [](auto& s) { s.game_statistics.frogsy_button_available = true; }},
        {Button::death_room_button, [](auto& s) { s.game_statistics.taxman_button_available = true; }},
    };
    // Each case gets a fresh status, so one button's condition cannot open another button.
    for (const Case& c : cases) {
        auto status = Fresh_Status();
        EXPECT_FALSE(Check_Unlock_Condition(*status, c.button)) << int(c.button);
        c.open(*status);
        EXPECT_TRUE(Check_Unlock_Condition(*status, c.button)) << int(c.button);
    }
    // The frog's lair's only way out is the button to the first hub: standing
    // there opens it, or the hero would be shut in.
    {
        auto status = Fresh_Status();
        // A single visit to the lair is enough.
        Find_Or_Add_Level_Status(*status, {Seq::meta, int32_t(Meta_Level_Id::frogsys_lair)}).visit_count = 1;
        EXPECT_TRUE(Check_Unlock_Condition(*status, Button::to_hub_1));
    }
    // The god whose word opens the way to the cosmos chamber stands in the
    // chamber: the first boss's fall opens the buttons that lead there, but
    // not the chamber's own button, which still waits for his word.
    {
        auto status = Fresh_Status();
        Complete(*status, Seq::boss_1);
        EXPECT_TRUE(Check_Unlock_Condition(*status, Button::to_cosmos_chamber));
        EXPECT_FALSE(Check_Unlock_Condition(*status, Button::cosmos_chamber_button));
    }
    auto status = Fresh_Status();
    // These four buttons need nothing and are already open on a fresh slot.
    for (const Button open : {Button::to_hub_2, Button::to_world_1, Button::boss_mystery_button, Button::ending_button})
        EXPECT_TRUE(Check_Unlock_Condition(*status, open)) << int(open);
}

TEST(Progress_Queries, Prisoners_Count_Per_Sequence_And_World) {
    Test_Tweak_DB tweaks(SMALL_CONFIGURATION);
    auto status = Fresh_Status();
    // The debug-only peasant level is left out, so quest_easy_skeleton_1 has 1 prisoner level
    // rather than 2.
    EXPECT_EQ(Count_Levels_With_Prisoner(*tweaks.db, Seq::quest_easy_skeleton_1), 1);
    Prisoner_Count count = Count_Prisoners(*tweaks.db, *status);
    // Two prisoner levels in all: the knight's and the rogue's.
    EXPECT_EQ(count.levels, 2);
    EXPECT_EQ(count.saved, 0);
    EXPECT_FALSE(Are_All_Prisoners_Saved(*tweaks.db, *status));
    Find_Or_Add_Level_Status(*status, {Seq::quest_tutorial_1, 0}).prisoner_saved = 1;
    const Sequence_Status_Summary tutorial = Get_Sequence_Prisoner_Status(*tweaks.db, *status, Seq::quest_tutorial_1);
    EXPECT_TRUE(tutorial.unlocked);
    EXPECT_EQ(tutorial.prisoners_saved, 1);
    EXPECT_EQ(tutorial.prisoner_levels, 1);
    // World 1 holds both quests, so saving the knight alone leaves it unfinished until the rogue
    // is saved too.
    EXPECT_FALSE(Are_All_Prisoners_Saved_In_World(*tweaks.db, *status, World_Config_Id::world_1));
    Find_Or_Add_Level_Status(*status, {Seq::quest_easy_skeleton_1, 0}).prisoner_saved = 1;
    EXPECT_TRUE(Are_All_Prisoners_Saved_In_World(*tweaks.db, *status, World_Config_Id::world_1));
    EXPECT_TRUE(Are_All_Prisoners_Saved(*tweaks.db, *status));

    const World_Sequence_List world = List_World_Sequences(*tweaks.db, World_Config_Id::world_1);
    ASSERT_EQ(world.count, 2);
    // Sequences come back in the order the configuration lists them.
    EXPECT_EQ(world.sequences[0], Seq::quest_tutorial_1);
    EXPECT_EQ(world.sequences[1], Seq::quest_easy_skeleton_1);
}

TEST(Progress_Queries, World_List_Stops_At_Sixteen) {
    Test_Tweak_DB tweaks;  // every sequence's world is NONE by default
    Log_Capture log;
    const World_Sequence_List list = List_World_Sequences(*tweaks.db, World_Config_Id::NONE);
    EXPECT_EQ(list.count, WORLD_SEQUENCE_LIST_CAPACITY);
    // The list keeps the first 16 sequences in order, drops the rest, and logs the overflow once.
    EXPECT_EQ(list.sequences[15], Seq(15));
    EXPECT_EQ(log.Count("more than 16 sequences"), 1);
}

TEST(Progress_Queries, Completion_Percent) {
    Test_Tweak_DB tweaks(SMALL_CONFIGURATION);
    auto status = Fresh_Status();
    EXPECT_EQ(Get_Completion_Percent(*tweaks.db, *status), 0);
    // Every quest world done: 0.8 of 0.985.
    for (int32_t s = 0; s < LEVEL_SEQUENCE_COUNT; ++s) Complete(*status, Seq(s));
    // 0.8 / 0.985 is about 0.812, which gives 81.
    EXPECT_EQ(Get_Completion_Percent(*tweaks.db, *status), 81);
    status->game_statistics.shop_looto_boxo = 1;
    // A single loot box purchase does not meet criterion 1.
    EXPECT_FALSE(Check_Completion_Criterion(*tweaks.db, *status, 1));
    Find_Or_Add_Level_Status(*status, {Seq::quest_tutorial_1, 0}).prisoner_saved = 1;
    Find_Or_Add_Level_Status(*status, {Seq::quest_easy_skeleton_1, 0}).prisoner_saved = 1;
    for (int32_t stone = 0; stone < MEMORY_STONE_COUNT; ++stone) Activate_Memory_Stone(status->game_statistics, stone);
    status->game_statistics.hero_primary_weapon_type = 2;  // the crystal club
    status->game_statistics.shop_looto_boxo = 1000;
    // Everything but the Director: held to 99.
    EXPECT_EQ(Get_Completion_Percent(*tweaks.db, *status), 99);
    status->game_statistics.director_death_count = 1;
    // The Director's death lifts the percent from 99 to 100.
    EXPECT_EQ(Get_Completion_Percent(*tweaks.db, *status), 100);
    status->game_statistics.memory_5 = 0;
    // Clearing one memory stone flag drops the percent back to 99.
    EXPECT_EQ(Get_Completion_Percent(*tweaks.db, *status), 99);
}

TEST(Progress_Queries, No_Quest_World_Counts_As_Done_And_No_Prisoner_Or_Price_As_Not_Done) {
    // No quest world and no prisoner level anywhere.
    Test_Tweak_DB tweaks(R"({"Level_Sequence_Config": {)"
                         R"("quest_tutorial_1": {"is_quest_world": false}, "quest_easy_skeleton_1": {"is_quest_world": false}}})");
    auto status = Fresh_Status();
    // Sequences 0 and 1 are left out, and every other sequence is completed.
    for (int32_t s = 2; s < LEVEL_SEQUENCE_COUNT; ++s) Complete(*status, Seq(s));
    for (int32_t stone = 0; stone < MEMORY_STONE_COUNT; ++stone) Activate_Memory_Stone(status->game_statistics, stone);
    status->game_statistics.hero_primary_weapon_type = 2;  // the crystal club
    status->game_statistics.shop_looto_boxo = 1000;
    status->game_statistics.director_death_count = 1;
    EXPECT_EQ(Count_Prisoners(*tweaks.db, *status).levels, 0);
    Log_Capture log;
    // With no prisoner level anywhere the answer is false rather than true by default, and the
    // reason is logged.
    EXPECT_FALSE(Are_All_Prisoners_Saved(*tweaks.db, *status));
    EXPECT_EQ(log.Count("Are_All_Prisoners_Saved: no level of the configuration holds a prisoner"), 1);
    // Everything else full but the prisoners' 0.1 and the loot box's 0.02 of 0.985: a
    // box without prices is not sold out however often it was bought.
    EXPECT_EQ(Get_Completion_Percent(*tweaks.db, *status), 87);
    // A fresh slot still scores 0 under this configuration.
    EXPECT_EQ(Get_Completion_Percent(*tweaks.db, *Fresh_Status()), 0);
}

TEST(Progress_Queries, Completion_Criteria_And_Force_Switch) {
    Test_Tweak_DB tweaks(SMALL_CONFIGURATION);
    auto status = Fresh_Status();
    // On a fresh slot criteria 0 to 3 are unmet while criterion 4 is already met, so the combined
    // check fails.
    for (int32_t criterion = 0; criterion < 4; ++criterion)
        EXPECT_FALSE(Check_Completion_Criterion(*tweaks.db, *status, criterion)) << criterion;
    EXPECT_TRUE(Check_Completion_Criterion(*tweaks.db, *status, 4));
    EXPECT_FALSE(Are_All_Completion_Criteria_Met(*tweaks.db, *status));
    // This is a global switch set and cleared by hand; clearing it keeps it from affecting later
    // tests.
    game_status__debug__force_full_completion = true;
    EXPECT_TRUE(Are_All_Completion_Criteria_Met(*tweaks.db, *status));
    game_status__debug__force_full_completion = false;
}

TEST(Progress_Queries, Memory_Stones_And_Triggers) {
    auto status = Fresh_Status();
    Game_Statistics& s = status->game_statistics;
    for (int32_t stone = 0; stone < MEMORY_STONE_COUNT; ++stone)
        EXPECT_FALSE(Is_Memory_Trigger_Available(*status, stone)) << stone;
    Find_Or_Add_Level_Status(*status, {Seq::meta, int32_t(Meta_Level_Id::hub_2)}).visit_count = 1;
    s.stat_portals_entered = 100;
    s.shop_looto_boxo = 4;
    s.minion_count_rogue = 33;
    Complete(*status, Seq::boss_4);
    // Once the hub_2 visit, portal count, loot boxes, rogue minions and boss_4 completion are in
    // place, every trigger is available.
    for (int32_t stone = 0; stone < MEMORY_STONE_COUNT; ++stone)
        EXPECT_TRUE(Is_Memory_Trigger_Available(*status, stone)) << stone;
    Activate_Memory_Stone(s, 2);
    // An active stone's trigger is no longer offered.
    EXPECT_FALSE(Is_Memory_Trigger_Available(*status, 2));
    EXPECT_EQ(Count_Active_Memory_Stones(*status), 1);

    memory_stone__debug_activate_all_stones = true;
    EXPECT_TRUE(Are_All_Memory_Stones_Active(*status));
    // The all-stones switch makes every stone count as active, so stone 0's trigger is hidden as
    // well.
    EXPECT_FALSE(Is_Memory_Trigger_Available(*status, 0));
    memory_stone__debug_activate_all_stones = false;
    memory_stone__debug_activate_all_triggers = true;
    // The all-triggers switch offers stone 2's trigger even though that stone is active.
    EXPECT_TRUE(Is_Memory_Trigger_Available(*status, 2));
    memory_stone__debug_activate_all_triggers = false;

    Log_Capture log;
    Activate_Memory_Stone(s, 5);
    Activate_Memory_Stone(s, -1);
    EXPECT_FALSE(Is_Memory_Stone_Active(s, 5));
    EXPECT_FALSE(Is_Memory_Trigger_Available(*status, 7));
    // Each of the four calls, with stones 5, -1, 5 and 7, logs once, because none of them is a
    // valid stone.
    EXPECT_EQ(log.Count("is no memory stone"), 4);
    EXPECT_EQ(s.shop_looto_boxo, 4);  // nothing past the five flags was written
}

TEST(Progress_Queries, Weaponsmith_Reward_List) {
    auto status = Fresh_Status();
    Complete(*status, Seq::weaponsmith_grenade);
    status->game_statistics.weaponsmith_reward_grenade = true;
    const Weaponsmith_Reward_List list = Build_Weaponsmith_Reward_List(*status);
    // Nine rewards in a fixed order, from spirit blast at index 0 to sheepinator at index 8, with
    // grenade at index 3.
    ASSERT_EQ(list.count, 9);
    EXPECT_EQ(list.entries[0].sequence, Seq::weaponsmith_spirit_blast);
    EXPECT_EQ(list.entries[8].sequence, Seq::weaponsmith_sheepinator);
    EXPECT_EQ(list.entries[3].sequence, Seq::weaponsmith_grenade);
    EXPECT_TRUE(list.entries[3].completed);
    EXPECT_TRUE(list.entries[3].reward_given);
    EXPECT_FALSE(list.entries[2].completed);
    EXPECT_FALSE(Are_All_Weaponsmith_Rewards_Given(*status));
    // Sets every flag through Weaponsmith_Rewards(), the same flags the all-given check reads.
    for (int32_t i = 0; i < WEAPONSMITH_REWARD_COUNT; ++i) status->game_statistics.Weaponsmith_Rewards()[i] = true;
    EXPECT_TRUE(Are_All_Weaponsmith_Rewards_Given(*status));
}

}  // namespace
