// The hub's portals: quest stones through their states (locked, open, reward
// waiting, reward given, entered), their texts and looks, the one world column
// per stone; the weaponsmith, master-quest and final-boss portals and the level
// jumps they ask for.
#include "game/gameplay/portal_processors.h"

#include "loot_world.h"
#include "game/schema/config_types_levels.h"
#include "game/sim/progress_queries.h"
#include "game/sim/shop_queries.h"
#include "game/sim/weaponsmith_weapon.h"
#include "game/assets/sprite_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Seq = Level_Sequence_Config_Id;

// Each reward piece is worth 10; with the quest's completion reward of 50 the reward test expects
// 5 pieces.
const char* const PORTAL_TWEAKS = R"({
  "Loot_Config": {"loot_quest_complete_meta_reward": {"value": 10}}
})";

struct Quest_Portal_World {
    Quest_Portal_World() {
        Game_Status& status = world.sim->Status();
        // The stats pointer is aimed at the saved statistics, so purchase counters written through
        // Status().stats (as in the weaponsmith test) land in the save the processor reads.
        status.stats = &status.persistent.game_statistics;
        Level_Sequence_Config& quest = Quest_Config(QUEST);
        quest.world_config_id = World_Config_Id::world_1;
        quest.completion_reward = 50;
        quest.levels.resize(3);
        // Each of the three levels gets a prisoner, so a quest has three to save; the done-look
        // test saves 1 or 3 of them.
        for (Level_Config& level : quest.levels) level.prisoner_id = Minion_Id(0);
    }
    Level_Sequence_Config& Quest_Config(Seq quest) {
        // Returns a reference, so the tests' edits change the configuration the processor reads.
        return *world.sim->configuration->Get_Level_Sequence_Config(quest);
    }
    Game_Results_Persistent_Status& Save() { return world.sim->Status().persistent; }
    void Complete(Seq quest, bool reward_taken) {
        // Creates the save entry if it is missing; the quest counts as finished once, with
        // reward_given as passed.
        Level_Sequence_Persistent_Status& entry = Find_Or_Add_Sequence_Status(Save(), quest);
        entry.completion_count = 1;
        entry.reward_given = reward_taken;
    }
    void Save_Prisoners(Seq quest, int32_t count) {
        // Marks level indices 0 to count-1 as having their prisoner saved; calling it again with a
        // larger count only adds more.
        for (int32_t i = 0; i < count; ++i) Find_Or_Add_Level_Status(Save(), {quest, i}).prisoner_saved = 1;
    }
    template <typename Record>
    Entity_Handle Portal(Seq quest, glm::vec3 at = glm::vec3(16.0f, 18.0f, 0.0f)) {
        const Entity_Handle entity = world.Make(at);
        Record& record = world.Add<Record>(entity);
        if constexpr (requires { record.quest; }) record.quest = int32_t(quest);
        world.Add<Component_Hit_Flag>(entity);
        return entity;
    }
    Component_Quest_Portal_Marker& Stone(Entity_Handle entity) { return *world.Get<Component_Quest_Portal_Marker>(entity); }
    void Step(int32_t n = 1) {
        // Each step runs only the portal processor, inside world.Run.
        world.Run(n, [this] { portals.Process(nullptr); });
    }
    // One step with the portal struck.
    void Hit(Entity_Handle entity) {
        // The flag is raised for exactly one step and then cleared, so later steps do not count as
        // further hits.
        world.Get<Component_Hit_Flag>(entity)->hit = 1;
        Step();
        world.Get<Component_Hit_Flag>(entity)->hit = 0;
    }
    int32_t Light_Columns(Light_Column_Config_Id id) {
        // The queue is flushed first, so columns posted by the last step exist before they are
        // counted.
        world.Flush_Queue();
        int32_t count = 0;
        for (Entity_Handle column : world.All<Component_Light_Column>())
            count += world.Get<Component_Light_Column>(column)->config == int32_t(id) ? 1 : 0;
        return count;
    }
    const Game_Status& Status() { return world.sim->Status(); }

    // The quest under test. In these tests it opens once quest_easy_skeleton_1 is done.
    static constexpr Seq QUEST = Seq::quest_easy_skeleton_2;
    Loot_World world{PORTAL_TWEAKS};
    // Declared after world, so it is constructed after the simulation it points to exists.
    Quest_Portal_Processor portals{world.sim.get()};
};

struct Quest_Portal_Test : testing::Test, Quest_Portal_World {};

TEST_F(Quest_Portal_Test, AStoneStartsInTheStateItsQuestIsIn) {
    struct Case {
        const char* name;
        bool open;
        bool completed;
        bool reward_taken;
        int32_t state;
    };
    // A taken reward sends a finished quest back to accessible, the same state as an open quest
    // that is not yet done.
    const Case cases[] = {
        {"locked: the quest before is not done", false, false, false, QUEST_PORTAL_LOCKED},
        {"open", true, false, false, QUEST_PORTAL_ACCESSIBLE},
        {"done, reward waiting", true, true, false, QUEST_PORTAL_REWARD_WAITING},
        {"done, reward taken", true, true, true, QUEST_PORTAL_ACCESSIBLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so save entries from earlier cases do not carry over.
        Quest_Portal_World fresh;
        if (c.open) fresh.Complete(Seq::quest_easy_skeleton_1, true);
        if (c.completed) fresh.Complete(QUEST, c.reward_taken);
        const Entity_Handle stone = fresh.Portal<Component_Quest_Portal_Marker>(QUEST);
        fresh.Step();
        EXPECT_EQ(fresh.Stone(stone).state, c.state);
    }
}

TEST_F(Quest_Portal_Test, ALockedStoneOpensWhenTheQuestBeforeIsDoneAndAHitEntersTheQuest) {
    const Entity_Handle stone = Portal<Component_Quest_Portal_Marker>(QUEST);
    Step(3);
    ASSERT_EQ(Stone(stone).state, QUEST_PORTAL_LOCKED);
    Hit(stone);
    // A hit on a locked stone requests no transition.
    EXPECT_FALSE(Status().transition_requested) << "a locked stone leads nowhere";

    Complete(Seq::quest_easy_skeleton_1, true);
    Step();
    EXPECT_EQ(Stone(stone).state, QUEST_PORTAL_ACCESSIBLE);
    // Opening the stone posts exactly one unlocked column.
    EXPECT_EQ(Light_Columns(Light_Column_Config_Id::quest_portal_unlocked), 1);
    // The light look is updated one step after the state changes, hence the extra step before it
    // is read.
    Step();
    EXPECT_EQ(Stone(stone).light_look, int32_t(Prop_Light_Config_Id::quest_portal_accessible));

    Hit(stone);
    EXPECT_EQ(Stone(stone).state, QUEST_PORTAL_ENTERED);
    EXPECT_TRUE(Status().transition_requested);
    EXPECT_EQ(Status().transition_target.m_sequence_id, QUEST);
    EXPECT_EQ(Status().transition_target.m_level_idx, 0);
    // The exit position is the stone's own position, the default in Portal.
    EXPECT_EQ(Status().exit_position, glm::vec2(16.0f, 18.0f));
}

TEST_F(Quest_Portal_Test, AWaitingRewardIsPaidOnceThenTheStoneRestsTwoSecondsAndShowsItDone) {
    Complete(Seq::quest_easy_skeleton_1, true);
    Complete(QUEST, false);
    // One prisoner saved, so the look after the rest is the plain completed one, not the
    // full-world one.
    Save_Prisoners(QUEST, 1);
    const Entity_Handle stone = Portal<Component_Quest_Portal_Marker>(QUEST);
    Step(2);
    ASSERT_EQ(Stone(stone).state, QUEST_PORTAL_REWARD_WAITING);
    EXPECT_EQ(Stone(stone).light_look, int32_t(Prop_Light_Config_Id::quest_portal_completed_reward_waiting));

    Hit(stone);
    EXPECT_EQ(Stone(stone).state, QUEST_PORTAL_REWARD_GIVEN);
    // The payment is recorded in the save, so a new stone for this quest would not start in the
    // reward-waiting state.
    EXPECT_TRUE(Find_Sequence_Persistent_Status(Save(), QUEST).reward_given);
    world.Flush_Queue();
    EXPECT_EQ(world.All<Component_Loot>().size(), 5u) << "50 coins in pieces of 10";
    EXPECT_FALSE(Status().transition_requested) << "taking the reward is no way out";

    // From here each step is 0.1 s, counted from the second hit. The hit plus 18 steps is 1.9 s
    // and the stone is still resting; two more reach 2.1 s, past the two seconds.
    world.Set_Step(0.1f);
    Hit(stone);  // struck again while resting: nothing more
    Step(18);    // 1.9 s in all
    EXPECT_EQ(Stone(stone).state, QUEST_PORTAL_REWARD_GIVEN);
    world.Flush_Queue();
    EXPECT_EQ(world.All<Component_Loot>().size(), 5u);
    Step(2);
    EXPECT_EQ(Stone(stone).state, QUEST_PORTAL_ACCESSIBLE);
    Step();
    EXPECT_EQ(Stone(stone).light_look, int32_t(Prop_Light_Config_Id::quest_portal_completed));
}

TEST_F(Quest_Portal_Test, TheDoneLookFollowsThePrisonersSavedAndTheWorldColumnRisesOncePerStone) {
    Complete(Seq::quest_easy_skeleton_1, true);
    Complete(QUEST, true);
    struct Case {
        int32_t saved;
        Prop_Light_Config_Id look;
    };
    // The quest is the only one of its world here: all three saved is the whole world.
    const Case cases[] = {{1, Prop_Light_Config_Id::quest_portal_completed},
                          {3, Prop_Light_Config_Id::quest_portal_completed_full_world}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Saves are cumulative across the cases: the second case saves indices 0 to 2, which
        // covers all three prisoners.
        Save_Prisoners(QUEST, c.saved);
        const Entity_Handle stone = Portal<Component_Quest_Portal_Marker>(QUEST);
        Step(2);
        EXPECT_EQ(Stone(stone).light_look, int32_t(c.look));
        // Each case's stone is destroyed and the queue flushed, so only one stone exists at a
        // time.
        world.sim->spawn_queue->Post_Destroy(stone);
        world.Flush_Queue();
    }
    // A second quest of the world with a prisoner still caged: the full look only.
    Level_Sequence_Config& other = Quest_Config(Seq::quest_easy_skeleton_3);
    // A second quest in world_1 whose single prisoner is not saved, so the world is no longer
    // fully saved and the stone shows the full look instead of the full-world one.
    other.world_config_id = World_Config_Id::world_1;
    other.levels.resize(1);
    other.levels[0].prisoner_id = Minion_Id(1);
    const Entity_Handle full = Portal<Component_Quest_Portal_Marker>(QUEST);
    Step(2);
    EXPECT_EQ(Stone(full).light_look, int32_t(Prop_Light_Config_Id::quest_portal_completed_full));
    world.sim->spawn_queue->Post_Destroy(full);
    world.Flush_Queue();

    // Back to the whole world saved: the column rises once however often the
    // stone comes back to its open state.
    Save_Prisoners(Seq::quest_easy_skeleton_3, 1);
    const Entity_Handle stone = Portal<Component_Quest_Portal_Marker>(QUEST);
    // Counted before the loop, so columns from earlier stones are left out.
    const int32_t before = Light_Columns(Light_Column_Config_Id::quest_portal_world_complete);
    for (int32_t round = 0; round < 4; ++round) {
        // The state is forced back to accessible each round, three steps apart; four rounds must
        // still raise only one world column.
        portals.Set_Quest_Portal_State(stone, Stone(stone), QUEST_PORTAL_ACCESSIBLE);
        Step(3);
    }
    EXPECT_EQ(Light_Columns(Light_Column_Config_Id::quest_portal_world_complete) - before, 1);
}

TEST(Quest_Portal_Text, NamesTheQuestItsRewardWhileNotDoneAndThePrisonersAsSavedOfAll) {
    struct Case {
        bool completed;
        int32_t saved;
        int32_t total;
        const char* count;
        bool reward;
    };
    // The last case checks that zero saved of zero prints "0/0".
    const Case cases[] = {{false, 0, 3, "0/3", true}, {true, 2, 3, "2/3", false}, {true, 0, 0, "0/0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        char text[QUEST_PORTAL_TEXT_CAPACITY];
        Format_Quest_Portal_Text("Bone Hollow", c.completed, 250, c.saved, c.total, text);
        const std::string shown(text);
        // An rfind at position 0 tests that the text begins with the name and a line break.
        EXPECT_EQ(shown.rfind("Bone Hollow\n", 0), 0u);
        EXPECT_NE(shown.find(c.count), std::string::npos);
        // The reward amount appears only when the quest is not completed.
        EXPECT_EQ(shown.find("250") != std::string::npos, c.reward);
    }
}

TEST(Quest_Portal_Text, ALongTextIsCutAt255Characters) {
    const std::string name(400, 'x');
    char text[QUEST_PORTAL_TEXT_CAPACITY];
    Format_Quest_Portal_Text(name.c_str(), false, 10, 0, 3, text);
    // A 400-character name leaves exactly 255 characters in the text.
    EXPECT_EQ(std::strlen(text), 255u);
}

TEST(Quest_Portal_Text, ATranslationsFormatReplacesOnlyItsFirstPercentS) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // Only the first %s is replaced. A second %s, other specifiers and a lone % stay literal, and
    // an empty format gives an empty result.
    const Case cases[] = {
        {"Take %s!", "Take 50!"},
        {"No place for it", "No place for it"},
        {"%s and %s, %d %n %", "50 and %s, %d %n %"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        char out[64];
        Format_With_Argument(c.format, "50", out, sizeof out);
        EXPECT_STREQ(out, c.expected);
    }
    char small[6];
    Format_With_Argument("Take %s now", "5000", small, sizeof small);
    // With a 6-byte buffer, only "Take " and the terminator fit, so the argument is cut off
    // entirely.
    EXPECT_STREQ(small, "Take ");
}

TEST_F(Quest_Portal_Test, AWeaponsmithPortalOpensOnlyForTheOwnerOfItsWeapon) {
    const Seq challenge = Seq::weaponsmith_grenade;
    const Entity_Handle portal = Portal<Component_Weaponsmith_Portal>(challenge);
    world.Add<Component_Sprite>(portal);
    Step();
    EXPECT_EQ(world.Get<Component_Sprite>(portal)->sprite_id,
              uint16_t(Sprite_Assets::id_game_uniques_portal_quest_weaponsmith_locked));
    // While the sprite shows locked, a hit requests no transition.
    Hit(portal);
    EXPECT_FALSE(Status().transition_requested);

    // Sets the purchase counter of every shop row that sells this challenge's weapon, which makes
    // the hero its owner.
    for (const Shop_Weapon_Row& row : Shop_Weapon_Table)
        if (row.weapon == Weaponsmith_Sequence_To_Weapon(challenge)) *Shop_Purchase_Counter(*Status().stats, row.shop) = 1;
    Step();
    EXPECT_EQ(world.Get<Component_Sprite>(portal)->sprite_id,
              uint16_t(Sprite_Assets::id_game_uniques_portal_quest_weaponsmith_available));
    // Completing the challenge, even with the reward not taken, switches the sprite to complete.
    Complete(challenge, false);
    Step();
    EXPECT_EQ(world.Get<Component_Sprite>(portal)->sprite_id,
              uint16_t(Sprite_Assets::id_game_uniques_portal_quest_weaponsmith_complete));
    Hit(portal);
    EXPECT_TRUE(Status().transition_requested);
    EXPECT_EQ(Status().transition_target.m_sequence_id, challenge);
}

TEST_F(Quest_Portal_Test, MasterQuestsWaitForTheFourthBossAndTheFinalPortalLeadsToTheLastFight) {
    const Entity_Handle master = Portal<Component_Master_Quest_Portal>(Seq::quest_master_2, glm::vec3(10, 10, 0));
    // The master portal requests nothing until boss_4 has a completion in the save.
    Hit(master);
    EXPECT_FALSE(Status().transition_requested) << "boss 4 still stands";
    Complete(Seq::boss_4, true);
    Hit(master);
    EXPECT_TRUE(Status().transition_requested);
    EXPECT_EQ(Status().transition_target.m_sequence_id, Seq::quest_master_2);

    // A fresh world, so the transition already requested above cannot make the final-portal checks
    // pass.
    Quest_Portal_World fresh;
    const Entity_Handle final_portal = fresh.Portal<Component_Final_Boss_Portal>(Seq::NONE);
    // Two steps without a hit request nothing.
    fresh.Step(2);
    EXPECT_FALSE(fresh.Status().transition_requested);
    fresh.Hit(final_portal);
    EXPECT_TRUE(fresh.Status().transition_requested);
    EXPECT_EQ(fresh.Status().exit_portal_kind, Portal_Level_Exit_Config_Id::meta_boss);
    // The target is whatever Get_Final_Boss_Target derives from the same save.
    EXPECT_EQ(fresh.Status().transition_target, Get_Final_Boss_Target(fresh.Save()));
}

}  // namespace
